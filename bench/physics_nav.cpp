// What physics and navigation cost in a busy restaurant: a 40 x 40 m floor with 300 static
// colliders (the floor and 299 counters cut out of the walk mesh), 100 trigger zones and 200
// characters, each with a kinematic capsule body and a crowd agent, walking between random
// points through the zones. Measured apart: one physics fixed step (with trigger events), one
// navigation update, one whole engine frame, and one rebuild of the walk mesh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfFloor = 20.0f;
constexpr int kCounters = 299;
constexpr int kZones = 100;
constexpr int kCharacters = 200;

// Counts contacts, so trigger events have a listener to call.
struct ZoneCounter : Behaviour {
    int contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerExit(Collider&) override { --contacts; }
};

Vec3 RandomPoint() {
    return {Random::Range(-kHalfFloor + 1, kHalfFloor - 1), 0.0f,
            Random::Range(-kHalfFloor + 1, kHalfFloor - 1)};
}

class Restaurant {
public:
    Restaurant() {
        EngineConfig config;
        config.dataDir = (std::filesystem::temp_directory_path() / "kaiyo-bench-physics").string();
        config.seed = 7;
        Engine::Init(config);
        GameObject* floor = GameObject::Create("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({2 * kHalfFloor, 1, 2 * kHalfFloor});
        for (int i = 0; i < kCounters; ++i) {
            GameObject* counter = GameObject::Create("counter");
            counter->transform().SetPosition(RandomPoint() + Vec3(0, 0.5f, 0));
            counter->AddComponent<BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
            counter->AddComponent<NavMeshObstacle>();
        }
        for (int i = 0; i < kZones; ++i) {
            GameObject* zone = GameObject::Create("zone");
            zone->SetLayer(19);
            zone->transform().SetPosition(RandomPoint() + Vec3(0, 1.0f, 0));
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize({2, 2, 2});
            box->SetIsTrigger(true);
            zone->AddComponent<ZoneCounter>();
        }
        surface = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
        surface->BuildNavMesh();
        for (int i = 0; i < kCharacters; ++i) {
            GameObject* character = GameObject::Create("character");
            character->SetLayer(22);
            character->transform().SetPosition(RandomPoint());
            auto* capsule = character->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter({0, 0.9f, 0});
            character->AddComponent<Rigidbody>()->SetIsKinematic(true);
            agents.push_back(character->AddComponent<NavMeshAgent>());
        }
        physics = PhysicsWorld::Active();
        navigation = NavigationSystem::Active();
        for (int i = 0; i < 120; ++i) Frame();  // everyone under way
    }
    ~Restaurant() { Engine::Shutdown(); }

    // Characters that got where they were going pick a new place, as customers would.
    void Retarget() {
        for (NavMeshAgent* agent : agents) {
            if (!agent->hasPath() || (!agent->pathPending() && agent->remainingDistance() < 0.5f)) {
                agent->SetDestination(RandomPoint());
            }
        }
    }
    void Frame() {
        Retarget();
        Engine::Step(kFrame);
    }

    NavMeshSurface* surface = nullptr;
    PhysicsWorld* physics = nullptr;
    NavigationSystem* navigation = nullptr;
    std::vector<NavMeshAgent*> agents;
};

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) {
        r.Retarget();
        r.navigation->StepAgents(Time::FixedDeltaTime());
        state.SetIterationTime(Seconds([&] { r.physics->FixedStep(Time::FixedDeltaTime()); }));
    }
    state.counters["trigger_contacts"] = static_cast<double>(r.physics->TriggerContactCount());
}
BENCHMARK(BM_PhysicsFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NavigationUpdate(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) {
        r.Retarget();
        state.SetIterationTime(Seconds([&] { r.navigation->StepAgents(kFrame); }));
        r.physics->FixedStep(Time::FixedDeltaTime());
    }
}
BENCHMARK(BM_NavigationUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) r.Frame();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

void BM_RebuildFloor40m(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) {
        if (!r.surface->BuildNavMesh()) state.SkipWithError("the walk mesh did not build");
    }
    state.counters["polygons"] = r.surface->polygonCount();
}
BENCHMARK(BM_RebuildFloor40m)->Unit(benchmark::kMillisecond);

}  // namespace

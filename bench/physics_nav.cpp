// What physics and navigation cost in a busy restaurant: a 40 x 40 m floor with 300 static
// colliders (the floor and 299 counters cut out of the walk mesh), 100 trigger zones and 200
// characters, each with a kinematic capsule body and a crowd agent, walking between random
// points through the zones. Measured apart: one physics fixed step (with trigger events), one
// navigation update (each at that load and at ten times it), one whole engine frame, one
// rebuild of the whole walk mesh, and the frames that rebuild the tiles one moved counter
// touched. The whole frame is also timed at ten times that load on ten times the floor (3,000
// colliders, 1,000 zones, 2,000 characters), right after the designed peak in the same program:
// the second run reports the ratio of the two p99 frames (`cpu_p99_ms` is the p99 of the frames'
// CPU time, for a machine busy with other work). It would be about 10 were the cost linear; it is
// less, since a crowd that big steers with less detail (NavigationSystem::kDetailedCrowd) and on
// several threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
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

// The load a Restaurant is built with: the designed peak times this.
int g_scale = 1;

float HalfFloor() {
    return kHalfFloor * std::sqrt(static_cast<float>(g_scale));
}

Vec3 RandomPoint() {
    const float half = HalfFloor();
    return {Random::Range(-half + 1, half - 1), 0.0f, Random::Range(-half + 1, half - 1)};
}

class Restaurant {
public:
    explicit Restaurant(int scale = 1) {
        g_scale = scale;
        EngineConfig config;
        config.dataDir = (std::filesystem::temp_directory_path() / "kaiyo-bench-physics").string();
        config.seed = 7;
        Engine::Init(config);
        GameObject* floor = GameObject::Create("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({2 * HalfFloor(), 1, 2 * HalfFloor()});
        for (int i = 0; i < kCounters * scale; ++i) {
            GameObject* counter = GameObject::Create("counter");
            counter->transform().SetPosition(RandomPoint() + Vec3(0, 0.5f, 0));
            counter->AddComponent<BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
            counter->AddComponent<NavMeshObstacle>();
            counters.push_back(counter);
        }
        for (int i = 0; i < kZones * scale; ++i) {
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
        for (int i = 0; i < kCharacters * scale; ++i) {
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
    std::vector<GameObject*> counters;
    PhysicsWorld* physics = nullptr;
    NavigationSystem* navigation = nullptr;
    std::vector<NavMeshAgent*> agents;
};

// The CPU time of this thread, which leaves out the waits for a core on a busy machine.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double P99(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    Restaurant r(static_cast<int>(state.range(0)));
    double cpu = 0.0;
    for (auto _ : state) {
        r.Retarget();
        r.navigation->StepAgents(Time::FixedDeltaTime());
        const double cpuStart = ThreadSeconds();
        state.SetIterationTime(Seconds([&] { r.physics->FixedStep(Time::FixedDeltaTime()); }));
        cpu += ThreadSeconds() - cpuStart;
    }
    state.counters["trigger_contacts"] = static_cast<double>(r.physics->TriggerContactCount());
    // The step's CPU time, for a machine busy with other work.
    state.counters["cpu_us"] = cpu * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsFixedStep)
    ->ArgName("load")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_NavigationUpdate(benchmark::State& state) {
    Restaurant r(static_cast<int>(state.range(0)));
    std::vector<double> us;
    for (auto _ : state) {
        r.Retarget();
        const double took = Seconds([&] { r.navigation->StepAgents(kFrame); });
        us.push_back(took * 1e6);
        state.SetIterationTime(took);
        r.physics->FixedStep(Time::FixedDeltaTime());
    }
    state.counters["p99_us"] = P99(us);
}
BENCHMARK(BM_NavigationUpdate)
    ->ArgName("load")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) r.Frame();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

// p99 of the whole frame at the designed peak, once measured.
double g_peak_p99_ms = 0.0;

void BM_WholeFrameAtScale(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Restaurant r(scale);
    std::vector<double> ms;
    std::vector<double> cpuMs;
    for (auto _ : state) {
        r.Retarget();
        const double cpuStart = ThreadSeconds();
        const double took = Seconds([] { Engine::Step(kFrame); });
        cpuMs.push_back((ThreadSeconds() - cpuStart) * 1000.0);
        ms.push_back(took * 1000.0);
        state.SetIterationTime(took);
    }
    const double p99 = P99(ms);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = ms.back();
    state.counters["cpu_p99_ms"] = P99(cpuMs);
    if (scale == 1) g_peak_p99_ms = p99;
    if (scale != 1 && g_peak_p99_ms > 0.0) state.counters["p99_over_peak"] = p99 / g_peak_p99_ms;
}
BENCHMARK(BM_WholeFrameAtScale)
    ->ArgName("load")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RebuildFloor40m(benchmark::State& state) {
    Restaurant r;
    for (auto _ : state) {
        if (!r.surface->BuildNavMesh()) state.SkipWithError("the walk mesh did not build");
    }
    state.counters["polygons"] = r.surface->polygonCount();
}
BENCHMARK(BM_RebuildFloor40m)->Unit(benchmark::kMillisecond);

// A counter moves, as when a site is built: the surface finds the tiles that changed, then the
// navigation builds them a few per frame while everyone walks on. The time is the worst frame
// of each change, the surface's look at the floor included; `plain_frame_ms` is the mean of
// the frames without a change, for comparison.
void BM_UpdateAfterOneChange(benchmark::State& state) {
    Restaurant r;
    double tiles = 0.0;
    double changes = 0.0;
    double plain = 0.0;
    double plainFrames = 0.0;
    for (auto _ : state) {
        r.counters[static_cast<std::size_t>(Random::Range(0, kCounters))]->transform().SetPosition(
            RandomPoint() + Vec3(0, 0.5f, 0));
        plain += Seconds([&] { r.Frame(); });  // the collider follows its transform
        plainFrames += 1.0;
        const double look = Seconds([&] { r.surface->UpdateNavMesh(); });
        tiles += r.navigation->pendingTiles();
        double worst = 0.0;
        while (r.navigation->pendingTiles() > 0)
            worst = std::max(worst, Seconds([&] { r.Frame(); }));
        state.SetIterationTime(worst + look);
        changes += 1.0;
    }
    state.counters["tiles_per_change"] = tiles / changes;
    state.counters["plain_frame_ms"] = plain / plainFrames * 1000.0;
}
BENCHMARK(BM_UpdateAfterOneChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

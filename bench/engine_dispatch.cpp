// What the engine's frame costs on top of the game's own work: 10,000 behaviours that override
// Update, stepped by the engine, against a bare loop of virtual calls over the same objects;
// and the same frame with 10,000 more components that override no hook, or 20,000 switched off,
// which should cost nothing per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine_scope.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCount = 10000;

// A little real work per call, the same in every variant.
class Spinner : public Behaviour {
public:
    void Update() override { angle += speed * 0.016f; }
    float angle = 0.0f;
    float speed = 1.0f;
};

class Idle : public Component {};

std::vector<Component*> MakeSpinners() {
    std::vector<Component*> all;
    for (int i = 0; i < kCount; ++i) {
        all.push_back(GameObject::Create("spinner")->AddComponent<Spinner>());
    }
    Engine::Step(kFrame);  // Start runs on the first frame; measure the frames after it
    return all;
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    bench::EngineScope engine("dispatch");
    std::vector<Component*> all = MakeSpinners();
    for (auto _ : state) {
        for (Component* c : all) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithUpdates(benchmark::State& state) {
    bench::EngineScope engine("dispatch");
    MakeSpinners();
    for (auto _ : state) Engine::Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrameWithUpdates)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithUpdatesAndIdleComponents(benchmark::State& state) {
    bench::EngineScope engine("dispatch");
    MakeSpinners();
    for (int i = 0; i < kCount; ++i) GameObject::Create("prop")->AddComponent<Idle>();
    Engine::Step(kFrame);
    for (auto _ : state) Engine::Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrameWithUpdatesAndIdleComponents)->Unit(benchmark::kMicrosecond);

// The same frame with twice as many updating behaviours switched off (a pool's, a sleeping
// sea's): they are skipped without being read, so the frame should cost about the same.
void BM_EngineFrameWithUpdatesAndDisabledOnes(benchmark::State& state) {
    bench::EngineScope engine("dispatch");
    MakeSpinners();
    std::vector<Spinner*> off;
    for (int i = 0; i < 2 * kCount; ++i) {
        off.push_back(GameObject::Create("pooled")->AddComponent<Spinner>());
    }
    Engine::Step(kFrame);
    for (Spinner* s : off) s->SetEnabled(false);
    for (auto _ : state) Engine::Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrameWithUpdatesAndDisabledOnes)->Unit(benchmark::kMicrosecond);

// The frame itself, with nothing in it: the fixed cost of the phases.
void BM_EmptyEngineFrame(benchmark::State& state) {
    bench::EngineScope engine("dispatch");
    for (auto _ : state) Engine::Step(kFrame);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

// Only idle components: the frame should cost what the empty frame costs.
void BM_EngineFrameWithIdleComponentsOnly(benchmark::State& state) {
    bench::EngineScope engine("dispatch");
    for (int i = 0; i < kCount; ++i) GameObject::Create("prop")->AddComponent<Idle>();
    Engine::Step(kFrame);
    for (auto _ : state) Engine::Step(kFrame);
}
BENCHMARK(BM_EngineFrameWithIdleComponentsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

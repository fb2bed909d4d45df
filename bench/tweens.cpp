// The cost of the tween system's frame with many tweens running at once: the restaurant moves
// items, notes and panels with tweens, and a busy floor may hold thousands in flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/engine_scope.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// One running tween per object, a mix of the kinds the game starts: moves, jumps, turns,
// scales and value tweens, looping so none ends during the measurement.
void StartMix(const std::vector<GameObject*>& objects, std::vector<float>& values) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Transform& t = objects[i]->transform();
        const float f = static_cast<float>(i % 97);
        TweenHandle h;
        switch (i % 5) {
            case 0:
                h = Tween::Move(t, {f, 0, 1}, 0.5f);
                break;
            case 1:
                h = Tween::Jump(t, {0, 0, f}, 1.0f, 1, 0.25f);
                break;
            case 2:
                h = Tween::Rotate(t, {0, f * 3.0f, 0}, 0.4f);
                break;
            case 3:
                h = Tween::Scale(t, 1.5f, 0.3f).SetEase(Ease::kOutBounce);
                break;
            default: {
                float* v = &values[i];
                h = Tween::To(
                    objects[i], [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.6f);
            }
        }
        h.SetLoops(-1, LoopType::kYoyo);
    }
}

void BM_RunningTweensFrame(benchmark::State& state) {
    bench::EngineScope engine("tweens");
    const int count = static_cast<int>(state.range(0));
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(GameObject::Create("item"));
    std::vector<float> values(objects.size());
    StartMix(objects, values);
    TweenSystem* tweens = TweenSystem::Current();
    for (auto _ : state) tweens->Advance(kFrame, kFrame);
    state.counters["tweens"] = static_cast<double>(tweens->ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RunningTweensFrame)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Short flights started, run out and completed every frame, as items hop between storages.
void BM_ShortFlightsChurn(benchmark::State& state) {
    bench::EngineScope engine("tweens");
    const int perFrame = static_cast<int>(state.range(0));
    std::vector<GameObject*> objects;
    for (int i = 0; i < perFrame * 16; ++i) objects.push_back(GameObject::Create("note"));
    TweenSystem* tweens = TweenSystem::Current();
    std::size_t next = 0;
    int landed = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            Transform& t = objects[next++ % objects.size()]->transform();
            Tween::Complete(t);
            Tween::Jump(t, {1, 0, 1}, 0.5f, 1, 0.25f).OnComplete([&landed] { ++landed; });
        }
        tweens->Advance(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(landed);
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_ShortFlightsChurn)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

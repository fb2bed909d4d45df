// The level's logic step at its busiest for the effects (every payment burst flying, every
// pop-up out, the bay full of wakes, started again every second) against the same played floor
// without them. Reports the mean and the p99 of one engine step for each, and what one wave
// step of the bay costs while its water moves.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/busiest_moment.h"
#include "bench/played_level.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/extras/water_wakes_example.h"

namespace {

using bench_support::Level;
constexpr float kFrame = 1.0f / 60.0f;

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (double m : ms) sum += m;
    state.counters["mean_ms"] = ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void Run(benchmark::State& state, bool busiest) {
    Level();
    engine::Input::SetSource(nullptr);  // the autopilot rests: the two differ by the effects
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        if (busiest && frame++ % 60 == 0) bench_support::StartBusiestMoment();
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.SetIterationTime(ms.back() / 1000.0);
    }
    Report(state, ms);
    engine::Input::SetSource(&Level().autopilot);
}

void BM_FloorStep(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_FloorStep)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMillisecond);

void BM_BusiestEffectsStep(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_BusiestEffectsStep)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMillisecond);

void BM_BayWaveStep(benchmark::State& state) {
    Level();
    auto* bay = engine::GameObject::FindObjectOfType<game::WaterWakesExample>();
    if (!bay) {
        state.SkipWithError("the level has no bay");
        return;
    }
    const int n = bay->arrayLength;
    const engine::Vec3 middle = bay->height[static_cast<std::size_t>(n / 2 * n + n / 2)];
    int step = 0;
    for (auto _ : state) {
        // Pressed again now and then, so the water never settles.
        if (step++ % 50 == 0) bay->PushAt(bay->transform().TransformPoint(middle));
        bay->SimulationStep(game::WaterWakesExample::kStepSeconds);
    }
}
BENCHMARK(BM_BayWaveStep)->Unit(benchmark::kMicrosecond);

}  // namespace

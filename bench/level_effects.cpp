// The level's logic step at its busiest for the effects (every payment burst flying, every
// pop-up out, the bay full of wakes, started again every second) against the same played floor
// without them. Reports the mean and the p99 of one engine step for each.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/busiest_moment.h"
#include "bench/played_level.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"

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

}  // namespace

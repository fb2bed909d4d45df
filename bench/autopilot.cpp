// What the autopilot costs a frame, on the real level after ten minutes of its own play (every
// site built, customers at every table): one look at the screen, one whole decision (look,
// plan, finger), and one engine step with it playing.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/eye.h"
#include "bench/played_level.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "game/content/game_content.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using bench_support::Level;  // booted once, the autopilot playing it

void BM_AutopilotLooks(benchmark::State& state) {
    Level();
    app::Eye eye;
    for (auto _ : state) {
        const app::Sight& sight = eye.Look(engine::Time::UnscaledTime());
        benchmark::DoNotOptimize(sight);
    }
}
BENCHMARK(BM_AutopilotLooks)->Unit(benchmark::kMicrosecond);

void BM_AutopilotDecides(benchmark::State& state) {
    bench_support::PlayedLevel& level = Level();
    std::vector<engine::InputEvent> events;
    double time = engine::Time::UnscaledTime();
    for (auto _ : state) {
        events.clear();
        time += kFrame;
        level.autopilot.Poll(time, events);
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(BM_AutopilotDecides)->Unit(benchmark::kMicrosecond);

void BM_EngineStepWhileTheAutopilotPlays(benchmark::State& state) {
    Level();
    for (auto _ : state) engine::Engine::Step(kFrame);
}
BENCHMARK(BM_EngineStepWhileTheAutopilotPlays)->Unit(benchmark::kMicrosecond);

}  // namespace

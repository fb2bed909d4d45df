// The first seconds of a run from a fresh data folder, played by the autopilot: the boot screen
// while the level builds a slice a frame behind it, the switch to the level, its start screen
// (the walk mesh a tile a frame) and the first tap. Reports the worst frame's cost and where it
// came, the frames the level took to build, and the start-up before the first frame (the
// content registered, every model read, the boot scene built).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/autopilot/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "game/content/game_content.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 5 * 60;

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_FirstSeconds(benchmark::State& state) {
    double worst = 0.0, worstFrame = 0.0, buildFrames = 0.0, startUp = 0.0;
    for (auto _ : state) {
        char pattern[] = "/tmp/kaiyo-bench-loading-XXXXXX";
        const std::string dir = mkdtemp(pattern);
        app::Autopilot autopilot;
        const auto boot = std::chrono::steady_clock::now();
        engine::Engine::Init({dir, 1});
        engine::Input::SetSource(&autopilot);
        game::RegisterContent();
        engine::Engine::Boot();
        startUp += MsSince(boot);
        double runWorst = 0.0;
        int runWorstFrame = 0, building = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const bool loading = engine::SceneManager::LoadProgress() < 1.0f;
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Step(kFrame);
            const double ms = MsSince(start);
            if (ms > runWorst) {
                runWorst = ms;
                runWorstFrame = frame;
            }
            if (loading || engine::SceneManager::LoadProgress() < 1.0f) ++building;
        }
        worst += runWorst;
        worstFrame += runWorstFrame;
        buildFrames += building;
        engine::Engine::Shutdown();
        engine::Input::SetSource(nullptr);
        std::filesystem::remove_all(dir);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst / runs;
    state.counters["worst_frame"] = worstFrame / runs;
    state.counters["build_frames"] = buildFrames / runs;
    state.counters["start_up_ms"] = startUp / runs;
}
BENCHMARK(BM_FirstSeconds)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

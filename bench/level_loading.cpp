// The first seconds of a run from a fresh data folder, played by the autopilot: the boot screen
// while the level builds a slice a frame behind it, the switch to the level, its start screen
// (the walk mesh a tile a frame) and the first tap. Reports the worst frame while the level
// builds, the frame it takes over in, the worst frame after it (its start, the first tap), the
// frames the build took, and the start-up before the first frame (the content registered,
// every model read, the boot scene built).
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
    double loading = 0.0, switching = 0.0, after = 0.0, buildFrames = 0.0, startUp = 0.0;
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
        // The worst frame while the level builds, the frame it takes over in, the worst after.
        double worst[3] = {0.0, 0.0, 0.0};
        int building = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const bool wasBoot = engine::SceneManager::ActiveScene().buildIndex() == 0;
            const float builtBefore = engine::SceneManager::LoadProgress();
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Step(kFrame);
            const double ms = MsSince(start);
            const bool isBoot = engine::SceneManager::ActiveScene().buildIndex() == 0;
            const int phase = isBoot ? 0 : wasBoot ? 1 : 2;
            worst[phase] = std::max(worst[phase], ms);
            if (engine::SceneManager::LoadProgress() != builtBefore) ++building;  // a slice
        }
        loading += worst[0];
        switching += worst[1];
        after += worst[2];
        buildFrames += building;
        engine::Engine::Shutdown();
        engine::Input::SetSource(nullptr);
        std::filesystem::remove_all(dir);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["loading_worst_ms"] = loading / runs;
    state.counters["switch_ms"] = switching / runs;
    state.counters["after_worst_ms"] = after / runs;
    state.counters["build_frames"] = buildFrames / runs;
    state.counters["start_up_ms"] = startUp / runs;
}
BENCHMARK(BM_FirstSeconds)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

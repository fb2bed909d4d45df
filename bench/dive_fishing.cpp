// The logic step during a dive with every flock of the sea alive and the diver fishing: the
// finger held, the diver sweeping back and forth through the shallow flocks while the harpoon
// searches. Reports the mean and the p99 of one engine step.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/content/game_content.h"
#include "game/diving/fish_obj.h"
#include "game/diving/underwater_game_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Pointer(engine::InputEvent::Type type, float x, float y) {
    engine::InputEvent e;
    e.type = type;
    e.position = engine::Vec2{x, y};
    engine::Input::Inject(e);
}

void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Step(kFrame);
}

// Boots the level, starts play with a tap and walks the dive to fishing.
void StartFishing() {
    game::RegisterContent();
    engine::Engine::Boot();
    Steps(60 * 4);
    Pointer(engine::InputEvent::Type::kPointerDown, 540, 1200);
    Steps(1);
    Pointer(engine::InputEvent::Type::kPointerUp, 540, 1200);
    Steps(5);
    auto* hub = engine::GameObject::FindObjectOfType<game::UnderwaterGameManager>();
    using S = game::UnderwaterGameStates;
    for (S s : {S::TransitionFromRestaurantToDivingState, S::DivingUpgradeState,
                S::TransitionFromDivingToFishingState, S::FishingStatrtedState}) {
        hub->ChangeUnderwaterGameState(s, 0.0f);
        Steps(2);
    }
    Pointer(engine::InputEvent::Type::kPointerDown, 540, 1300);
    Steps(1);
}

void BM_DiveStepEveryFlockAlive(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kaiyo_bench_dive_fishing";
    std::filesystem::remove_all(dir);
    engine::EngineConfig config;
    config.dataDir = dir.string();
    config.seed = 7;
    engine::Engine::Init(config);
    StartFishing();
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        // The stick circles slowly, so the diver swims through the flocks near him.
        const float a = static_cast<float>(frame++) * 0.02f;
        Pointer(engine::InputEvent::Type::kPointerMove, 540 + 120 * std::cos(a),
                1300 + 120 * std::sin(a));
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double, std::milli>(end - start).count();
        ms.push_back(took);
        state.SetIterationTime(took / 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (double m : ms) sum += m;
    state.counters["mean_ms"] = ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["fish"] =
        static_cast<double>(engine::GameObject::FindObjectsOfType<game::FishObj>().size());
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DiveStepEveryFlockAlive)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

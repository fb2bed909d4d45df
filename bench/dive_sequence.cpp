// The logic step during a dive, against the same level's restaurant figures: the real level after
// ten minutes of the autopilot's play (sites built, customers at the tables), then whole dives,
// from the boat's departure to the cook back on the jetty, with the floor going on behind them.
// Reports the mean and the p99 of one engine step for each, the dives also as a headless run
// steps them.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/played_level.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "game/diving/deep_dive_ui_manager.h"
#include "game/diving/underwater_game_manager.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/restaurant_player.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using S = game::UnderwaterGameStates;

using bench_support::Level;

// Steps one frame and keeps its cost.
void TimedStep(std::vector<double>& ms) {
    const auto start = std::chrono::steady_clock::now();
    engine::Engine::Step(kFrame);
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
}

void StepUntil(const std::function<bool()>& done, std::vector<double>& ms) {
    for (int guard = 0; guard < 60 * 30 && !done(); ++guard) TimedStep(ms);
}

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (double m : ms) sum += m;
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["mean_ms"] = ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// The autopilot rests in both, so the two figures differ by the dive alone.
void BM_FloorStep(benchmark::State& state) {
    Level();
    engine::Input::SetSource(nullptr);
    std::vector<double> ms;
    for (auto _ : state) {
        TimedStep(ms);
        state.SetIterationTime(ms.back() / 1000.0);
    }
    Report(state, ms);
    engine::Input::SetSource(&Level().autopilot);
}
BENCHMARK(BM_FloorStep)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMillisecond);

// One iteration is one whole dive: departure, upgrade screen, jump, two seconds of swimming,
// surfacing, the dive log and the boat back to the jetty.
void DiveSteps(benchmark::State& state) {
    Level();
    engine::Input::SetSource(
        nullptr);  // the dive's buttons are pressed below, not by the autopilot
    auto* gm = engine::GameObject::FindObjectOfType<game::GameManager>();
    auto* hub = engine::GameObject::FindObjectOfType<game::UnderwaterGameManager>();
    auto* driver = engine::GameObject::FindObjectOfType<game::Deep_Dive_UI_Manager>();
    game::RestaurantPlayer* player = gm->restaurantPlayer.Get();
    const auto in = [hub](S s) {
        return [hub, s] { return hub->currentUnderwaterGameState == s; };
    };
    std::vector<double> ms;
    for (auto _ : state) {
        const std::size_t before = ms.size();
        gm->Go_RestaurantToBoat();
        StepUntil(in(S::DivingUpgradeState), ms);
        driver->Enter_TransitionToFishing();
        StepUntil(in(S::FishingStatrtedState), ms);
        for (int i = 0; i < 120; ++i) TimedStep(ms);
        driver->Enter_TransitionToDiveLog();
        StepUntil(in(S::DiveLogSate), ms);
        driver->Enter_TransitionToRestaurant();
        StepUntil([player] { return !player->playerOnBoat; }, ms);
        double took = 0.0;
        for (std::size_t i = before; i < ms.size(); ++i) took += ms[i];
        state.SetIterationTime(took / 1000.0);
    }
    Report(state, ms);
    engine::Input::SetSource(&Level().autopilot);
}

void BM_DiveStep(benchmark::State& state) {
    DiveSteps(state);
}
BENCHMARK(BM_DiveStep)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same dives where no frame is drawn, as in a headless run: what only the picture shows
// (the models' poses, the fish's sways) is left out.
void BM_DiveStepHeadless(benchmark::State& state) {
    engine::Camera::SetFramesDrawn(false);
    DiveSteps(state);
    engine::Camera::SetFramesDrawn(true);
}
BENCHMARK(BM_DiveStepHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

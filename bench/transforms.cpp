// World poses read the way a dive's frame reads them: a sea of flocks under one area, each fish
// placed by the physics step, then every fish of a flock reading where each mate is and being
// turned by its mover. Reports the cost of one such frame for the whole sea.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/engine_scope.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using namespace engine;

constexpr int kFlocks = 11;
constexpr int kFishPerFlock = 6;

void BM_FlockFrameOfWorldPoses(benchmark::State& state) {
    bench::EngineScope engine("transforms");
    GameObject* area = GameObject::Create("area");
    area->transform().SetPosition({0, -2, 0});
    std::vector<std::vector<Transform*>> flocks(kFlocks);
    for (int f = 0; f < kFlocks; ++f) {
        GameObject* flock = GameObject::Create("flock" + std::to_string(f), &area->transform());
        flock->transform().SetLocalPosition({3.0f * static_cast<float>(f % 2), -10.0f * f, 0});
        for (int i = 0; i < kFishPerFlock; ++i) {
            GameObject* fish = GameObject::Create("fish", &flock->transform());
            // A fish has a model, a wriggle and a label below it, as in the game.
            GameObject* wriggle = GameObject::Create("wriggle", &fish->transform());
            GameObject::Create("model", &wriggle->transform());
            GameObject::Create("label", &fish->transform());
            flocks[static_cast<std::size_t>(f)].push_back(&fish->transform());
        }
    }
    float t = 0.0f;
    float sink = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (auto& flock : flocks) {
            for (std::size_t i = 0; i < flock.size(); ++i) {
                const float a = t + static_cast<float>(i);
                flock[i]->SetPositionAndRotation(
                    {std::cos(a) * 2.0f, std::sin(a), 0.1f * static_cast<float>(i)},
                    QuatFromEulerDegrees({0, a * 30.0f, 0}));
            }
            for (Transform* fish : flock) {
                const Vec3 self = fish->position();
                for (const Transform* mate : flock) sink += glm::length(self - mate->position());
                fish->SetRotation(glm::normalize(fish->rotation() * Quat{1.0f, 0.0f, 0.01f, 0.0f}));
            }
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["fish"] = kFlocks * kFishPerFlock;
}
BENCHMARK(BM_FlockFrameOfWorldPoses)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the animators cost a frame: a school of fish-shaped animators (a still swim whose pace
// follows a float, a hooked bool to struggle, a model's nodes bound as shown-only properties)
// stepped with and without frames drawn (and headless with the fish apart in the heap and out
// of the caches, as in a game's frame), and a floor's worth of posed animators (bobs and
// tilts) whose offsets move their transforms every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/engine_scope.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFish = 60;
constexpr int kNodes = 6;  // a fish model's animated nodes

AnimationClip Wave(std::string name) {
    AnimationClip clip = clips::Still(std::move(name), 0.8f);
    for (int n = 0; n < kNodes; ++n) {
        clip.Property("Node" + std::to_string(n) + ":ry",
                      AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f},
                                     {0.4f, 10.0f + static_cast<float>(n), 0.0f, 0.0f},
                                     {0.8f, 0.0f, 0.0f, 0.0f}});
    }
    return clip;
}

std::shared_ptr<const AnimatorController> FishShape() {
    auto c = std::make_shared<AnimatorController>("fish");
    c->AddFloat("Speed", 1.0f).AddBool("Hooked");
    c->AddState(Wave("Swim"));
    c->AddState(Wave("Struggle"));
    c->SetSpeedParameter("Swim", "Speed");
    c->AddTransition("Swim", "Struggle").If("Hooked").Duration(0.1f);
    c->AddTransition("Struggle", "Swim").IfNot("Hooked").Duration(0.3f);
    return c;
}

std::shared_ptr<const AnimatorController> FloorShape() {
    auto c = std::make_shared<AnimatorController>("prop");
    c->AddTrigger("Zoom");
    c->AddState(clips::Bob("Idle", 0.1f, 1.2f));
    c->AddState(clips::Tilt("Rock", 3.0f, 2.0f));
    c->AddState(clips::Pulse("Zoom", 0.2f, 0.3f));
    c->AddAnyStateTransition("Zoom").If("Zoom");
    c->AddTransition("Zoom", "Idle").ExitTime(1.0f);
    return c;
}

float g_sink = 0.0f;

// The nodes' turns, summed where a model would turn its nodes.
class NodeTurns final : public ShownProperties {
public:
    int Find(std::string_view name) const override {
        for (int n = 0; n < kNodes; ++n) {
            if (name == "Node" + std::to_string(n) + ":ry") return n;
        }
        return -1;
    }
    void Write(int, float value) override { g_sink += value; }
};

// Room taken between two fish, as a game's other objects and lists take it.
constexpr std::size_t kBetween = 2048;
// More than a core's own caches hold: read between frames, as the rest of a game's frame
// reads it.
constexpr std::size_t kElsewhere = 4u << 20;

void MakeSchool(std::vector<std::vector<char>>& between) {
    const auto controller = FishShape();
    for (int i = 0; i < kFish; ++i) {
        auto* animator = GameObject::Create("Model")->AddComponent<Animator>();
        animator->SetController(controller);
        animator->BindShownProperties(std::make_unique<NodeTurns>());
        between.emplace_back(kBetween, '\0');
    }
    Engine::Step(kFrame);
}

// scattered: the fish lie apart in the heap and the caches hold none of them at each frame.
void School(benchmark::State& state, bool drawn, bool scattered) {
    bench::EngineScope engine("animators");
    Camera::SetFramesDrawn(drawn);
    std::vector<std::vector<char>> between;
    MakeSchool(between);
    std::vector<char> elsewhere(scattered ? kElsewhere : 0, '\1');
    for (auto _ : state) {
        if (scattered) {
            state.PauseTiming();
            for (std::size_t i = 0; i < elsewhere.size(); i += 64) elsewhere[i] += 1;
            benchmark::DoNotOptimize(elsewhere.data());
            state.ResumeTiming();
        }
        Engine::Step(kFrame);
    }
    Camera::SetFramesDrawn(true);
    state.SetItemsProcessed(state.iterations() * kFish);
}

void BM_FishSchoolHeadless(benchmark::State& state) {
    School(state, false, false);
}
BENCHMARK(BM_FishSchoolHeadless)->Unit(benchmark::kMicrosecond);

void BM_FishSchoolDrawn(benchmark::State& state) {
    School(state, true, false);
}
BENCHMARK(BM_FishSchoolDrawn)->Unit(benchmark::kMicrosecond);

void BM_FishSchoolHeadlessScattered(benchmark::State& state) {
    School(state, false, true);
}
BENCHMARK(BM_FishSchoolHeadlessScattered)->Unit(benchmark::kMicrosecond)->Iterations(4000);

// The frame with no animator and cold caches, to subtract.
void BM_EmptyFrameScattered(benchmark::State& state) {
    bench::EngineScope engine("animators");
    std::vector<char> elsewhere(kElsewhere, '\1');
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < elsewhere.size(); i += 64) elsewhere[i] += 1;
        benchmark::DoNotOptimize(elsewhere.data());
        state.ResumeTiming();
        Engine::Step(kFrame);
    }
}
BENCHMARK(BM_EmptyFrameScattered)->Unit(benchmark::kMicrosecond)->Iterations(4000);

// The frame with no animator, to subtract.
void BM_EmptyFrame(benchmark::State& state) {
    bench::EngineScope engine("animators");
    for (auto _ : state) Engine::Step(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_PosedProps(benchmark::State& state) {
    bench::EngineScope engine("animators");
    const auto controller = FloorShape();
    for (int i = 0; i < kFish; ++i) {
        auto* animator = GameObject::Create("Prop")->AddComponent<Animator>();
        animator->SetController(controller);
        if (i % 2 == 1) animator->Play("Rock");
    }
    Engine::Step(kFrame);
    for (auto _ : state) Engine::Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kFish);
}
BENCHMARK(BM_PosedProps)->Unit(benchmark::kMicrosecond);

}  // namespace

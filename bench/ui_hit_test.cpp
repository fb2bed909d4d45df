// Pointer hit testing over 500 interface elements: 25 panels of 19 buttons each (a panel and
// its buttons are all raycast targets), like a busy upgrade screen over a HUD.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr int kPanels = 25;
constexpr int kButtonsPerPanel = 19;  // 25 x (1 + 19) = 500 elements

class UiScene {
public:
    UiScene() {
        data_dir_ = (std::filesystem::temp_directory_path() / "kaiyo-bench-ui").string();
        engine::Engine::Init({data_dir_, 1});
        engine::Canvas* canvas = engine::CreateCanvas("Canvas");
        for (int p = 0; p < kPanels; ++p) {
            // Panels tile the screen in a 5 x 5 grid.
            const float x = 216.0f * static_cast<float>(p % 5);
            const float y = 384.0f * static_cast<float>(p / 5);
            engine::RectTransform* panel = Element(canvas->transform(), {x, y, 216, 384});
            panel->gameObject().AddComponent<engine::Image>();
            for (int b = 0; b < kButtonsPerPanel; ++b) {
                const float bx = 8.0f + 52.0f * static_cast<float>(b % 4);
                const float by = 8.0f + 74.0f * static_cast<float>(b / 4);
                engine::RectTransform* r = Element(panel->transform(), {bx, by, 48, 70});
                r->gameObject().AddComponent<engine::Image>();
                r->gameObject().AddComponent<engine::Button>();
            }
        }
    }
    ~UiScene() {
        engine::Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data_dir_, ec);
    }

private:
    static engine::RectTransform* Element(engine::Transform& parent, const engine::Rect& r) {
        engine::RectTransform* rt = engine::CreateUiObject("Element", &parent);
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta(r.size());
        rt->SetAnchoredPosition({r.x, -r.y});
        return rt;
    }
    std::string data_dir_;
};

// Points spread over the screen: most land on a button, some on a panel between buttons.
engine::Vec2 Probe(std::int64_t i) {
    const auto k = static_cast<float>(i % 997);
    return {std::fmod(k * 37.0f, 1080.0f), std::fmod(k * 71.0f, 1920.0f)};
}

void BM_RaycastOver500Elements(benchmark::State& state) {
    UiScene scene;
    std::int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Interface::RaycastAt(Probe(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastOver500Elements);

// A press and release through the interface system, as one frame of a tap does it.
void BM_TapDispatchOver500Elements(benchmark::State& state) {
    UiScene scene;
    std::int64_t i = 0;
    for (auto _ : state) {
        const engine::Vec2 p = Probe(i++);
        engine::Graphic* hit = engine::Interface::RaycastAt(p);
        benchmark::DoNotOptimize(hit ? engine::Interface::HandlerFor(*hit) : nullptr);
        benchmark::DoNotOptimize(engine::Interface::RaycastAt(p));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapDispatchOver500Elements);

void BM_DrawListOf500Elements(benchmark::State& state) {
    UiScene scene;
    engine::UiDrawList list;
    for (auto _ : state) {
        engine::Interface::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * (kPanels * (1 + kButtonsPerPanel)));
}
BENCHMARK(BM_DrawListOf500Elements);

// A look at every shown element, as the autopilot takes one each frame: a fresh walk of the
// tree, then the kept list brought up to date when nothing changed and when one panel moves,
// and with every element's placement read too (placements are worked out as they are read).
void BM_WalkOf500Elements(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state) {
        int seen = 0;
        engine::Interface::ForEachElement(
            engine::CanvasMode::kScreen,
            [&seen](engine::GameObject&, const engine::UiGroupState&) { ++seen; });
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * (kPanels * (1 + kButtonsPerPanel)));
}
BENCHMARK(BM_WalkOf500Elements);

void BM_KeptListOf500Elements(benchmark::State& state) {
    UiScene scene;
    engine::ShownElements shown;
    engine::RectTransform* moving = nullptr;
    if (state.range(0)) {
        engine::Canvas* canvas = engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
        moving = engine::RectTransform::Of(canvas->transform().GetChild(0)->gameObject());
    }
    float x = 0.0f;
    for (auto _ : state) {
        if (moving) moving->SetAnchoredPosition({x = x > 100.0f ? 0.0f : x + 1.0f, 0.0f});
        shown.Refresh();
        benchmark::DoNotOptimize(shown.elements().data());
        if (state.range(1)) {
            float width = 0.0f;
            for (const auto& e : shown.elements()) width += shown.placement(e).localRect.width;
            benchmark::DoNotOptimize(width);
        }
    }
    state.SetItemsProcessed(state.iterations() * (kPanels * (1 + kButtonsPerPanel)));
}
BENCHMARK(BM_KeptListOf500Elements)
    ->ArgNames({"one_panel_moving", "placements_read"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1});

}  // namespace

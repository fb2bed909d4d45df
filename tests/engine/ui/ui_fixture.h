#pragma once
// A headless engine with one screen canvas, and builders that place elements by their
// rectangle on the screen (top-left origin, y down), as a reader of a layout thinks of it.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/headless_fixture.h"

namespace testing_support {

class UiFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas_ = engine::CreateCanvas("Canvas");
    }

    engine::Transform& canvas() { return canvas_->transform(); }

    // An element at (x, y, w, h) from its parent's top-left corner (the screen's for the canvas).
    engine::RectTransform* Element(const std::string& name, const engine::Rect& screen,
                                   engine::Transform* parent = nullptr) {
        engine::RectTransform* rt = engine::CreateUiObject(name, parent ? parent : &canvas());
        rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rt->SetPivot({0.0f, 1.0f});
        rt->SetSizeDelta({screen.width, screen.height});
        rt->SetAnchoredPosition({screen.x, -screen.y});
        return rt;
    }
    engine::Image* Panel(const std::string& name, const engine::Rect& screen,
                         engine::Transform* parent = nullptr) {
        return Element(name, screen, parent)->gameObject().AddComponent<engine::Image>();
    }
    // A button with its image, and a counter of its clicks.
    engine::Button* ButtonAt(const std::string& name, const engine::Rect& screen, int* clicks,
                             engine::Transform* parent = nullptr) {
        engine::Image* image = Panel(name, screen, parent);
        auto* button = image->gameObject().AddComponent<engine::Button>();
        button->onClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }

    engine::Canvas* canvas_ = nullptr;
};

}  // namespace testing_support

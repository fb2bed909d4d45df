// The window's picture, drawn offscreen under a real (or private virtual) display and read
// back pixel by pixel.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/window/game_window.h"
#include "app/window/gl_texture.h"
#include "app/window/overlay.h"
#include "app/window/screenshot.h"
#include "app/window/window_renderer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/app/window/virtual_display.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::Color;
using engine::Vec3;

struct Rgb {
    int r, g, b;
};
Rgb RgbAt(const app::Pixels& p, int x, int y) {
    const std::uint32_t v = p.At(x, y);
    return {static_cast<int>(v >> 24), static_cast<int>(v >> 16 & 0xFF),
            static_cast<int>(v >> 8 & 0xFF)};
}

class WindowRenderTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        std::string reason;
        if (!test::VirtualDisplay::Ensure(&reason)) GTEST_SKIP() << "no display server: " << reason;
        app::WindowConfig config;
        config.hidden = true;
        config.width = kWidth;
        config.height = kHeight;
        if (!window_.Open(config, &reason)) GTEST_SKIP() << "no OpenGL 3.3 window: " << reason;
        ASSERT_TRUE(renderer_.Init(window_, &reason)) << reason;
        ASSERT_TRUE(target_.Ensure(kWidth, kHeight));
        engine::RenderSettings::Reset();
    }

    // A camera 5 units in front of the origin, looking at it, over a blue clear colour.
    void AddCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0.0f, 0.0f, -5.0f});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->backgroundColor = Color(0.0f, 0.0f, 1.0f);
    }

    app::Pixels DrawFrame() {
        StepFrames(1);
        target_.Bind();
        renderer_.Draw(kWidth, kHeight, kWidth, kHeight, overlay_);
        return app::ReadFramebuffer(0, 0, kWidth, kHeight, kHeight);
    }

    // Wider than 9:16, so the play area is 360 x 640 with 140-pixel bars either side.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 640;
    app::GameWindow window_;
    app::WindowRenderer renderer_;
    app::GlRenderTarget target_;
    app::Overlay overlay_;
};

TEST_F(WindowRenderTest, RedBoxOnBlueClearColourIsRedInTheMiddleAndBlueInTheCorner) {
    AddCamera();
    engine::GameObject* box = engine::GameObject::Create("Box");
    auto material = std::make_shared<engine::Material>("Red");
    material->SetColor(Color(1.0f, 0.0f, 0.0f));
    box->AddComponent<engine::MeshRenderer>(engine::Mesh::CreateBox(), material);

    const app::Pixels frame = DrawFrame();
    const Rgb middle = RgbAt(frame, kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 100);
    EXPECT_LT(middle.g, 40);
    EXPECT_LT(middle.b, 40);
    const Rgb corner = RgbAt(frame, 140 + 4, 4);  // top-left of the play area
    EXPECT_LT(corner.r, 10);
    EXPECT_LT(corner.g, 10);
    EXPECT_GT(corner.b, 245);
    const Rgb bar = RgbAt(frame, 20, kHeight / 2);  // beside the play area: neither
    EXPECT_LT(bar.b, 40);
    EXPECT_LT(bar.r, 40);

    // The same pixels survive the trip through a PNG file.
    const std::string path = DataPath("shot.png");
    std::string error;
    ASSERT_TRUE(app::WritePng(path, frame, &error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const std::size_t mid = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
    EXPECT_EQ(png[mid], static_cast<unsigned char>(middle.r));
    EXPECT_EQ(png[mid + 2], static_cast<unsigned char>(middle.b));
    stbi_image_free(png);
}

TEST_F(WindowRenderTest, InterfaceImageLandsOnItsReferencePositionInTheLetterbox) {
    AddCamera();
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    // A green square over the right half's middle: reference x 540..1080, y 860..1060.
    engine::RectTransform* rt = engine::CreateUiObject("Panel", &canvasObject->transform());
    rt->SetAnchors({0.5f, 0.5f}, {1.0f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0.0f, 200.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLibrary::Get("white"));
    image->SetColor(Color(0.0f, 1.0f, 0.0f));

    const app::Pixels frame = DrawFrame();
    // Reference (810, 960) is pixel (140 + 810 / 3, 320) at a third of the reference size.
    const Rgb inside = RgbAt(frame, 140 + 270, 320);
    EXPECT_GT(inside.g, 200);
    EXPECT_LT(inside.r, 40);
    EXPECT_LT(inside.b, 40);
    const Rgb left = RgbAt(frame, 140 + 90, 320);  // reference x 270: the left half, blue
    EXPECT_GT(left.b, 200);
    const Rgb above = RgbAt(frame, 140 + 270, 320 - 50);  // reference y 810: above it
    EXPECT_GT(above.b, 200);
}

}  // namespace

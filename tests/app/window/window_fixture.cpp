/*
 * Builds small scenes and turns them into pixels that a test can check. SetUp opens the hidden
 * window first, since the renderer and the offscreen target need it; a test then adds a camera and
 * boxes, and DrawFrame steps the game, draws and reads the picture back.
 */
#include "tests/app/window/window_fixture.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "tests/app/window/virtual_display.h"

namespace test {

Rgb RgbAt(const app::Pixels& pixels, int x, int y) {
    // Red is the top byte and the lowest byte is dropped: 0xFF8000FF gives 255, 128, 0.
    const std::uint32_t v = pixels.At(x, y);
    return {static_cast<int>(v >> 24), static_cast<int>(v >> 16 & 0xFF),
            static_cast<int>(v >> 8 & 0xFF)};
}

engine::MeshRenderer* AddBox(const std::string& name, const engine::Vec3& position,
                             const engine::Vec3& size, const engine::Color& color,
                             const std::string& shader) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(size);
    // Each box gets its own material, so a test can change one box's shader or colour alone.
    auto material = std::make_shared<engine::Material>(name, shader);
    material->SetColor(color);
    return go->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(engine::PrimitiveType::kBox), material);
}

void WindowFixture::SetUp() {
    HeadlessFixture::SetUp();
    std::string reason;
    if (!VirtualDisplay::Ensure(&reason)) GTEST_SKIP() << "no display server: " << reason;
    app::WindowConfig config;
    config.hidden = true;
    config.width = FrameWidth();
    config.height = FrameHeight();
    if (!window_.Open(config, &reason)) GTEST_SKIP() << "no OpenGL 3.3 window: " << reason;
    // A missing display or window skips the test; from here on a failed setup fails it.
    ASSERT_TRUE(renderer_.Init(window_, &reason)) << reason;
    ASSERT_TRUE(target_.Ensure(FrameWidth(), FrameHeight()));
    // The settings are shared by the whole program, so one test's fog or sun would otherwise carry
    // over into the next.
    engine::RenderSettings::Reset();
}

app::Pixels WindowFixture::DrawFrame() {
    // Every picture advances the game: two DrawFrame calls with StepFrames(20) between them lie 21
    // steps apart.
    StepFrames(1);
    target_.Bind();
    renderer_.Draw(FrameWidth(), FrameHeight(), FrameWidth(), FrameHeight(), overlay_);
    return app::ReadFramebuffer(0, 0, FrameWidth(), FrameHeight(), FrameHeight());
}

engine::Camera* WindowFixture::AddCamera(const engine::Vec3& position, const engine::Vec3& target,
                                         const engine::Color& background) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    go->transform().LookAt(target);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    return camera;
}

void WindowFixture::ReferenceToPixel(engine::Vec2 reference, int* x, int* y) const {
    // At 640 x 640 the scale is 1/3 after a 140-pixel bar, so (810, 960) becomes (410, 320); the
    // casts drop fractions.
    const engine::Vec2 p =
        engine::ReferenceFit::ForWindow(FrameWidth(), FrameHeight()).ToWindow(reference);
    *x = static_cast<int>(p.x);
    *y = static_cast<int>(p.y);
}

}  // namespace test

#pragma once
// WindowFixture: the headless fixture plus a hidden window whose frames are drawn into an
// offscreen target and read back. Tests skip, saying why, when no display server can be had.
#include <string>

#include "app/window/game_window.h"
#include "app/window/gl_texture.h"
#include "app/window/overlay.h"
#include "app/window/screenshot.h"
#include "app/window/window_renderer.h"
#include "engine/core/math.h"
#include "tests/support/headless_fixture.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
};
Rgb RgbAt(const app::Pixels& pixels, int x, int y);

// A box of `size` at `position` painted `color` with the program `shader`.
engine::MeshRenderer* AddBox(const std::string& name, const engine::Vec3& position,
                             const engine::Vec3& size, const engine::Color& color,
                             const std::string& shader = "lit");

class WindowFixture : public testing_support::HeadlessFixture {
protected:
    void SetUp() override;

    // Steps one frame and draws it; the picture of the whole (letterboxed) frame.
    app::Pixels DrawFrame();
    // A camera tagged MainCamera at `position` looking at `target`.
    engine::Camera* AddCamera(const engine::Vec3& position, const engine::Vec3& target,
                              const engine::Color& background);
    // The frame pixel of a reference-frame point (the play area fills the frame's height).
    void ReferenceToPixel(engine::Vec2 reference, int* x, int* y) const;

    // The frame's size in pixels; override for another shape.
    virtual int FrameWidth() const { return 640; }
    virtual int FrameHeight() const { return 640; }

    app::GameWindow window_;
    app::WindowRenderer renderer_;
    app::GlRenderTarget target_;
    app::Overlay overlay_;
};

}  // namespace test

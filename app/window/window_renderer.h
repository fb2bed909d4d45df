#pragma once
// One frame of the window's picture: the bars around the play area, the scene through every
// camera, the interface over it, then the F3 overlay. Draws into the bound framebuffer.
#include <string>

#include "app/window/gpu_cache.h"
#include "app/window/interface_drawer.h"
#include "app/window/scene_renderer.h"
#include "engine/ui/draw_list.h"

namespace app {

class GameWindow;
class Overlay;

class WindowRenderer {
public:
    // After the window is open; false with the driver's message if a program fails.
    bool Init(GameWindow& window, std::string* error);
    // `drawable`: GL pixels of the framebuffer; `points`: the window's size in points.
    void Draw(int drawableWidth, int drawableHeight, int pointsWidth, int pointsHeight,
              const Overlay& overlay);

    // The play area in GL pixels (origin bottom-left) of a framebuffer of that size.
    static Viewport PlayArea(int drawableWidth, int drawableHeight);

    // What the last frame cost in GL calls.
    const RenderStats& stats() { return scene_.stats(); }

    // The scene is drawn at most this many pixels tall and stretched over a taller play area:
    // on a software rasterizer pixels are the cost, and past this height the world's flat
    // shapes look no sharper, while the interface is drawn over it at the full size.
    static constexpr int kSceneMaxHeight = 1440;
    // The size the scene is drawn at for a play area of that size.
    static Viewport SceneSize(const Viewport& play);

private:
    GameWindow* window_ = nullptr;
    GpuCache cache_;
    SceneRenderer scene_;
    GlRenderTarget scene_target_;  // where a scene drawn smaller than the play area goes first
    engine::UiDrawList interface_;
};

}  // namespace app

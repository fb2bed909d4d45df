/*
 * Clears the whole framebuffer to the bar colour, draws the scene into the play area, then lays
 * the interface and the overlay over it through ImGui. A tall play area gets its scene by way of a
 * smaller offscreen target that is stretched into place. Scene and interface share one GPU cache,
 * whose frame ends after both have drawn. Init must run before Draw, which uses the window pointer
 * kept there without checking it.
 */
#include "app/window/window_renderer.h"

#include <imgui.h>

#include <cmath>

#include "app/window/game_window.h"
#include "app/window/overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_system.h"

namespace app {

bool WindowRenderer::Init(GameWindow& window, std::string* error) {
    window_ = &window;
    return scene_.Init(error);
}

// The fit's vertical offset counts down from the top while GL counts up from the bottom, so y is
// what remains below the area: height 1000, offset 40 and area height 900 give y = 60.
Viewport WindowRenderer::PlayArea(int drawableWidth, int drawableHeight) {
    const engine::ReferenceFit fit = engine::ReferenceFit::ForWindow(drawableWidth, drawableHeight);
    Viewport vp;
    vp.x = static_cast<int>(std::lround(fit.offset.x));
    vp.width = static_cast<int>(std::lround(engine::kReferenceWidth * fit.scale));
    vp.height = static_cast<int>(std::lround(engine::kReferenceHeight * fit.scale));
    vp.y = drawableHeight - static_cast<int>(std::lround(fit.offset.y)) - vp.height;
    return vp;
}

Viewport WindowRenderer::SceneSize(const Viewport& play) {
    if (play.height <= kSceneMaxHeight) return {0, 0, play.width, play.height};
    // Width shrinks by the same ratio as height, so the shape is kept: 3840x2160 becomes
    // 2560x1440.
    const int width = static_cast<int>(
        std::lround(static_cast<double>(play.width) * kSceneMaxHeight / play.height));
    return {0, 0, width, kSceneMaxHeight};
}

void WindowRenderer::Draw(int drawableWidth, int drawableHeight, int pointsWidth, int pointsHeight,
                          const Overlay& overlay) {
    // The bars beside the play area.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.04f, 0.05f, 0.07f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    const Viewport play = PlayArea(drawableWidth, drawableHeight);
    const Viewport scene = SceneSize(play);
    // If the smaller target can't be had, the else branch draws the scene directly at full size.
    if (scene.height < play.height && scene_target_.Ensure(scene.width, scene.height)) {
        // Binding the offscreen target replaces the caller's framebuffer, so its name is saved for
        // the blit and for everything drawn afterwards.
        GLint target = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        scene_target_.Bind();
        scene_.Render(cache_, scene, static_cast<float>(scene.height) / engine::kReferenceHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_target_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, scene.width, scene.height, play.x, play.y, play.x + play.width,
                          play.y + play.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    } else {
        scene_.Render(cache_, play, static_cast<float>(play.height) / engine::kReferenceHeight);
    }

    window_->BeginInterfaceFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // This fit is in window points, unlike the play area above, which is in GL pixels; the two
    // differ on high-density displays.
    const engine::ReferenceFit fit = engine::ReferenceFit::ForWindow(pointsWidth, pointsHeight);
    interface_.Clear();
    engine::Interface::BuildDrawList(interface_);
    DrawInterface(interface_, fit, {window_->regularFont(), window_->boldFont()}, cache_, list);
    overlay.Draw(list, window_->regularFont(), fit.offset.x + 16.0f * fit.scale,
                 fit.offset.y + 16.0f * fit.scale, fit.scale * 1.6f,
                 static_cast<int>(engine::GameObject::AllObjects().size()));
    window_->EndInterfaceFrame();
    int interfaceDraws = 0;
    if (const ImDrawData* data = ImGui::GetDrawData()) {
        for (int i = 0; i < data->CmdListsCount; ++i)
            interfaceDraws += data->CmdLists[i]->CmdBuffer.Size;
    }
    scene_.stats().interfaceDrawCalls = interfaceDraws;
    cache_.EndFrame();
}

}  // namespace app

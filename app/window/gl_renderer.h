#pragma once
// Draws a FrameView with OpenGL 3.3: the shadow pass from the light, opaque meshes, outlines,
// transparent meshes far to near, then lines and particles.
#include <string>

#include "app/window/frame_view.h"
#include "app/window/gl_mesh.h"
#include "app/window/gl_program.h"
#include "app/window/gl_texture.h"

namespace app {

// A rectangle of the bound framebuffer in GL pixels, origin bottom-left.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class GlRenderer {
public:
    // Builds the programs; false with the driver's message.
    bool Init(std::string* error);
    // Draws into the bound framebuffer, clearing only the viewport.
    void Draw(const FrameView& frame, const Viewport& viewport);

    static constexpr int kShadowMapSize = 2048;

private:
    engine::Mat4 FitShadow(const FrameView& frame) const;
    void DrawShadowPass(const FrameView& frame, const engine::Mat4& lightViewProjection);
    void SetFrameUniforms(GlProgram& program, const FrameView& frame);
    void DrawLitMesh(const MeshItem& item);

    GlProgram lit_;
    GlProgram shadow_;
    GlProgram unlit_;
    GlProgram outline_;
    GlDepthTarget shadow_map_;
    GlStreamBuffer stream_;
    std::vector<const MeshItem*> transparent_;
};

}  // namespace app

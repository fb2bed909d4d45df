#pragma once
// Draws the scene's render data: every enabled camera in depth order (cameras with a render
// texture into it, the others into the play area), with the scene's light and fog, the mesh
// renderers on the camera's layers, outlines, line renderers and particle effects.
#include <string>
#include <unordered_map>

#include "app/window/frame_view.h"
#include "app/window/gl_renderer.h"
#include "app/window/gpu_cache.h"

namespace engine {
class Camera;
class MeshRenderer;
class Outline;
}  // namespace engine

namespace app {

class SceneRenderer {
public:
    bool Init(std::string* error) { return gl_.Init(error); }
    // `screen`: the play area in the bound framebuffer; `referenceScale`: its pixels per
    // reference pixel (for widths given in reference pixels).
    void Render(GpuCache& cache, const Viewport& screen, float referenceScale);
    // What the last Render cost.
    RenderStats& stats() { return gl_.stats(); }

private:
    void Collect(const engine::Camera& camera, GpuCache& cache, float referenceScale, bool flipY);
    void CollectMeshes(std::uint32_t cullingMask, GpuCache& cache, float referenceScale);
    void CollectLines(std::uint32_t cullingMask);
    void CollectParticles(std::uint32_t cullingMask, GpuCache& cache);

    GlRenderer gl_;
    FrameView frame_;
    std::unordered_map<const engine::MeshRenderer*, const engine::Outline*> outlined_;
};

}  // namespace app

#pragma once
// Draws a FrameView with OpenGL 3.3: the shadow pass from the light, opaque meshes near to far
// (by program within steps of distance), the sky, outlines, transparent meshes far to near, then
// lines and particles. Meshes that cannot show in a pass are left out of it.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// What drawing cost in GL calls, added up over the passes since the last Reset.
struct RenderStats {
    int drawCalls = 0;  // every pass, shadow map included
    int shadowDrawCalls = 0;
    int programSwitches = 0;
    int culled = 0;  // meshes out of a camera's view
    int interfaceDrawCalls = 0;

    void Reset() { *this = {}; }
};

class GlRenderer {
public:
    // Builds the fixed programs and the plainest mesh variant; false with the driver's message.
    bool Init(std::string* error);
    // Draws into the bound framebuffer, clearing only the viewport.
    void Draw(const FrameView& frame, const Viewport& viewport);

    static constexpr int kShadowMapSize = 512;

    RenderStats& stats() { return stats_; }

private:
    struct Variant {
        GlProgram program;
        bool built = false;
        std::uint64_t frame = 0;  // the frame whose shared uniforms it holds
    };
    // The program of a mesh or colour variant, built on first use; nullptr if it fails.
    GlProgram* Program(std::unordered_map<unsigned, std::unique_ptr<Variant>>& variants,
                       const char* vertex, const char* fragment, unsigned features);
    unsigned MeshFeatures(const MeshItem& item) const;
    // Makes `program` current unless it already is, counting the switches.
    void Use(GlProgram& program);
    GlProgram* ColorProgram(const ColorBatch& batch);
    void SetFrameUniforms(GlProgram& program, bool lit);

    engine::Mat4 FitShadow(const FrameView& frame);  // also sets shadow_texel_
    void DrawShadowPass(const FrameView& frame);
    void DrawSky(const FrameView& frame);
    struct Queued {
        const MeshItem* item;
        unsigned features;  // of its program variant
        float distance;     // from the eye
        int step;           // of the distance, for opaque meshes: see Draw
        bool turned;        // its faces wind the other way on screen
    };
    // Whether two meshes can be drawn as copies in one instanced draw.
    static bool SameDraw(const Queued& a, const Queued& b);
    // `count` copies of `first`'s mesh and material, placed by the model matrices of
    // mesh_instances_ from `instance` on.
    void DrawMeshes(const Queued& first, std::size_t instance, int count);
    // `mirrored` when the view turns the picture over.
    static bool Turned(const MeshItem& item, bool mirrored);
    // Back faces culled for closed meshes, both sides drawn for the rest.
    void SetFaceCulling(bool closed, bool turned);
    void DisableFaceCulling();

    GlProgram shadow_;
    GlProgram outline_;
    GlProgram sky_;
    GlFullScreenTriangle sky_triangle_;
    std::unordered_map<unsigned, std::unique_ptr<Variant>> mesh_variants_;
    std::unordered_map<unsigned, std::unique_ptr<Variant>> color_variants_;
    std::unordered_set<unsigned> warmed_fog_;  // fog switches whose variants are all built
    GlDepthTarget shadow_map_;
    GlStreamBuffer stream_;
    std::vector<Queued> opaque_;
    std::vector<Queued> transparent_;
    std::vector<Queued> casters_;       // of the shadow map
    std::vector<engine::Mat4> models_;  // of one pass's instances
    GlInstanceBuffer mesh_instances_;
    GlInstanceBuffer shadow_instances_;
    const GlProgram* current_ = nullptr;  // the program in use, while drawing
    bool culling_ = false;                // GL_CULL_FACE, while drawing
    GLenum front_face_ = GL_CCW;
    RenderStats stats_;

    // This frame's shared state, for the variants' uniforms.
    const FrameView* frame_ = nullptr;
    std::uint64_t frame_number_ = 0;
    unsigned fog_feature_ = 0;
    bool shadows_ = false;
    engine::Mat4 light_view_projection_{1.0f};
    float shadow_texel_ = 0.05f;  // world units across one shadow-map texel
};

}  // namespace app

#pragma once
// What one camera draws, flattened from the scene's render data: the GL side reads only this.
#include <cstdint>
#include <vector>

#include "app/window/gl_mesh.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace app {

class GlTexture;

struct FogSettings {
    int mode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
    engine::Vec3 color{0.6f, 0.75f, 0.85f};
    float start = 20.0f;
    float end = 80.0f;
    float density = 0.02f;
};

struct LightSettings {
    engine::Vec3 direction = glm::normalize(engine::Vec3{-0.4f, -1.0f, 0.35f});  // travels
    engine::Vec3 color{0.78f, 0.75f, 0.7f};
    engine::Vec3 ambient{0.4f, 0.43f, 0.5f};
    bool shadows = true;
    float shadowStrength = 0.65f;
};

struct SkyView {
    engine::Vec3 zenith{0.27f, 0.56f, 0.86f};
    engine::Vec3 horizon{0.82f, 0.92f, 0.97f};
    engine::Vec3 sea{0.14f, 0.45f, 0.64f};
};

// Light fading with the depth of a surface under the water's surface.
struct UnderwaterView {
    bool enabled = false;
    float surfaceHeight = 0.0f;
    float deepAt = 100.0f;
    float deepLight = 0.3f;
};

struct CameraView {
    engine::Mat4 view{1.0f};
    engine::Mat4 projection{1.0f};
    engine::Vec3 position{0.0f};
    engine::Vec3 forward{0.0f, 0.0f, 1.0f};
    engine::Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool clear = true;
    bool mirrored = false;  // drawn upside down (into a render texture): faces wind the other way
    bool sky = false;       // cleared to the sky rather than to clearColor
};

struct MeshItem {
    const GlMesh* mesh = nullptr;
    // The engine mesh's id: the draw order goes by it, the same whatever the heap looked like.
    std::uint64_t meshId = 0;
    engine::Bounds bounds;  // of the mesh, in its own space: what culling tests
    engine::Mat4 model{1.0f};
    bool closed = false;  // only its outer faces need drawing
    engine::Vec4 color{1.0f};
    engine::Vec3 emission{0.0f};
    GLuint texture = 0;  // 0: colour only
    engine::Vec2 uvScale{1.0f};
    engine::Vec2 uvOffset{0.0f};
    bool unlit = false;  // colour and texture only, no light or shadow
    bool castShadows = true;
    bool receiveShadows = true;
    bool transparent = false;  // drawn after the opaque ones: by sorting order, then far to near
    int sortingOrder = 0;
    float outlineWidth = 0.0f;  // pixels; 0: no outline
    engine::Vec4 outlineColor{1.0f};
    // A material of the "fill_bar" shader: its "center", "colorFill" and "_FillColor".
    bool water = false;       // a material of the "water" shader: waves, glints and the sky's sheen
    bool waterBelow = false;  // of "water_below": the surface from under it
    bool fillBar = false;
    float fillCenter = 0.0f;
    float fillAmount = 0.0f;
    engine::Vec4 fillColor{1.0f};
};

// Camera-facing coloured geometry (lines, particles), already built into triangles.
struct ColorBatch {
    std::vector<ColorVertex> vertices;
    GLuint texture = 0;
    bool softDot = false;  // untextured particles are drawn as round dots
};

struct FrameView {
    CameraView camera;
    FogSettings fog;
    LightSettings light;
    SkyView sky;
    UnderwaterView underwater;
    float time = 0.0f;  // seconds, for what moves by itself (the waves)
    std::vector<MeshItem> meshes;
    std::vector<ColorBatch> batches;

    void Clear() {
        meshes.clear();
        batches.clear();
    }
};

}  // namespace app

#pragma once
// GLSL 330 core sources of the renderer's programs. The mesh and colour programs are compiled
// in variants: their bodies (without a #version line) follow a prelude of #defines, because a
// software rasterizer pays for every branch a shader contains, taken or not.
#include <string>

namespace app::shaders {

// Variant switches of the mesh program.
enum LitFeature : unsigned {
    kUnlit = 1u << 0,     // colour and texture only
    kTextured = 1u << 1,  // the material's main texture, with scale and offset
    kShadowed = 1u << 2,  // receives the sun's shadow
    kFogLinear = 1u << 3,
    kFogExp = 1u << 4,
    kFogExp2 = 1u << 5,
    kFillBar = 1u << 6,     // a bar filled outwards from a point across it (the ground bar)
    kWater = 1u << 7,       // a water surface: moving waves, lit per pixel
    kUnderwater = 1u << 8,  // the camera is under water: light fades with depth
    kWaterBelow = 1u << 9,  // the water's surface seen from under it
};
// "#version 330 core" and the #defines of `features`.
std::string Prelude(unsigned features);

// Meshes: material and vertex colour, texture, a directional light with a soft shadow map,
// hemisphere ambient, emission, fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// The sky behind everything: a full-screen triangle that works out each pixel's view ray.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Depth only, from the light, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Coloured triangles for lines and particles (kTextured and fog switches apply); particles
// without a texture are soft dots.
extern const char* const kColorVertex;
extern const char* const kColorFragment;
// Silhouettes pushed out along the normals by a width in pixels.
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;

}  // namespace app::shaders

#pragma once
// GLSL 330 core sources of the renderer's programs.

namespace app::shaders {

// Meshes: material colour and texture (scale and offset), a directional light with a soft
// shadow map, hemisphere ambient, a small highlight, emission and fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the light, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Coloured triangles for lines and particles; particles without a texture are soft dots.
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
// Silhouettes pushed out along the normals by a width in pixels.
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;

}  // namespace app::shaders

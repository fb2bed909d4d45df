/*
 * Holds the GLSL sources of the lit, colour, sky, shadow and outline programs. The lit and colour
 * sources have no version line and must follow the text from Prelude; the others are complete and
 * take no features. Both stages of a program need the same feature mask, since the defines decide
 * which values pass from vertex to fragment shader. Vertex attributes keep one numbering
 * throughout: 0 position, 1 normal, 2 texture coordinates, 3 colour, 4 instance matrix.
 */
#include "app/window/shaders.h"

namespace app::shaders {

// Builds the head of a lit or colour shader from a bit mask. GLSL wants the version before
// anything else, so this text has to come first. A mask of kTextured | kFogLinear gives the
// version line and then TEXTURED, FOG and FOG_LINEAR; a mask of 0 gives the version line alone,
// which makes the lit program plain and shaded.
std::string Prelude(unsigned features) {
    std::string s = "#version 330 core\n";
    if (features & kUnlit) s += "#define UNLIT 1\n";
    if (features & kTextured) s += "#define TEXTURED 1\n";
    if (features & kShadowed) s += "#define SHADOWED 1\n";
    // Set at most one fog bit. FOG switches the code on and the second define picks the formula;
    // the shader tests linear first, then exponential, and takes the squared form otherwise.
    // Linear fog from 10 to 50 leaves half of the surface colour at a distance of 30.
    if (features & kFogLinear) s += "#define FOG 1\n#define FOG_LINEAR 1\n";
    if (features & kFogExp) s += "#define FOG 1\n#define FOG_EXP 1\n";
    if (features & kFogExp2) s += "#define FOG 1\n#define FOG_EXP2 1\n";
    if (features & kFillBar) s += "#define FILL_BAR 1\n";
    if (features & kWater) s += "#define WATER 1\n";
    // Acts in the lit program alone: it dims the light with depth, and together with WATER makes
    // the surface choose its look by the side the camera is on.
    if (features & kUnderwater) s += "#define UNDERWATER 1\n";
    if (features & kWaterBelow) s += "#define WATER_BELOW 1\n";
    return s;
}

// Fog of the lit and colour programs, by distance from the camera.
#define KAIYO_FOG_GLSL                                                                    \
    "#ifdef FOG\n"                                                                        \
    "uniform vec3 uFogColor;\n"                                                           \
    "uniform float uFogStart;\n"                                                          \
    "uniform float uFogEnd;\n"                                                            \
    "uniform float uFogDensity;\n"                                                        \
    "vec3 ApplyFog(vec3 rgb, float dist) {\n"                                             \
    "#if defined(FOG_LINEAR)\n"                                                           \
    "    float f = clamp((uFogEnd - dist) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);\n" \
    "#elif defined(FOG_EXP)\n"                                                            \
    "    float f = exp(-uFogDensity * dist);\n"                                           \
    "#else\n"                                                                             \
    "    float e = uFogDensity * dist;\n"                                                 \
    "    float f = exp(-e * e);\n"                                                        \
    "#endif\n"                                                                            \
    "    return mix(uFogColor, rgb, f);\n"                                                \
    "}\n"                                                                                 \
    "#endif\n"

// Places each instance and works out its light. The matrix attribute takes up locations 4 to 7.
// Normals go through the inverse transpose, so they stay perpendicular under uneven scaling.
// Ambient runs from 1.0 of its value facing up to 0.6 facing down. Halfway to uDeepAt with
// uDeepLight at 0.5, fade is 0.75, which leaves 0.75 of the ambient but 0.5625 of the sun. The
// shadow lookup uses n, which exists only without UNLIT, so SHADOWED and UNLIT must not be
// combined.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec4 vColor;
#ifndef UNLIT
// Light is worked out per vertex: exact for the flat faces most of our shapes have, close
// enough on rounded ones, and far cheaper per pixel on a software rasterizer.
uniform vec3 uCameraPosition;
uniform vec3 uToLight;  // unit vector towards the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vAmbient;
out vec3 vSunlight;
#endif
#ifdef TEXTURED
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec2 vUv;
#endif
#ifdef FILL_BAR
out vec2 vBarUv;
#endif
#ifdef SHADOWED
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;  // world units, about a shadow-map texel and a half
out vec3 vShadowCoord;  // shadow-map texture coordinates and depth (the light's view is orthographic)
#endif
#if defined(WATER) || defined(WATER_BELOW)
out vec3 vNormal;
#endif
#if defined(UNDERWATER) && !defined(UNLIT)
uniform float uSurfaceHeight;
uniform float uDeepAt;
uniform float uDeepLight;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vColor = aColor;
#ifndef UNLIT
    // Per vertex, not per pixel, and our meshes have few vertices.
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    // Two-sided: a surface seen from behind (a plane from below) is lit as its visible side.
    if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
    vAmbient = uAmbient * (0.8 + 0.2 * n.y);
    vSunlight = uLightColor * max(dot(n, uToLight), 0.0);
#ifdef UNDERWATER
    // Water takes the light away the deeper it goes, the sun's first.
    float below = clamp((uSurfaceHeight - world.y) / max(uDeepAt, 1e-3), 0.0, 1.0);
    float fade = mix(1.0, uDeepLight, below);
    vSunlight *= fade * fade;
    vAmbient *= fade;
#endif
#if defined(WATER) || defined(WATER_BELOW)
    vNormal = n;
#endif
#endif
#ifdef TEXTURED
    vUv = aUv * uUvScale + uUvOffset;
#endif
#ifdef FILL_BAR
    vBarUv = aUv;
#endif
#ifdef SHADOWED
    // Looked up a little off the surface, towards the light, so a surface does not shadow
    // itself in bands where the light grazes it.
    vec3 towardsLight = dot(n, uToLight) < 0.0 ? -n : n;
    vec4 lifted = vec4(world.xyz + towardsLight * uShadowNormalOffset, 1.0);
    vShadowCoord = (uLightViewProjection * lifted).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Colour is built in a fixed order: material times vertex colour, texture, fill bar, light, then
// fog over the result, with alpha left alone. The fill replaces the colour outright: a centre of 0
// and an amount of 0.25 cover the bar from 0.25 to 0.75 of its width. Shadow dims the sun and not
// the ambient: at strength 0.6 a fully shadowed pixel keeps 0.4 of the sun. Points past the shadow
// map's far depth count as lit. WATER reads the per-vertex ambient, so it cannot go with UNLIT.
const char* const kLitFragment = KAIYO_FOG_GLSL R"(
in vec3 vWorldPosition;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
out vec4 fragColor;
#ifndef UNLIT
in vec3 vAmbient;
in vec3 vSunlight;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FILL_BAR
// "center" is the fill's origin across the bar in tenths of its width from the middle;
// "colorFill" how far the fill has spread either way, in widths.
in vec2 vBarUv;
uniform float uFillCenter;
uniform float uFillAmount;
uniform vec4 uFillColor;
#endif
#if defined(WATER) || defined(WATER_BELOW)
in vec3 vNormal;
uniform float uTime;
uniform vec3 uToLight;
uniform vec3 uLightColor;

// Three wave trains crossing at angles; the slopes of their sum tilt the surface, and where
// their crests meet the water catches the light. `crest` is the height, about -1 to 1.
vec2 WaveSlope(vec2 p, out float crest) {
    const vec2 d1 = vec2(0.80, 0.60);
    const vec2 d2 = vec2(-0.45, 0.89);
    const vec2 d3 = vec2(0.28, -0.96);
    float a = dot(p, d1) * 1.3 + uTime * 1.7;
    float b = dot(p, d2) * 2.1 + uTime * 2.2;
    float c = dot(p, d3) * 3.4 + uTime * 2.9;
    crest = sin(a) * 0.5 + sin(b) * 0.33 + sin(c) * 0.17;
    return d1 * (cos(a) * 0.13) + d2 * (cos(b) * 0.11) + d3 * (cos(c) * 0.07);
}
#endif
#ifdef WATER
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkySea;

// Lit per pixel, by the waves' normal: the surface shimmers as they run, takes the sky's
// colour where it is seen at a slant, and fades into the far sea towards the horizon.
vec3 SeenFromAbove(vec3 base, float sun) {
    float crest;
    vec2 slope = WaveSlope(vWorldPosition.xz, crest);
    vec3 n = normalize(vNormal + vec3(-slope.x, 0.0, -slope.y));
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float facing = max(dot(n, toEye), 0.0);
    float grazing = 1.0 - facing;
    float grazing2 = grazing * grazing;
    float fresnel = 0.03 + 0.97 * grazing2 * grazing2 * grazing;
    vec3 r = reflect(-toEye, n);
    vec3 skyColor = mix(uSkyHorizon, uSkyZenith, clamp(r.y, 0.0, 1.0));
    vec3 rgb = base * (vAmbient + uLightColor * max(dot(n, uToLight), 0.0) * sun);
    rgb *= 0.9 + 0.12 * crest;
    rgb = mix(rgb, skyColor, fresnel * 0.7);
    // The sun's reflection to the 128th power by squaring: pow() costs far more per pixel.
    float glint = max(dot(r, uToLight), 0.0);
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint *= glint;
    glint = glint * 0.5 + smoothstep(0.6, 0.85, crest) * 0.3;
    rgb += uLightColor * glint * sun + uEmission;
    float far = length(uCameraPosition.xz - vWorldPosition.xz);
    return mix(rgb, uSkySea, smoothstep(45.0, 115.0, far));
}
#endif
#if defined(WATER_BELOW) || (defined(WATER) && defined(UNDERWATER))
// The same waves seen from under them. Through Snell's window, the cone of about 49 degrees
// round the vertical through which the sky shows, the sheet is brightest, with the sun's glow
// where its light comes in bent towards the vertical; further out it dims towards the
// mirrored deep. The crests focus the light into bright bands that run as the waves do.
vec3 SeenFromBelow(vec3 base) {
    float crest;
    vec2 slope = WaveSlope(vWorldPosition.xz, crest) + vNormal.xz;
    vec3 ray = normalize(vWorldPosition - uCameraPosition);
    vec3 bent = normalize(ray + vec3(slope.x, 0.0, slope.y) * 2.5);
    float window = smoothstep(0.05, 0.66, bent.y);
    vec2 across = uToLight.xz * 0.75;  // 1 / 1.33, the water's index
    vec3 sunBelow = vec3(across.x, sqrt(max(1.0 - dot(across, across), 0.0)), across.y);
    float glow = max(dot(bent, sunBelow), 0.0);
    glow *= glow;
    glow *= glow;
    float halo = glow;
    glow *= glow;
    glow *= glow;  // the 16th power
    float focus;
    WaveSlope(vWorldPosition.xz * 1.9 + vec2(3.1, 7.4), focus);
    float bands = 1.0 - smoothstep(0.0, 0.25, abs(crest + focus * 0.6));
    // Far off, the ripples are finer than a pixel: they settle into an even sheen.
    float detail = 1.0 - smoothstep(12.0, 45.0, length(vWorldPosition - uCameraPosition));
    vec3 rgb = base * (0.95 + 0.25 * window + 0.15 * crest * detail);
    vec3 light = uLightColor + vec3(0.25, 0.3, 0.3);
    return rgb + light * (bands * detail * (0.3 + 0.3 * window) + window * window * 0.3 +
                          halo * 0.35 + glow);
}
#endif
#ifdef SHADOWED
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;

// One filtered tap: the comparison blends the 2 x 2 nearest texels, which softens the edge.
// More taps cost more than everything else a pixel does on a software rasterizer.
float Lit() {
    if (vShadowCoord.z > 1.0) return 1.0;
    return texture(uShadowMap, vec3(vShadowCoord.xy, vShadowCoord.z - 0.0015));
}
#endif

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef FILL_BAR
    if (abs(vBarUv.x - (uFillCenter / 10.0 + 0.5)) <= uFillAmount) base = uFillColor;
#endif
#ifdef SHADOWED
    float sun = mix(1.0, Lit(), uShadowStrength);
#else
    float sun = 1.0;
#endif
#if defined(UNLIT)
    vec3 rgb = base.rgb + uEmission;
#elif defined(WATER_BELOW)
    vec3 rgb = SeenFromBelow(base.rgb) + uEmission;
#elif defined(WATER) && defined(UNDERWATER)
    // Under water the diver's camera sees the surface's wakes from below, the boat's from above.
    vec3 rgb = uCameraPosition.y < vWorldPosition.y ? SeenFromBelow(base.rgb) + uEmission
                                                     : SeenFromAbove(base.rgb, sun);
#elif defined(WATER)
    vec3 rgb = SeenFromAbove(base.rgb, sun);
#else
    vec3 rgb = base.rgb * (vAmbient + vSunlight * sun) + uEmission;
#endif
#ifdef FOG
    rgb = ApplyFog(rgb, length(uCameraPosition - vWorldPosition));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle that covers the whole viewport. The ray is the difference between the unprojected far
// and near points, so uClipToWorld must be the inverse of the camera's view-projection. Depth
// comes out as exactly 1, so over a depth buffer cleared to 1 the sky shows only with a test that
// passes on equal.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uClipToWorld;
out vec3 vRay;
void main() {
    // One triangle over the whole viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uClipToWorld * vec4(p, -1.0, 1.0);
    vec4 farPoint = uClipToWorld * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane: drawn after the opaque meshes, it shades only what they leave bare.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSea;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vRay);
    vec3 rgb;
    if (d.y >= 0.0) {
        rgb = mix(uHorizon, uZenith, sqrt(d.y));
        float toSun = max(dot(d, uToSun), 0.0);
        float halo = toSun * toSun;
        halo *= halo;
        halo *= halo * halo;  // the 12th power
        rgb += uSunColor * (smoothstep(0.9985, 0.9995, toSun) * 1.5 + halo * 0.25);
    } else {
        // The sea out to the horizon, hazing into the sky where they meet.
        rgb = mix(uHorizon, uSea, smoothstep(0.0, 0.06, -d.y));
    }
    // A bright line where sea and sky meet.
    rgb += uSunColor * (0.12 * (1.0 - smoothstep(0.0, 0.006, abs(d.y))));
    fragColor = vec4(rgb, 1.0);
}
)";

// Draws meshes as the sun sees them, for their depth. Position and instance matrix sit at the same
// locations as in the lit program, and uLightViewProjection must be the matrix the lit program
// gets, or the shadows would fall in the wrong place.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Nothing to compute: depth is written without any help from the shader.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Takes positions as they are, with no model matrix, because the line ribbons and particle quads
// are built in world space. Fog needs that same position in the fragment shader.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorldPosition = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A texture takes precedence, and uSoftDot is read only without one. It has to be 0 for line
// ribbons, whose texture coordinates start again in each segment. Nearly invisible pixels are
// discarded, so they write no depth either. Fog changes the colour and not the alpha, so a faint
// particle stays faint in the distance.
const char* const kColorFragment = KAIYO_FOG_GLSL R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uSoftDot;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#else
    if (uSoftDot == 1) c.a *= smoothstep(1.0, 0.55, length(vUv * 2.0 - 1.0));
#endif
    if (c.a <= 0.003) discard;
#ifdef FOG
    c.rgb = ApplyFog(c.rgb, length(uCameraPosition - vWorldPosition));
#endif
    fragColor = c;
}
)";

// Pushes each vertex outwards along its normal as seen on screen, by a width in pixels that does
// not shrink with distance. The viewport spans 2 units, so 3 pixels of 600 are 3 * 2 / 600 = 0.01;
// multiplying by clip.w cancels the later perspective divide. A normal with almost no extent on
// screen gives no direction, and its vertex stays put instead of being divided by zero. The model
// matrix is a uniform here, not an instance attribute, so each outlined mesh needs its own draw.
const char* const kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uViewportSize;
uniform float uWidthPixels;
void main() {
    vec4 clip = uViewProjection * uModel * vec4(aPosition, 1.0);
    vec4 normalClip = uViewProjection * vec4(mat3(uNormalMatrix) * aNormal, 0.0);
    vec2 dir = normalClip.xy;
    float len = length(dir);
    if (len > 1e-5) clip.xy += dir / len * uWidthPixels * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
}
)";

// One flat colour, with neither light nor fog, so an outline looks the same at any distance.
const char* const kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

#undef KAIYO_FOG_GLSL

}  // namespace app::shaders

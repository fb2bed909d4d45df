#include "app/window/shaders.h"

namespace app::shaders {

// Fog shared by the lit and unlit programs: 0 off, 1 linear, 2 exponential, 3 squared.
#define KAIYO_FOG_GLSL                                                                          \
    "uniform int uFogMode;\n"                                                                   \
    "uniform vec3 uFogColor;\n"                                                                 \
    "uniform float uFogStart;\n"                                                                \
    "uniform float uFogEnd;\n"                                                                  \
    "uniform float uFogDensity;\n"                                                              \
    "vec3 ApplyFog(vec3 rgb, float dist) {\n"                                                   \
    "    float f = 1.0;\n"                                                                      \
    "    if (uFogMode == 1) f = clamp((uFogEnd - dist) / max(uFogEnd - uFogStart, 1e-4), 0.0, " \
    "1.0);\n"                                                                                   \
    "    else if (uFogMode == 2) f = exp(-uFogDensity * dist);\n"                               \
    "    else if (uFogMode == 3) { float e = uFogDensity * dist; f = exp(-e * e); }\n"          \
    "    return mix(uFogColor, rgb, f);\n"                                                      \
    "}\n"

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPosition;
void main() {
    vColor = aColor;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = "#version 330 core\n" KAIYO_FOG_GLSL R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uUnlit;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform int uReceiveShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
out vec4 fragColor;

float Lit() {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.z > 1.0) return 1.0;
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - 0.0015));
    return sum / 9.0;
}

void main() {
    vec4 base = uColor * vColor;
    if (uUseTexture == 1) base *= texture(uTexture, vUv * uUvScale + uUvOffset);
    if (uUnlit == 1) {
        fragColor = vec4(ApplyFog(base.rgb + uEmission, length(uCameraPosition - vWorldPosition)), base.a);
        return;
    }
    vec3 toCamera = uCameraPosition - vWorldPosition;
    // Two-sided: a surface seen from behind (a plane from below) is lit as its visible side.
    vec3 n = normalize(vNormal);
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 l = normalize(-uLightDirection);
    float ndl = max(dot(n, l), 0.0);
    float shadow = 1.0;
    if (uShadows == 1 && uReceiveShadows == 1 && ndl > 0.0) shadow = mix(1.0, Lit(), uShadowStrength);
    vec3 h = normalize(l + normalize(toCamera));
    float highlight = pow(max(dot(n, h), 0.0), 24.0) * 0.12 * shadow;
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 rgb = base.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * highlight + uEmission;
    fragColor = vec4(ApplyFog(rgb, length(toCamera)), base.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kUnlitVertex = R"(#version 330 core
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

const char* const kUnlitFragment = "#version 330 core\n" KAIYO_FOG_GLSL R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uSoftDot;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTexture == 1) c *= texture(uTexture, vUv);
    if (uSoftDot == 1) c.a *= smoothstep(1.0, 0.55, length(vUv * 2.0 - 1.0));
    if (c.a <= 0.003) discard;
    fragColor = vec4(ApplyFog(c.rgb, length(uCameraPosition - vWorldPosition)), c.a);
}
)";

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

const char* const kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

#undef KAIYO_FOG_GLSL

}  // namespace app::shaders

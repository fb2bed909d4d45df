#include "app/window/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/shaders.h"

namespace app {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

bool GlRenderer::Init(std::string* error) {
    return lit_.Build(shaders::kLitVertex, shaders::kLitFragment, error) &&
           shadow_.Build(shaders::kShadowVertex, shaders::kShadowFragment, error) &&
           unlit_.Build(shaders::kUnlitVertex, shaders::kUnlitFragment, error) &&
           outline_.Build(shaders::kOutlineVertex, shaders::kOutlineFragment, error) &&
           shadow_map_.Ensure(kShadowMapSize);
}

// An orthographic light frustum over the ground the camera looks at, snapped to whole
// shadow-map texels so shadows do not shimmer as the camera follows the player.
Mat4 GlRenderer::FitShadow(const FrameView& frame) const {
    const CameraView& cam = frame.camera;
    float distance = 15.0f;
    if (cam.forward.y < -0.05f) {
        distance = std::clamp(-cam.position.y / cam.forward.y, 2.0f, 60.0f);
    }
    const Vec3 center = cam.position + cam.forward * distance;
    const float radius = std::clamp(distance * 0.9f, 6.0f, 40.0f);
    const Vec3 dir = glm::normalize(frame.light.direction);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{0.0f, 1.0f, 0.0f};
    const float depth = 80.0f;
    Mat4 view = glm::lookAtLH(center - dir * depth * 0.5f, center, up);
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    Vec4 origin = view * Vec4(center, 1.0f);
    view = glm::translate(Mat4(1.0f), Vec3{std::round(origin.x / texel) * texel - origin.x,
                                           std::round(origin.y / texel) * texel - origin.y, 0.0f}) *
           view;
    return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, depth) * view;
}

void GlRenderer::DrawShadowPass(const FrameView& frame, const Mat4& lightViewProjection) {
    shadow_map_.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadow_.Use();
    for (const MeshItem& item : frame.meshes) {
        if (!item.castShadows || !item.mesh || item.transparent) continue;
        shadow_.Set("uLightModelViewProjection", lightViewProjection * item.model);
        item.mesh->Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::SetFrameUniforms(GlProgram& program, const FrameView& frame) {
    program.Set("uViewProjection", frame.camera.projection * frame.camera.view);
    program.Set("uCameraPosition", frame.camera.position);
    program.Set("uFogMode", frame.fog.mode);
    program.Set("uFogColor", frame.fog.color);
    program.Set("uFogStart", frame.fog.start);
    program.Set("uFogEnd", frame.fog.end);
    program.Set("uFogDensity", frame.fog.density);
}

void GlRenderer::DrawLitMesh(const MeshItem& item) {
    lit_.Set("uModel", item.model);
    lit_.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
    lit_.Set("uColor", item.color);
    lit_.Set("uEmission", item.emission);
    lit_.Set("uUnlit", item.unlit ? 1 : 0);
    lit_.Set("uReceiveShadows", item.receiveShadows ? 1 : 0);
    lit_.Set("uUseTexture", item.texture != 0 ? 1 : 0);
    if (item.texture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        lit_.Set("uUvScale", item.uvScale);
        lit_.Set("uUvOffset", item.uvOffset);
    }
    item.mesh->Draw();
}

void GlRenderer::Draw(const FrameView& frame, const Viewport& vp) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool shadows = frame.light.shadows && shadow_map_.size() > 0;
    const Mat4 lightViewProjection = shadows ? FitShadow(frame) : Mat4(1.0f);
    if (shadows) DrawShadowPass(frame, lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (frame.camera.clear) {
        const Vec4& c = frame.camera.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_CULL_FACE);  // run-time meshes and planes are seen from both sides
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    lit_.Use();
    SetFrameUniforms(lit_, frame);
    lit_.Set("uLightDirection", glm::normalize(frame.light.direction));
    lit_.Set("uLightColor", frame.light.color);
    lit_.Set("uAmbient", frame.light.ambient);
    lit_.Set("uShadows", shadows ? 1 : 0);
    lit_.Set("uShadowStrength", frame.light.shadowStrength);
    lit_.Set("uShadowTexel", 1.0f / static_cast<float>(kShadowMapSize));
    lit_.Set("uLightViewProjection", lightViewProjection);
    lit_.Set("uTexture", 0);
    lit_.Set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_map_.depthTexture());

    // Opaque meshes; outlined ones mark the stencil so their outline stays outside them.
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    bool anyOutline = false;
    transparent_.clear();
    for (const MeshItem& item : frame.meshes) {
        if (!item.mesh) continue;
        if (item.transparent) {
            transparent_.push_back(&item);
            continue;
        }
        const bool outlined = item.outlineWidth > 0.0f;
        anyOutline = anyOutline || outlined;
        glStencilFunc(GL_ALWAYS, outlined ? 1 : 0, 0xFF);
        glStencilMask(outlined ? 0xFF : 0x00);
        DrawLitMesh(item);
    }
    glStencilMask(0x00);

    if (anyOutline) {
        outline_.Use();
        outline_.Set("uViewProjection", frame.camera.projection * frame.camera.view);
        outline_.Set("uViewportSize",
                     Vec2{static_cast<float>(vp.width), static_cast<float>(vp.height)});
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glDisable(GL_DEPTH_TEST);  // a highlight shows through what stands in front of it
        for (const MeshItem& item : frame.meshes) {
            if (!item.mesh || item.transparent || item.outlineWidth <= 0.0f) continue;
            outline_.Set("uModel", item.model);
            outline_.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
            outline_.Set("uWidthPixels", item.outlineWidth);
            outline_.Set("uColor", item.outlineColor);
            item.mesh->Draw();
        }
        glEnable(GL_DEPTH_TEST);
    }
    glDisable(GL_STENCIL_TEST);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!transparent_.empty()) {
        const Vec3 eye = frame.camera.position;
        std::stable_sort(transparent_.begin(), transparent_.end(),
                         [&](const MeshItem* a, const MeshItem* b) {
                             if (a->sortingOrder != b->sortingOrder) {
                                 return a->sortingOrder < b->sortingOrder;
                             }
                             return glm::distance(Vec3(a->model[3]), eye) >
                                    glm::distance(Vec3(b->model[3]), eye);
                         });
        lit_.Use();
        for (const MeshItem* item : transparent_) DrawLitMesh(*item);
    }

    if (!frame.batches.empty()) {
        unlit_.Use();
        SetFrameUniforms(unlit_, frame);
        unlit_.Set("uTexture", 0);
        for (const ColorBatch& batch : frame.batches) {
            unlit_.Set("uUseTexture", batch.texture != 0 ? 1 : 0);
            unlit_.Set("uSoftDot", batch.softDot ? 1 : 0);
            if (batch.texture != 0) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, batch.texture);
            }
            stream_.DrawTriangles(batch.vertices);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace app

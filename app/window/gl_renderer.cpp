#include "app/window/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/shaders.h"
#include "app/window/view_culling.h"
#include "engine/core/log.h"

namespace app {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

bool GlRenderer::Init(std::string* error) {
    if (!shadow_.Build(shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !outline_.Build(shaders::kOutlineVertex, shaders::kOutlineFragment, error) ||
        !sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) {
        return false;
    }
    // Compiling one of each kind now reports a broken source at start-up, not mid-game.
    const std::string prelude =
        shaders::Prelude(shaders::kShadowed | shaders::kWater | shaders::kUnderwater);
    const std::string below =
        shaders::Prelude(shaders::kShadowed | shaders::kWaterBelow | shaders::kUnderwater);
    GlProgram probe;
    if (!probe.Build((prelude + shaders::kLitVertex).c_str(),
                     (prelude + shaders::kLitFragment).c_str(), error) ||
        !probe.Build((below + shaders::kLitVertex).c_str(), (below + shaders::kLitFragment).c_str(),
                     error) ||
        !probe.Build((prelude + shaders::kColorVertex).c_str(),
                     (prelude + shaders::kColorFragment).c_str(), error)) {
        return false;
    }
    if (!shadow_map_.Ensure(kShadowMapSize)) {
        if (error) *error = "the shadow map's framebuffer is not supported";
        return false;
    }
    return true;
}

GlProgram* GlRenderer::Program(std::unordered_map<unsigned, std::unique_ptr<Variant>>& variants,
                               const char* vertex, const char* fragment, unsigned features) {
    auto& slot = variants[features];
    if (!slot) {
        slot = std::make_unique<Variant>();
        const std::string prelude = shaders::Prelude(features);
        std::string error;
        slot->built =
            slot->program.Build((prelude + vertex).c_str(), (prelude + fragment).c_str(), &error);
        if (!slot->built) engine::Log::Error("renderer: shader variant failed: " + error);
    }
    if (!slot->built) return nullptr;
    Use(slot->program);
    if (slot->frame != frame_number_) {
        slot->frame = frame_number_;
        SetFrameUniforms(slot->program,
                         &variants == &mesh_variants_ && !(features & shaders::kUnlit));
    }
    return &slot->program;
}

void GlRenderer::Use(GlProgram& program) {
    if (current_ == &program) return;
    program.Use();
    current_ = &program;
    ++stats_.programSwitches;
}

unsigned GlRenderer::MeshFeatures(const MeshItem& item) const {
    unsigned features = fog_feature_;
    if (item.unlit) {
        features |= shaders::kUnlit;
    } else {
        if (shadows_ && item.receiveShadows) features |= shaders::kShadowed;
        if (item.water) features |= shaders::kWater;
        if (item.waterBelow) features |= shaders::kWaterBelow;
    }
    if (item.texture != 0) features |= shaders::kTextured;
    if (item.fillBar) features |= shaders::kFillBar;
    return features;
}

GlProgram* GlRenderer::ColorProgram(const ColorBatch& batch) {
    const unsigned features = (fog_feature_ & ~unsigned{shaders::kUnderwater}) |
                              (batch.texture != 0 ? shaders::kTextured : 0u);
    return Program(color_variants_, shaders::kColorVertex, shaders::kColorFragment, features);
}

void GlRenderer::SetFrameUniforms(GlProgram& program, bool lit) {
    const FrameView& frame = *frame_;
    program.Set("uViewProjection", frame.camera.projection * frame.camera.view);
    program.Set("uCameraPosition", frame.camera.position);
    program.Set("uFogColor", frame.fog.color);
    program.Set("uFogStart", frame.fog.start);
    program.Set("uFogEnd", frame.fog.end);
    program.Set("uFogDensity", frame.fog.density);
    program.Set("uTexture", 0);
    if (!lit) return;
    program.Set("uTime", frame.time);
    program.Set("uSkyZenith", frame.sky.zenith);
    program.Set("uSkyHorizon", frame.sky.horizon);
    program.Set("uSkySea", frame.sky.sea);
    program.Set("uSurfaceHeight", frame.underwater.surfaceHeight);
    program.Set("uDeepAt", frame.underwater.deepAt);
    program.Set("uDeepLight", frame.underwater.deepLight);
    program.Set("uToLight", -glm::normalize(frame.light.direction));
    program.Set("uLightColor", frame.light.color);
    program.Set("uAmbient", frame.light.ambient);
    program.Set("uShadowStrength", frame.light.shadowStrength);
    program.Set("uLightViewProjection", light_view_projection_);
    program.Set("uShadowNormalOffset", 1.5f * shadow_texel_);
    program.Set("uShadowMap", 1);
}

// The shadow map covers what the camera sees of the ground (its corner rays meeting y = 0, or
// stopping kShadowReach out), widened towards the sun far enough to take in the shadows that
// things up to kCasterHeight tall standing outside the view cast into it. Bounds are taken in a
// light space fixed to the world and snapped to whole texels and whole steps of size, so shadow
// edges hold still while the camera follows the player.
Mat4 GlRenderer::FitShadow(const FrameView& frame) {
    constexpr float kShadowReach = 45.0f;
    constexpr float kCasterHeight = 4.0f;
    constexpr float kSizeStep = 2.0f;
    const Vec3 dir = glm::normalize(frame.light.direction);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{0.0f, 1.0f, 0.0f};
    const Mat4 lightView = glm::lookAtLH(Vec3{0.0f}, dir, up);
    const Mat4 toWorld = glm::inverse(frame.camera.projection * frame.camera.view);
    const float climb = kCasterHeight / std::max(-dir.y, 0.25f);
    Vec3 low{1e9f}, high{-1e9f};
    auto take = [&](const Vec3& world) {
        const Vec3 p = Vec3(lightView * Vec4(world, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    };
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const Vec4 n = toWorld * Vec4(x, y, -1.0f, 1.0f);
            const Vec4 f = toWorld * Vec4(x, y, 1.0f, 1.0f);
            const Vec3 nearPoint = Vec3(n) / n.w;
            const Vec3 ray = glm::normalize(Vec3(f) / f.w - nearPoint);
            float reach = kShadowReach;
            if (ray.y < -1e-4f && nearPoint.y > 0.0f) reach = std::min(reach, -nearPoint.y / ray.y);
            const Vec3 ground = nearPoint + ray * reach;
            take(nearPoint);
            take(ground);
            take(ground - dir * climb);
        }
    }
    const float width =
        std::clamp(std::ceil((high.x - low.x) / kSizeStep) * kSizeStep, 4.0f, 90.0f);
    const float height =
        std::clamp(std::ceil((high.y - low.y) / kSizeStep) * kSizeStep, 4.0f, 90.0f);
    const float size = static_cast<float>(kShadowMapSize);
    const float cx = std::round((low.x + high.x) * 0.5f / (width / size)) * (width / size);
    const float cy = std::round((low.y + high.y) * 0.5f / (height / size)) * (height / size);
    shadow_texel_ = std::max(width, height) / size;
    // Casters above the view, towards the sun, still need to land in the depth range.
    return glm::orthoLH_NO(cx - width * 0.5f, cx + width * 0.5f, cy - height * 0.5f,
                           cy + height * 0.5f, low.z - 40.0f, high.z + 1.0f) *
           lightView;
}

bool GlRenderer::Turned(const MeshItem& item, bool mirrored) {
    // A mirroring transform (a negative scale) turns the winding over, as does a flipped view.
    return (glm::determinant(glm::mat3(item.model)) < 0.0f) != mirrored;
}

void GlRenderer::SetFaceCulling(bool closed, bool turned) {
    if (!closed) {
        DisableFaceCulling();
        return;
    }
    if (!culling_) {
        glEnable(GL_CULL_FACE);
        culling_ = true;
    }
    const GLenum front = turned ? GL_CW : GL_CCW;
    if (front != front_face_) {
        glFrontFace(front);
        front_face_ = front;
    }
}

void GlRenderer::DisableFaceCulling() {
    if (!culling_) return;
    glDisable(GL_CULL_FACE);
    culling_ = false;
}

void GlRenderer::DrawShadowPass(const FrameView& frame) {
    shadow_map_.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    casters_.clear();
    for (const MeshItem& item : frame.meshes) {
        if (!item.castShadows || !item.mesh || item.transparent) continue;
        if (!MayShow(light_view_projection_ * item.model, item.bounds)) continue;
        casters_.push_back({&item, 0, 0.0f, 0, Turned(item, false)});
    }
    // Only depth is drawn, so order does not matter: the copies of a mesh go in one draw.
    std::sort(casters_.begin(), casters_.end(), [](const Queued& a, const Queued& b) {
        if (a.item->meshId != b.item->meshId) return a.item->meshId < b.item->meshId;
        return a.turned < b.turned;
    });
    models_.clear();
    for (const Queued& caster : casters_) models_.push_back(caster.item->model);
    shadow_instances_.Upload(models_);
    Use(shadow_);
    shadow_.Set("uLightViewProjection", light_view_projection_);
    for (std::size_t first = 0, end = 0; first < casters_.size(); first = end) {
        const Queued& a = casters_[first];
        end = first + 1;
        while (end < casters_.size() && casters_[end].item->mesh == a.item->mesh &&
               casters_[end].turned == a.turned) {
            ++end;
        }
        SetFaceCulling(a.item->closed, a.turned);
        a.item->mesh->DrawInstanced(shadow_instances_.id(), first, static_cast<int>(end - first));
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    DisableFaceCulling();
}

void GlRenderer::DrawSky(const FrameView& frame) {
    Use(sky_);
    sky_.Set("uClipToWorld", glm::inverse(frame.camera.projection * frame.camera.view));
    sky_.Set("uZenith", frame.sky.zenith);
    sky_.Set("uHorizon", frame.sky.horizon);
    sky_.Set("uSea", frame.sky.sea);
    sky_.Set("uToSun", -glm::normalize(frame.light.direction));
    sky_.Set("uSunColor", frame.light.color);
    glDepthMask(GL_FALSE);
    sky_triangle_.Draw();
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

bool GlRenderer::SameDraw(const Queued& a, const Queued& b) {
    const MeshItem& x = *a.item;
    const MeshItem& y = *b.item;
    return x.mesh == y.mesh && a.features == b.features && a.turned == b.turned && !x.fillBar &&
           !y.fillBar && x.texture == y.texture && x.color == y.color && x.emission == y.emission &&
           x.uvScale == y.uvScale && x.uvOffset == y.uvOffset &&
           (x.outlineWidth > 0.0f) == (y.outlineWidth > 0.0f);
}

void GlRenderer::DrawMeshes(const Queued& first, std::size_t instance, int count) {
    const MeshItem& item = *first.item;
    GlProgram* program =
        Program(mesh_variants_, shaders::kLitVertex, shaders::kLitFragment, first.features);
    if (!program) return;
    program->Set("uColor", item.color);
    program->Set("uEmission", item.emission);
    if (item.texture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        program->Set("uUvScale", item.uvScale);
        program->Set("uUvOffset", item.uvOffset);
    }
    if (item.fillBar) {
        program->Set("uFillCenter", item.fillCenter);
        program->Set("uFillAmount", item.fillAmount);
        program->Set("uFillColor", item.fillColor);
    }
    item.mesh->DrawInstanced(mesh_instances_.id(), instance, count);
    ++stats_.drawCalls;
}

void GlRenderer::Draw(const FrameView& frame, const Viewport& vp) {
    frame_ = &frame;
    ++frame_number_;
    // Whatever drew last (the interface) left its own program and face culling.
    current_ = nullptr;
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    culling_ = false;
    front_face_ = GL_CCW;
    switch (frame.fog.mode) {
        case 1:
            fog_feature_ = shaders::kFogLinear;
            break;
        case 2:
            fog_feature_ = shaders::kFogExp;
            break;
        case 3:
            fog_feature_ = shaders::kFogExp2;
            break;
        default:
            fog_feature_ = 0;
            break;
    }
    if (frame.underwater.enabled) fog_feature_ |= shaders::kUnderwater;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    shadows_ = frame.light.shadows && shadow_map_.size() > 0;
    light_view_projection_ = shadows_ ? FitShadow(frame) : Mat4(1.0f);
    // Every variant of this fog at once, the first time it is seen (the boot screen), rather
    // than a compile hitch whenever a new kind of material first comes into view. After the
    // light is fitted: the variants take its uniforms.
    if (warmed_fog_.insert(fog_feature_).second) {
        for (unsigned light : {0u, unsigned{shaders::kShadowed}, unsigned{shaders::kUnlit}}) {
            for (unsigned texture : {0u, unsigned{shaders::kTextured}}) {
                Program(mesh_variants_, shaders::kLitVertex, shaders::kLitFragment,
                        fog_feature_ | light | texture);
            }
        }
        for (unsigned light : {0u, unsigned{shaders::kShadowed}}) {
            for (unsigned water : {unsigned{shaders::kWater}, unsigned{shaders::kWaterBelow}}) {
                Program(mesh_variants_, shaders::kLitVertex, shaders::kLitFragment,
                        fog_feature_ | light | water);
            }
        }
        for (unsigned texture : {0u, unsigned{shaders::kTextured}}) {
            Program(color_variants_, shaders::kColorVertex, shaders::kColorFragment,
                    (fog_feature_ & ~unsigned{shaders::kUnderwater}) | texture);
        }
    }
    if (shadows_) DrawShadowPass(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (frame.camera.clear && !frame.camera.sky) {
        const Vec4& c = frame.camera.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        // The sky covers every pixel the opaque meshes leave, so no colour clear is needed.
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_map_.depthTexture());

    opaque_.clear();
    transparent_.clear();
    bool anyOutline = false;
    const Mat4 viewProjection = frame.camera.projection * frame.camera.view;
    const Vec3 eye = frame.camera.position;
    for (const MeshItem& item : frame.meshes) {
        if (!item.mesh) continue;
        if (!MayShow(viewProjection * item.model, item.bounds)) {
            ++stats_.culled;
            continue;
        }
        const Queued queued{&item, MeshFeatures(item), glm::distance(Vec3(item.model[3]), eye), 0,
                            Turned(item, frame.camera.mirrored)};
        (item.transparent ? transparent_ : opaque_).push_back(queued);
        anyOutline = anyOutline || (!item.transparent && item.outlineWidth > 0.0f);
    }
    // Near to far, so the depth test rejects hidden surfaces before they are shaded (what a
    // software rasterizer spends most on); within steps of a fifth or so of the distance, by
    // program and mesh, to switch seldom and draw the copies of a mesh in one go. Meshes go by
    // their ids, not their addresses, so two surfaces in one plane are drawn in the same order
    // whatever the heap looked like.
    for (Queued& queued : opaque_) {
        queued.step = static_cast<int>(4.0f * std::log2(queued.distance + 1.0f));
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const Queued& a, const Queued& b) {
        if (a.step != b.step) return a.step < b.step;
        if (a.features != b.features) return a.features < b.features;
        if (a.item->meshId != b.item->meshId) return a.item->meshId < b.item->meshId;
        return a.distance < b.distance;
    });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Queued& a, const Queued& b) {
                         if (a.item->sortingOrder != b.item->sortingOrder) {
                             return a.item->sortingOrder < b.item->sortingOrder;
                         }
                         return a.distance > b.distance;
                     });
    // One upload of every model matrix, opaque then transparent, in the order they are drawn.
    models_.clear();
    for (const Queued& queued : opaque_) models_.push_back(queued.item->model);
    for (const Queued& queued : transparent_) models_.push_back(queued.item->model);
    mesh_instances_.Upload(models_);

    // Outlined meshes mark the stencil so their outline stays outside them. The stencil test
    // slows a software rasterizer down, so it is on only in frames with an outline.
    if (anyOutline) {
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    for (std::size_t first = 0, end = 0; first < opaque_.size(); first = end) {
        const Queued& a = opaque_[first];
        end = first + 1;
        while (end < opaque_.size() && SameDraw(a, opaque_[end])) ++end;
        if (anyOutline) {
            const bool outlined = a.item->outlineWidth > 0.0f;
            glStencilFunc(GL_ALWAYS, outlined ? 1 : 0, 0xFF);
            glStencilMask(outlined ? 0xFF : 0x00);
        }
        SetFaceCulling(a.item->closed, a.turned);
        DrawMeshes(a, first, static_cast<int>(end - first));
    }
    glStencilMask(0x00);
    // Outlines and see-through meshes show both sides.
    DisableFaceCulling();
    // Before the outlines, which leave no depth behind for the sky to respect.
    if (frame.camera.sky) DrawSky(frame);

    if (anyOutline) {
        Use(outline_);
        outline_.Set("uViewProjection", frame.camera.projection * frame.camera.view);
        outline_.Set("uViewportSize",
                     Vec2{static_cast<float>(vp.width), static_cast<float>(vp.height)});
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glDisable(GL_DEPTH_TEST);  // a highlight shows through what stands in front of it
        for (const Queued& queued : opaque_) {
            const MeshItem& item = *queued.item;
            if (item.outlineWidth <= 0.0f) continue;
            outline_.Set("uModel", item.model);
            outline_.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
            outline_.Set("uWidthPixels", item.outlineWidth);
            outline_.Set("uColor", item.outlineColor);
            item.mesh->Draw();
            ++stats_.drawCalls;
        }
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // One at a time: each blends over the ones before it.
    for (std::size_t i = 0; i < transparent_.size(); ++i) {
        DrawMeshes(transparent_[i], opaque_.size() + i, 1);
    }

    for (const ColorBatch& batch : frame.batches) {
        GlProgram* program = ColorProgram(batch);
        if (!program) continue;
        program->Set("uSoftDot", batch.softDot ? 1 : 0);
        if (batch.texture != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        }
        stream_.DrawTriangles(batch.vertices);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    frame_ = nullptr;
}

}  // namespace app

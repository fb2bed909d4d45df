/*
 * Turns the engine's live scene into one FrameView per camera and hands each to the GL renderer.
 * Render first maps outlined meshes to their outlines, then for each camera binds its target, has
 * Collect refill the shared frame_, and draws it. Collect sets up the camera, sky, fog and light
 * before it gathers meshes, lines and particles, because lines and particles are built facing that
 * camera. Since frame_ is reused, a camera's draw must finish before the next Collect.
 */
#include "app/window/scene_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"

namespace app {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The shift binds tighter than the &, so this tests the mask's bit numbered by the layer: layer 3
// passes with a mask of 8.
bool OnLayers(const engine::Component& c, std::uint32_t mask) {
    return (mask >> c.gameObject().layer() & 1u) != 0;
}

Vec3 Rgb(const Color& c, float scale = 1.0f) {
    return Vec3{c.r, c.g, c.b} * scale;
}

// Turns the fog settings into the frame's mode number, where 0 means no fog. The return after the
// switch covers a value outside the enum.
int FogModeOf(const engine::RenderSettings& s) {
    if (!s.fog) return 0;
    switch (s.fogMode) {
        case engine::FogMode::kLinear:
            return 1;
        case engine::FogMode::kExponential:
            return 2;
        case engine::FogMode::kExponentialSquared:
            return 3;
    }
    return 0;
}

// Splits a quad into the triangles 0 1 2 and 0 2 3. Corners must go round the quad starting at the
// bottom left, since the texture coordinates are fixed to that order, with v = 1 along the bottom
// edge.
void PushQuad(std::vector<ColorVertex>& out, const Vec3 corners[4], const Vec4& color) {
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], kUv[i], color});
}

}  // namespace

void SceneRenderer::Render(GpuCache& cache, const Viewport& screen, float referenceScale) {
    // The caller's framebuffer need not be 0, and binding a render texture replaces it, so it is
    // remembered for the screen cameras and for the restore at the end.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    gl_.stats().Reset();
    // Rebuilt for each Render, because the keys are plain pointers to renderers that may be gone
    // by the next frame.
    outlined_.clear();
    for (const engine::Outline* outline : engine::Outline::Visible()) {
        for (const engine::MeshRenderer* r :
             outline->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            // A renderer found under two outlines takes the one that comes later in the list.
            outlined_[r] = outline;
        }
    }
    for (const engine::Camera* camera : engine::Camera::AllCameras()) {
        const bool toTexture = camera->targetTexture != nullptr;
        Viewport viewport = screen;
        if (toTexture) {
            GlRenderTarget* rt = cache.TargetFor(*camera->targetTexture);
            // A camera whose target cannot be had is skipped, rather than drawn into whatever is
            // bound.
            if (!rt) continue;
            rt->Bind();
            viewport = {0, 0, rt->width(), rt->height()};
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        }
        // Outline widths are scaled for the screen only; in a render texture one reference pixel
        // counts as one texel.
        Collect(*camera, cache, toTexture ? 1.0f : referenceScale, toTexture);
        gl_.Draw(frame_, viewport);
    }
    // The last camera may have drawn into a texture, so the caller gets its own framebuffer back.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// Fills frame_ for one camera. The view comes first: the line ribbons read its position and the
// particles its matrix.
void SceneRenderer::Collect(const engine::Camera& camera, GpuCache& cache, float referenceScale,
                            bool flipY) {
    frame_.Clear();
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    CameraView& view = frame_.camera;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    // Render textures are read with v = 0 at the top, GL writes row 0 at the bottom: draw them
    // upside down so both agree.
    if (flipY) view.projection = glm::scale(engine::Mat4(1.0f), Vec3{1, -1, 1}) * view.projection;
    // Negating y reverses the winding of triangles on screen, so the flag has to go along with the
    // flipped matrix.
    view.mirrored = flipY;
    view.position = camera.transform().position();
    view.forward = camera.transform().forward();
    view.clearColor = camera.backgroundColor.ToVec4();
    view.clear = camera.clearFlags != engine::CameraClear::kDepthOnly;
    // A render texture is a picture of something, not a view out into the world.
    view.sky = camera.clearFlags == engine::CameraClear::kSky && !camera.targetTexture;
    frame_.time = static_cast<float>(engine::Time::TimeSinceStart());
    frame_.sky = {Rgb(settings.sky.zenith), Rgb(settings.sky.horizon), Rgb(settings.sky.sea)};

    frame_.fog.mode = FogModeOf(settings);
    frame_.fog.color = Rgb(settings.fogColor);
    frame_.fog.start = settings.fogStartDistance;
    frame_.fog.end = settings.fogEndDistance;
    frame_.fog.density = settings.fogDensity;
    // Reset first, so that with the water disabled no values from an earlier camera remain.
    frame_.underwater = {};
    if (settings.underwater.enabled) {
        // Under water the fog's colour and end depend on the camera's height, so two cameras in
        // one frame can differ. Its mode, start and density stay those of the settings.
        const engine::UnderwaterLight at = settings.UnderwaterAt(view.position.y);
        frame_.fog.color = Rgb(at.fogColor);
        frame_.fog.end = at.fogEndDistance;
        frame_.underwater = {true, settings.underwater.surfaceHeight, settings.underwater.deepAt,
                             settings.underwater.deepLight};
    }
    // Normalizing a zero vector would give NaN; with no usable direction the light keeps the one
    // already in the frame.
    if (glm::length(settings.sunDirection) > 1e-6f) {
        frame_.light.direction = glm::normalize(settings.sunDirection);
    }
    // The ambient light adds to the sun, so a full sun is toned down to keep white surfaces
    // from washing out.
    frame_.light.color = Rgb(settings.sunColor, settings.sunIntensity * 0.6f);
    frame_.light.ambient = Rgb(settings.ambientLight);
    frame_.light.shadows = settings.sunShadows;

    CollectMeshes(camera.cullingMask, cache, referenceScale);
    CollectLines(camera.cullingMask);
    CollectParticles(camera.cullingMask, cache);
}

// Adds one item for each visible mesh on the camera's layers. Renderers without a mesh, or whose
// mesh has no GL copy in the cache, are left out.
void SceneRenderer::CollectMeshes(std::uint32_t mask, GpuCache& cache, float referenceScale) {
    for (const engine::MeshRenderer* r : engine::MeshRenderer::Visible()) {
        if (!r->mesh() || !OnLayers(*r, mask)) continue;
        const GlMesh* mesh = cache.MeshFor(*r->mesh());
        if (!mesh) continue;
        MeshItem item;
        item.mesh = mesh;
        item.meshId = r->mesh()->id();
        item.bounds = r->mesh()->bounds();
        item.closed = r->mesh()->closed();
        item.model = r->transform().localToWorldMatrix();
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        item.sortingOrder = r->sortingOrder;
        // A renderer without a material still draws, with the defaults of MeshItem.
        if (const engine::Material* m = r->sharedMaterial().get()) {
            item.color = m->color().ToVec4();
            // The material's shader name picks the variant. A name not listed here sets none of
            // these flags.
            item.unlit = m->shader() == "unlit";
            item.water = m->shader() == "water";
            item.waterBelow = m->shader() == "water_below";
            if (m->shader() == "fill_bar") {
                item.fillBar = true;
                item.fillCenter = m->GetFloat("center");
                item.fillAmount = m->GetFloat("colorFill");
                item.fillColor = m->GetColor("_FillColor").ToVec4();
            }
            item.transparent = m->IsTransparent();
            if (m->HasProperty("_EmissionColor"))
                item.emission = Rgb(m->GetColor("_EmissionColor"));
            if (auto texture = m->mainTexture()) {
                item.texture = cache.TextureFor(*texture);
                item.uvScale = m->mainTextureScale();
                item.uvOffset = m->mainTextureOffset();
            }
        }
        if (auto it = outlined_.find(r); it != outlined_.end()) {
            // Outline widths are given in reference pixels: a width of 4 at a scale of 0.5 becomes
            // 2 pixels on the surface.
            item.outlineWidth = it->second->width * referenceScale;
            item.outlineColor = it->second->color.ToVec4();
        }
        frame_.meshes.push_back(item);
    }
}

// Each line is a ribbon facing the camera: at every point the strip spreads across the line,
// perpendicular to the view, by that point's width.
void SceneRenderer::CollectLines(std::uint32_t mask) {
    for (const engine::LineRenderer* line : engine::LineRenderer::Visible()) {
        if (!OnLayers(*line, mask) || line->positionCount() < 2) continue;
        std::vector<Vec3> points = line->WorldPositions();
        // A loop is closed by repeating its first point, so the segment code below needs no
        // special case. The check above ensures that there is a first point.
        if (line->loop) points.push_back(points.front());
        std::vector<float> along(points.size(), 0.0f);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Running length up to each point. Width and colour are looked up by distance, not by
            // point index, so unevenly spaced points do not distort them.
            along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
        }
        // If all points coincide the length is 0; dividing by 1 instead puts every point at t = 0.
        const float total = along.back() > 0.0f ? along.back() : 1.0f;
        Vec4 tint{1.0f};
        if (const auto* m = line->sharedMaterial().get()) tint = m->color().ToVec4();
        std::vector<Vec3> left(points.size()), right(points.size());
        std::vector<Vec4> colors(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The direction at a point runs from its previous to its next neighbour, which makes
            // the strip bend evenly at corners. At the ends the point stands in for the missing
            // neighbour.
            const Vec3 next = points[std::min(i + 1, points.size() - 1)];
            const Vec3 prev = points[i > 0 ? i - 1 : 0];
            Vec3 side = glm::cross(next - prev, frame_.camera.position - points[i]);
            const float length = glm::length(side);
            // Where the line runs straight at the camera the cross product vanishes. The strip
            // then shrinks to no width there, where a division would give NaN.
            side = length > 1e-6f ? side / length : Vec3{0.0f};
            const float t = along[i] / total;
            const float half = line->WidthAt(t) * 0.5f;
            left[i] = points[i] - side * half;
            right[i] = points[i] + side * half;
            colors[i] = line->ColorAt(t).ToVec4() * tint;
        }
        ColorBatch batch;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const ColorVertex a{left[i], {0, 0}, colors[i]}, b{right[i], {1, 0}, colors[i]};
            const ColorVertex c{right[i + 1], {1, 1}, colors[i + 1]};
            const ColorVertex d{left[i + 1], {0, 1}, colors[i + 1]};
            // Two triangles per segment. Neighbouring segments share their edge points, so the
            // ribbon has no gaps at the joints.
            batch.vertices.insert(batch.vertices.end(), {a, b, c, a, c, d});
        }
        frame_.batches.push_back(std::move(batch));
    }
}

// Builds a camera-facing square for each particle, already in world space, and one batch per
// effect.
void SceneRenderer::CollectParticles(std::uint32_t mask, GpuCache& cache) {
    // The first two columns of the camera-to-world matrix are the camera's right and up axes in
    // the world.
    const engine::Mat4 camToWorld = glm::inverse(frame_.camera.view);
    const Vec3 right = Vec3(camToWorld[0]);
    const Vec3 up = Vec3(camToWorld[1]);
    for (const engine::ParticleEffect* effect : engine::ParticleEffect::Active()) {
        if (!OnLayers(*effect, mask) || effect->particleCount() == 0) continue;
        ColorBatch batch;
        Vec4 tint{1.0f};
        if (const auto* m = effect->sharedMaterial().get()) {
            tint = m->color().ToVec4();
            if (auto texture = m->mainTexture()) batch.texture = cache.TextureFor(*texture);
        }
        // Set after the texture lookup, so an effect whose texture came back as 0 is drawn as soft
        // dots too.
        batch.softDot = batch.texture == 0;
        batch.vertices.reserve(static_cast<std::size_t>(effect->particleCount()) * 6);
        for (const engine::Particle& p : effect->particles()) {
            const Vec3 c = effect->WorldPosition(p);
            const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            // Bottom left, bottom right, top right, top left: the order PushQuad needs.
            const Vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
            PushQuad(batch.vertices, corners, p.color.ToVec4() * tint);
        }
        frame_.batches.push_back(std::move(batch));
    }
}

}  // namespace app

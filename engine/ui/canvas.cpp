/*
 * Maps points between a canvas plane and the reference frame, and lists root canvases in draw
 * order. CanvasProjection does the canvas-to-screen half: its constructor gathers what it needs
 * from canvas and camera, and ToScreen then only does arithmetic, while ScreenToCanvas reads the
 * live state on each call. Roots works on the registry that OnEnable and OnDisable keep, so a
 * disabled canvas is not listed.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ActiveSet<Canvas>& Canvas::Registry() {
    static ActiveSet<Canvas> set;
    return set;
}

bool Canvas::isRootCanvas() const {
    // Only parents and components can change the answer: draw order asks every frame.
    const std::uint64_t layout = Object::LayoutVersion();
    const std::uint64_t components = GameObject::ComponentsVersion();
    if (layout == root_layout_ && components == root_components_) return root_;
    root_layout_ = layout;
    root_components_ = components;
    root_ = true;
    // The walk begins at the parent, since the canvas would otherwise find itself, and stops at
    // the first canvas met.
    for (Transform* t = transform().parent(); t && root_; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) root_ = false;
    }
    return root_;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Vec3 Canvas::CanvasToScreen(const Vec2& p) const {
    return CanvasProjection(*this).ToScreen(p);
}

CanvasProjection::CanvasProjection(const Canvas& canvas) {
    if (canvas.renderMode == CanvasMode::kScreen) {
        const RectTransform* rt = canvas.rectTransform();
        pivot_offset_ = (rt ? rt->pivot() : Vec2{0.5f}) * Vec2{kReferenceWidth, kReferenceHeight};
        return;
    }
    world_ = true;
    if (const Camera* camera = Camera::Main()) {
        has_camera_ = true;
        // A snapshot: once the camera or the canvas moves, a new projection is needed.
        camera_from_canvas_ = camera->ViewMatrix() * canvas.transform().localToWorldMatrix();
        projection_ = camera->ProjectionMatrix();
    }
}

Vec3 CanvasProjection::ToScreen(const Vec2& p) const {
    if (!world_) {
        // With a centred pivot the offset is (540, 960), so point (100, 200) is (640, 1160) from
        // the bottom-left corner and lands at (640, 760) with y down.
        const Vec2 fromCorner = p + pivot_offset_;
        return {fromCorner.x, kReferenceHeight - fromCorner.y, 0.0f};
    }
    // Without a camera the point reports a negative depth, which means behind.
    if (!has_camera_) return {0.0f, 0.0f, -1.0f};
    const Vec3 v =
        Camera::CameraSpaceToViewport(projection_, Vec3{camera_from_canvas_ * Vec4{p, 0.0f, 1.0f}});
    return {v.x * kReferenceWidth, v.y * kReferenceHeight, v.z};
}

bool Canvas::ScreenToCanvas(const Vec2& screen, Vec2& out) const {
    if (renderMode == CanvasMode::kScreen) {
        const RectTransform* rt = rectTransform();
        const Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f};
        out = Vec2{screen.x, kReferenceHeight - screen.y} -
              pivot * Vec2{kReferenceWidth, kReferenceHeight};
        return true;
    }
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vec3 normal = transform().TransformDirection(axis::kForward);
    const float denom = glm::dot(ray.direction, normal);
    // The ray runs almost along the plane; dividing by this would give a huge or infinite
    // distance.
    if (std::abs(denom) < 1e-6f) return false;
    const float t = glm::dot(transform().position() - ray.origin, normal) / denom;
    // The plane lies behind the start of the ray.
    if (t < 0.0f) return false;
    // The hit lies on the canvas plane, so its local z is about zero and can be dropped.
    out = Vec2{transform().InverseTransformPoint(ray.GetPoint(t))};
    return true;
}

namespace {

// Root canvases of every mode, or of the screen alone, in draw order.
void Roots(const std::vector<Canvas*>& canvases, bool screenOnly, std::vector<Canvas*>& out) {
    struct Root {
        Canvas* canvas;
        float distance;  // from the camera, world canvases only
    };
    static std::vector<Root> roots;  // kept between calls; nothing here calls out
    roots.clear();
    const Camera* camera = Camera::Main();
    for (Canvas* c : canvases) {
        if (screenOnly && c->renderMode != CanvasMode::kScreen) continue;
        if (!c->isRootCanvas() || !c->rectTransform()) continue;
        // Without a camera all distances stay 0, leaving world canvases of equal sortingOrder to
        // creation order.
        const bool far = camera && c->renderMode == CanvasMode::kWorld;
        roots.push_back(
            {c,
             far ? glm::length(c->transform().position() - camera->transform().position()) : 0.0f});
    }
    std::sort(roots.begin(), roots.end(), [](const Root& ra, const Root& rb) {
        const Canvas* a = ra.canvas;
        const Canvas* b = rb.canvas;
        if (a->renderMode != b->renderMode) return a->renderMode == CanvasMode::kWorld;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->renderMode == CanvasMode::kWorld && ra.distance != rb.distance) {
            return ra.distance > rb.distance;
        }
        // std::sort does not keep the order of equals, so the creation sequence settles ties;
        // otherwise overlapping canvases could swap places between calls.
        return a->creationSequence() < b->creationSequence();
    });
    out.clear();
    for (const Root& r : roots) out.push_back(r.canvas);
}

}  // namespace

void Canvas::RootsInDrawOrder(std::vector<Canvas*>& out) {
    Roots(Registry().items(), false, out);
}

void Canvas::ScreenRootsInDrawOrder(std::vector<Canvas*>& out) {
    Roots(Registry().items(), true, out);
}

Canvas* CreateCanvas(const std::string& name, CanvasMode mode, Transform* parent,
                     const Vec2& size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = mode;
    return canvas;
}

ReferenceFit ReferenceFit::ForWindow(int windowWidth, int windowHeight) {
    ReferenceFit fit;
    // Keeps the scale at 1, so ToReference does not divide by zero for a window without area.
    if (windowWidth <= 0 || windowHeight <= 0) return fit;
    const auto w = static_cast<float>(windowWidth);
    const auto h = static_cast<float>(windowHeight);
    // The smaller ratio fits both sides: a 1080 x 2400 window gives min(1, 1.25) = 1 and offset
    // (0, 240), bars above and below.
    fit.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    fit.offset = {(w - kReferenceWidth * fit.scale) * 0.5f,
                  (h - kReferenceHeight * fit.scale) * 0.5f};
    return fit;
}

}  // namespace engine

/*
 * Builds view and projection matrices from the camera's transform and lens fields, and converts
 * points between world, viewport and screen with them. World to viewport goes through the
 * matrices; the way back is worked out directly from the lens fields, without inverting the
 * projection. Both matrices are cached in mutable members, so the const getters write to the
 * object. Enabled cameras sit in one shared registry, from which Main and AllCameras choose.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

bool g_frames_drawn = true;

Mat4 CameraToWorld(const Transform& t) {
    // The transform's scale is left out, so depths in camera space stay in world units.
    return glm::translate(Mat4{1.0f}, t.position()) * glm::mat4_cast(t.rotation());
}

bool EarlierCamera(const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    // Equal depths fall back to age, which keeps the order repeatable although std::sort is not
    // stable.
    return a->creationSequence() < b->creationSequence();
}

}  // namespace

ActiveSet<Camera>& Camera::Registry() {
    // Built on first use, so it does not depend on the order in which static objects start up.
    static ActiveSet<Camera> set;
    return set;
}

float Camera::aspect() const {
    if (targetTexture) {
        return static_cast<float>(targetTexture->width()) /
               static_cast<float>(targetTexture->height());
    }
    return kReferenceWidth / kReferenceHeight;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    if (const std::uint64_t version = t.version(); version != view_version_) {
        view_ = glm::inverse(CameraToWorld(t));
        view_version_ = version;
    }
    return view_;
}

Mat4 Camera::ProjectionMatrix() const {
    const Lens lens{fieldOfView,  nearClipPlane,    farClipPlane,
                    orthographic, orthographicSize, aspect()};
    // The raw fields are compared, before any clamping. The aspect is among them, so resizing or
    // swapping the target texture also refreshes the matrix.
    if (lens == projection_lens_) return projection_;
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty or reversed: near 5 and far 2 give a far plane of
    // 5.001.
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize;
        // Half the width: size 5 at aspect 0.5625 gives 2.8125.
        const float w = h * lens.aspect;
        projection_ = glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    } else {
        // The projection divides by the tangent of half the angle, which is zero at 0 degrees and
        // unbounded at 180.
        const float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
        projection_ = glm::perspectiveLH_NO(fov, lens.aspect, nearPlane, farPlane);
    }
    projection_lens_ = lens;
    return projection_;
}

bool Camera::MayShow(const Mat4& localToWorld, const Vec3& localMin, const Vec3& localMax) const {
    const Mat4 toClip = ProjectionMatrix() * ViewMatrix() * localToWorld;
    // Per side of the view (left, right, bottom, top, near, far): the corners beyond it.
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks an end of one axis: corner 5 (binary 101) is max x,
        // min y, max z.
        const Vec4 p{corner & 1 ? localMax.x : localMin.x, corner & 2 ? localMax.y : localMin.y,
                     corner & 4 ? localMax.z : localMin.z, 1.0f};
        const Vec4 c = toClip * p;
        // Comparing with w instead of dividing by it keeps the test valid for corners behind the
        // camera, where w is negative.
        beyond[0] += c.x < -c.w;
        beyond[1] += c.x > c.w;
        beyond[2] += c.y < -c.w;
        beyond[3] += c.y > c.w;
        beyond[4] += c.z < -c.w;
        beyond[5] += c.z > c.w;
    }
    // All eight corners must be beyond the same side. Four past the left and four past the right
    // still count as visible, since the box may span the view.
    return std::none_of(std::begin(beyond), std::end(beyond), [](int n) { return n == 8; });
}

bool Camera::FramesDrawn() {
    return g_frames_drawn;
}

void Camera::SetFramesDrawn(bool drawn) {
    g_frames_drawn = drawn;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    return CameraSpaceToViewport(ProjectionMatrix(), Vec3{ViewMatrix() * Vec4{world, 1.0f}});
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * kReferenceWidth, v.y * kReferenceHeight, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    // Viewport y runs down and clip y runs up, so 0 maps to 1 and 1 to -1.
    const float ndcY = 1.0f - viewport.y * 2.0f;
    const float d = viewport.z;
    Vec3 view;
    if (orthographic) {
        // The sideways offset does not depend on the distance d.
        view = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, d};
    } else {
        // Half the view height at distance 1. With 60 degrees it is about 0.577, so at distance 10
        // the top edge is 5.77 units up.
        const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
        view = {ndcX * d * halfH * aspect(), ndcY * d * halfH, d};
    }
    return Vec3{CameraToWorld(transform()) * Vec4{view, 1.0f}};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / kReferenceWidth, screen.y / kReferenceHeight, screen.z});
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const Vec3 a = ViewportToWorldPoint({viewport, nearPlane});
    // A second point one unit deeper gives the direction in both modes: orthographic rays come out
    // parallel to forward, perspective rays fan out.
    const Vec3 b = ViewportToWorldPoint({viewport, nearPlane + 1.0f});
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay({screen.x / kReferenceWidth, screen.y / kReferenceHeight});
}

Camera* Camera::Main() {
    Camera* tagged = nullptr;
    Camera* screen = nullptr;
    for (Camera* c : Registry().items()) {
        if (c->gameObject().CompareTag("MainCamera")) {
            // A tagged camera qualifies even when it draws into a texture. Untagged ones must draw
            // to the screen, and their depth is not considered.
            if (!tagged || EarlierCamera(c, tagged)) tagged = c;
        } else if (!c->targetTexture &&
                   (!screen || c->creationSequence() < screen->creationSequence())) {
            screen = c;
        }
    }
    return tagged ? tagged : screen;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorted as a copy, because each camera remembers its slot in the registry's own list and
    // reordering that would break Remove.
    std::vector<Camera*> out = Registry().items();
    std::sort(out.begin(), out.end(), EarlierCamera);
    return out;
}

}  // namespace engine

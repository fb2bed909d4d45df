#pragma once
// Camera: how the world is seen. Screen points are in the portrait reference frame
// (1080 x 1920, origin top-left, y down), the same frame as pointer input; viewport points are
// the same frame divided by its size (0..1, origin top-left, y down). The z of a screen or
// viewport point is the distance in front of the camera along its forward axis (negative
// behind it).
//
// The view looks along the camera's +z with +y up (left-handed); ViewMatrix and
// ProjectionMatrix are what the window renderer uses, so projection here and on screen agree.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/active_set.h"
#include "engine/render/ray.h"
#include "engine/render/texture.h"

namespace engine {

// kSky: the render settings' sky (a camera drawing into a texture clears to its colour instead).
enum class CameraClear { kSolidColor, kSky, kDepthOnly };

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::kSolidColor;
    float depth = 0.0f;                            // cameras draw in increasing depth
    std::uint32_t cullingMask = ~0u;               // layers drawn
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    // Width over height: of the target texture, else of the reference frame (9:16).
    float aspect() const;

    Mat4 ViewMatrix() const;        // world -> camera (no scale)
    Mat4 ProjectionMatrix() const;  // camera -> clip, OpenGL depth range [-1, 1]

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // The viewport point of a point already in camera space, for projecting many points with
    // matrices taken once (inline: the autopilot's eye projects hundreds a frame).
    static Vec3 CameraSpaceToViewport(const Mat4& projection, const Vec3& cameraSpacePoint) {
        const Vec4 clip = projection * Vec4{cameraSpacePoint, 1.0f};
        float w = clip.w;
        if (std::abs(w) < 1e-6f) w = w < 0.0f ? -1e-6f : 1e-6f;
        const float ndcX = clip.x / w;
        const float ndcY = clip.y / w;
        return {(ndcX + 1.0f) * 0.5f, (1.0f - ndcY) * 0.5f, cameraSpacePoint.z};
    }
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // x, y in the frame; z the distance in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // From the near plane through the point, direction normalized.
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    // Whether any of a box (local bounds under a local-to-world matrix) may be in this camera's
    // view: false only when all its corners lie beyond one side of the view.
    bool MayShow(const Mat4& localToWorld, const Vec3& localMin, const Vec3& localMax) const;
    // Whether the frames are drawn at all. A headless run draws none, so work that only changes
    // what a picture shows (a surface's ripples) can be left out there. Each runner says so.
    static bool FramesDrawn();
    static void SetFramesDrawn(bool drawn);

    // The enabled camera on an object tagged "MainCamera" (lowest depth, then oldest); if no
    // camera is tagged, the oldest enabled camera drawing to the screen. nullptr if none.
    static Camera* Main();
    // Every active and enabled camera, in increasing depth, then creation order.
    static std::vector<Camera*> AllCameras();
    // The same cameras in no set order, without a copy.
    static const std::vector<Camera*>& Enabled() { return Registry().items(); }

    void OnEnable() override { Registry().Add(this); }
    void OnDisable() override { Registry().Remove(this); }

private:
    friend class ActiveSet<Camera>;
    static ActiveSet<Camera>& Registry();
    std::size_t active_slot_ = ActiveSet<Camera>::kNone;
    // The view as last worked out, and the transform's version it was worked out for: many
    // points a frame go through one view.
    mutable Mat4 view_{1.0f};
    mutable std::uint64_t view_version_ = ~0ull;
    // The projection as last worked out, and what it was worked out from (the fields above are
    // set freely, so they are compared rather than watched).
    struct Lens {
        float fieldOfView;
        float nearClipPlane;
        float farClipPlane;
        bool orthographic;
        float orthographicSize;
        float aspect;
        bool operator==(const Lens&) const = default;
    };
    mutable Mat4 projection_{1.0f};
    mutable Lens projection_lens_{-1.0f, 0.0f, 0.0f, false, 0.0f, 0.0f};
};

}  // namespace engine

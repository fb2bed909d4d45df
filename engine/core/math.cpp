/*
 * Converts between Euler degrees, quaternions and look directions, with +x right, +y up and +z
 * forward throughout. The functions keep no state.
 */
#include "engine/core/math.h"

#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat QuatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    // A quaternion product applies its rightmost factor first, so the order of these factors is
    // the rotation order and must match the YXZ extraction below.
    return glm::normalize(glm::angleAxis(r.y, axis::kUp) * glm::angleAxis(r.x, axis::kRight) *
                          glm::angleAxis(r.z, axis::kForward));
}

Vec3 EulerDegreesFromQuat(const Quat& q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    Vec3 d = glm::degrees(Vec3{pitch, yaw, roll});
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        // fmod keeps the sign, so -90 becomes 270 here. A tiny negative angle can round to 360
        // itself, which the next line folds to 0.
        if (d[i] < 0.0f) d[i] += 360.0f;
        if (d[i] >= 359.9995f) d[i] = 0.0f;
    }
    return d;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Quat{1.0f, 0.0f, 0.0f, 0.0f};
    const Vec3 f = forward / length;
    Vec3 right = glm::cross(up, f);
    float rightLength = glm::length(right);
    if (rightLength < 1e-6f) {
        // Looking straight along the up hint: any right angle will do, pick a stable one.
        right = glm::cross(std::abs(f.y) < 0.99f ? axis::kUp : axis::kForward, f);
        rightLength = glm::length(right);
    }
    // glm::normalize's own sum, with the length already at hand.
    right = right * (1.0f / rightLength);
    // Both inputs are unit length and perpendicular, so the result needs no normalizing.
    const Vec3 u = glm::cross(f, right);
    glm::mat3 m(right, u, f);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine

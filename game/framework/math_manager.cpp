/*
 * Geometry helpers for averages, thrown arcs, line-of-sight tests, pointer picking and angles. The
 * methods keep no state of their own, though some query the physics world, the pointer or the
 * interface. GetTrajectoryPoints cuts the path from GetParabolaPoints at the first obstacle, and
 * GetForceForThisPoint scales the result of GetVelocityForThisPoint. Degenerate input such as
 * coinciding points mostly yields a zero, false or empty result instead of a division by zero.
 */
#include "game/framework/math_manager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/interface_system.h"

namespace game {

float MathManager::InverseLerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 value) {
    const engine::Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Coinciding ends have no direction to measure along and would divide by zero.
    if (lengthSquared <= 0.0f) return 0.0f;
    // Projects the value onto the line and does not clamp. With a = (0,0,0) and b = (10,0,0), the
    // value (5,3,0) gives 50 / 100 = 0.5, and (15,0,0) gives 1.5.
    return glm::dot(value - a, ab) / lengthSquared;
}

engine::Vec3 MathManager::CenterOfTransform(const std::vector<engine::Transform*>& transforms) {
    std::vector<engine::Vec3> points;
    points.reserve(transforms.size());
    for (const engine::Transform* t : transforms) {
        // Null entries are left out of the divisor too, so they do not pull the centre towards the
        // origin.
        if (t) points.push_back(t->position());
    }
    return CenterOfVectors(points);
}

engine::Vec3 MathManager::CenterOfVectors(const std::vector<engine::Vec3>& points) {
    if (points.empty()) return engine::Vec3{0.0f};
    engine::Vec3 sum{0.0f};
    for (const engine::Vec3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

std::vector<engine::Vec3> MathManager::GetParabolaPoints(engine::Vec3 start, engine::Vec3 velocity,
                                                         int count, float timeStep,
                                                         engine::Vec3 gravity, float drag) {
    std::vector<engine::Vec3> points;
    if (count <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    engine::Vec3 p = start;
    engine::Vec3 v = velocity;
    for (int i = 0; i < count; ++i) {
        points.push_back(p);
        // Velocity is advanced before position, so each step moves with the new speed. From height
        // 0 with upward speed 10, gravity -10, step 0.1 and no drag, the heights are 0, 0.9, 1.7.
        v += gravity * timeStep;
        // The floor at 0 keeps strong drag from reversing the motion: drag 20 with step 0.1 would
        // give a factor of -1.
        v *= std::max(0.0f, 1.0f - drag * timeStep);
        p += v * timeStep;
    }
    return points;
}

std::vector<engine::Vec3> MathManager::GetTrajectoryPoints(engine::Vec3 start,
                                                           engine::Vec3 velocity, int count,
                                                           float timeStep, engine::Vec3 gravity,
                                                           float drag,
                                                           engine::LayerMask layerMask) {
    const std::vector<engine::Vec3> path =
        GetParabolaPoints(start, velocity, count, timeStep, gravity, drag);
    std::vector<engine::Vec3> points;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            const engine::Vec3 step = path[i] - path[i - 1];
            const float length = glm::length(step);
            engine::RaycastHit hit;
            // A segment of almost no length is not cast, since dividing by its length would give
            // no usable direction.
            if (length > 1e-6f &&
                engine::Physics::Raycast(path[i - 1], step / length, hit, length, layerMask)) {
                // The hit point replaces the segment's end and closes the path, so the result can
                // hold fewer than count points.
                points.push_back(hit.point);
                return points;
            }
        }
        points.push_back(path[i]);
    }
    return points;
}

bool MathManager::IsSomthingThere(engine::Vec3 from, engine::Vec3 to, engine::LayerMask layerMask) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-6f) return false;
    return engine::Physics::Raycast(from, d / length, length, layerMask);
}

std::optional<engine::Vec3> MathManager::GetWorldTouchPosition(const engine::Camera& camera,
                                                               float planeHeight) {
    const engine::Ray ray = camera.ScreenPointToRay(engine::Input::MousePosition());
    // A ray almost parallel to the horizontal plane has no usable crossing.
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    // Solves origin.y + distance * direction.y = planeHeight. From height 10 with direction.y -0.5
    // and plane 0, the distance is 20; a negative result means the plane lies behind the ray's
    // origin.
    const float distance = (planeHeight - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f) return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<engine::RaycastHit> MathManager::GetWorldTouchPosition(const engine::Camera& camera,
                                                                     engine::LayerMask layerMask,
                                                                     float maxDistance) {
    const engine::Ray ray = camera.ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask)) {
        return std::nullopt;
    }
    return hit;
}

bool MathManager::IsPointerOverUI() {
    return engine::Interface::IsPointerOverInterface();
}

// Gravity is a positive magnitude here, unlike the vector GetParabolaPoints takes. For a level
// target 10 away at 45 degrees with gravity 10, the denominator is 10 and the speed sqrt(1000 /
// 10) = 10, or about 7.07 both forward and up.
engine::Vec3 MathManager::GetVelocityForThisPoint(engine::Vec3 origin, engine::Vec3 target,
                                                  float angleDegrees, float gravity) {
    const engine::Vec3 flat{target.x - origin.x, 0.0f, target.z - origin.z};
    const float distance = glm::length(flat);
    const float height = target.y - origin.y;
    const float angle = glm::radians(angleDegrees);
    // distance * tan(angle) - height must be positive for the arc to pass through the target.
    const float denominator =
        2.0f * std::cos(angle) * std::cos(angle) * (distance * std::tan(angle) - height);
    // A zero vector means no throw at this angle reaches the target: at 45 degrees, one 10 away
    // and 12 higher gives 10 - 12, below zero.
    if (distance < 1e-5f || denominator <= 0.0f) return engine::Vec3{0.0f};
    const float speed = std::sqrt(gravity * distance * distance / denominator);
    const engine::Vec3 heading = flat / distance;
    return heading * (speed * std::cos(angle)) + engine::Vec3{0, speed * std::sin(angle), 0};
}

engine::Vec3 MathManager::GetForceForThisPoint(engine::Vec3 origin, engine::Vec3 target,
                                               float angleDegrees, float mass, float gravity) {
    // Mass times velocity is an impulse, to be applied once rather than over several steps.
    return GetVelocityForThisPoint(origin, target, angleDegrees, gravity) * mass;
}

engine::Vec3 MathManager::GetDirectionToPosition(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    return length < 1e-5f ? engine::Vec3{0.0f} : d / length;
}

float MathManager::WrapAngle(float angle) {
    angle = std::fmod(angle, 360.0f);
    // Angles past the half turn become negative: 270 gives -90, while 180 stays 180.
    return angle > 180.0f ? angle - 360.0f : angle;
}

float MathManager::UnwrapAngle(float angle) {
    if (angle >= 0.0f) return angle;
    // The angle is negated so that fmod works on a positive number: -450 leaves 90 and gives 270.
    // Angles of 0 or more have already returned unchanged, even those above 360.
    return 360.0f - std::fmod(-angle, 360.0f);
}

}  // namespace game

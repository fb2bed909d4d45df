/*
 * Helpers that keep no state between calls; besides their arguments they read only the physics
 * scene, the pointer and the random generator. Overloads lead into one another: distances between
 * transforms end in the vector form, a ray along a transform ends in the form with origin and
 * direction, and the random child choice ends in the choice by index. A search that may find
 * nothing returns nullptr or an empty optional, which the caller has to check.
 */
#include "game/framework/zorvik_extensions.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"

namespace game {

engine::Vec3 ZorvikExtensions::KVE_ModifyThisVector(engine::Vec3 value, float x, float y, float z) {
    return value + engine::Vec3{x, y, z};
}

engine::Vec3 ZorvikExtensions::KVE_ModifyThisVector(engine::Vec3 value, engine::Vec3 delta) {
    return value + delta;
}

// Only the local values are reset, so the parent's position, rotation and scale still apply.
void ZorvikExtensions::KVE_Reset(engine::Transform& transform) {
    transform.SetLocalPosition(engine::Vec3{0.0f});
    transform.SetLocalEulerAngles(engine::Vec3{0.0f});
    transform.SetLocalScale(engine::Vec3{1.0f});
}

void ZorvikExtensions::KVE_DestroyAllChild(engine::Transform& transform, bool imidiatly) {
    // A copy: destroying at once changes the child list.
    const engine::PooledVector<engine::Transform*> children = transform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (imidiatly) {
            engine::DestroyImmediate(&(*it)->gameObject());
        } else {
            engine::Destroy(&(*it)->gameObject());
        }
    }
}

engine::Transform* ZorvikExtensions::KVE_ActiveChild(engine::Transform& transform) {
    // Without children there is no valid index to draw, so this check comes before the random
    // call.
    if (transform.childCount() == 0) return nullptr;
    return KVE_ActiveChild(transform, engine::Random::Range(0, transform.childCount()));
}

// Every child is switched in one pass. With three children, index 1 leaves the second active,
// while index 5 or -1 switches all three off and returns nullptr.
engine::Transform* ZorvikExtensions::KVE_ActiveChild(engine::Transform& transform, int childIndex) {
    engine::Transform* chosen = nullptr;
    for (int i = 0; i < transform.childCount(); ++i) {
        engine::Transform* child = transform.GetChild(i);
        child->gameObject().SetActive(i == childIndex);
        if (i == childIndex) chosen = child;
    }
    return chosen;
}

void ZorvikExtensions::KVE_ActiveChild(engine::Transform& transfrom,
                                       const engine::GameObject* child) {
    // Compared by address, so a null `child`, or an object that is not a direct child, leaves all
    // of them inactive.
    for (engine::Transform* c : transfrom.children())
        c->gameObject().SetActive(&c->gameObject() == child);
}

void ZorvikExtensions::KVE_ActiveChild(engine::Transform& transfrom, const std::string& name) {
    // Children that share the name all become active; if none bears it, all end inactive.
    for (engine::Transform* c : transfrom.children())
        c->gameObject().SetActive(c->gameObject().name() == name);
}

engine::Transform* ZorvikExtensions::KVE_GetClosestTransform(
    const engine::Transform& t, const std::vector<engine::Transform*>& list) {
    engine::Transform* closest = nullptr;
    float best = 0.0f;
    const engine::Vec3 from = t.position();
    for (engine::Transform* candidate : list) {
        // Null entries are skipped, so a list of nothing but nulls also returns nullptr. If `t`
        // itself is in the list, its distance is 0 and no other element can beat it.
        if (!candidate) continue;
        const float d = glm::distance(from, candidate->position());
        // The first usable candidate is taken whatever the starting value of `best`. After that
        // the strict comparison keeps the earlier of two equally near ones.
        if (!closest || d < best) {
            closest = candidate;
            best = d;
        }
    }
    return closest;
}

// For (1, 5, 2) and (4, 1, 2), ALL gives 5, X gives 3, Y gives 4 and Z gives 0.
float ZorvikExtensions::KVE_DistanceFrom(engine::Vec3 a, engine::Vec3 b, KV_Axis axis) {
    switch (axis) {
        case KV_Axis::ALL:
            return glm::distance(a, b);
        case KV_Axis::X:
            return std::abs(a.x - b.x);
        case KV_Axis::Y:
            return std::abs(a.y - b.y);
        case KV_Axis::Z:
            return std::abs(a.z - b.z);
    }
    // Reached only by a value outside the enumerators; it is measured like ALL.
    return glm::distance(a, b);
}

float ZorvikExtensions::KVE_DistanceFrom(const engine::Transform& t, const engine::Transform& other,
                                         KV_Axis axis) {
    return KVE_DistanceFrom(t.position(), other.position(), axis);
}

float ZorvikExtensions::KVE_DistanceFrom(const engine::Transform& t, engine::Vec3 point,
                                         KV_Axis axis) {
    return KVE_DistanceFrom(t.position(), point, axis);
}

engine::Vec3 ZorvikExtensions::KVE_ClampVector(engine::Vec3 value, engine::Vec3 min,
                                               engine::Vec3 max) {
    // Works on each component separately; no component of `min` may exceed that of `max`.
    return glm::clamp(value, min, max);
}

bool ZorvikExtensions::KVE_IsInLayerMask(int layer, unsigned int layerMask) {
    return engine::LayerInMask(layer, layerMask);
}

bool ZorvikExtensions::KVE_IsGrounded(const engine::Transform& transform, engine::Vec3 offset,
                                      float threshold, engine::LayerMask layerMask) {
    // The offset is added in world axes and does not turn with the transform. The threshold counts
    // from the raised start: with an offset of 0.5 up and a threshold of 0.6, the ray ends 0.1
    // below the position.
    return engine::Physics::Raycast(transform.position() + offset, -engine::axis::kUp, threshold,
                                    layerMask);
}

std::optional<engine::Vec3> ZorvikExtensions::KVE_GetRaycastHitPoint(engine::Vec3 origin,
                                                                     engine::Vec3 direction,
                                                                     float maxDistance,
                                                                     engine::LayerMask layerMask) {
    const float length = glm::length(direction);
    engine::RaycastHit hit;
    // The length test comes first so that a zero direction is never divided by its length.
    // Normalising keeps maxDistance a true distance however long the given direction is.
    if (length < 1e-6f ||
        !engine::Physics::Raycast(origin, direction / length, hit, maxDistance, layerMask)) {
        return std::nullopt;
    }
    return hit.point;
}

std::optional<engine::Vec3> ZorvikExtensions::KVE_GetRaycastHitPoint(
    const engine::Transform& transform, float maxDistance, engine::LayerMask layerMask) {
    return KVE_GetRaycastHitPoint(transform.position(), transform.forward(), maxDistance,
                                  layerMask);
}

std::optional<engine::RaycastHit> ZorvikExtensions::KVE_GetRaycastFromScreenTouch(
    const engine::Camera& camera, float maxDistance, engine::LayerMask layerMask) {
    const engine::Ray ray = camera.ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask)) {
        return std::nullopt;
    }
    return hit;
}

engine::Vec2 ZorvikExtensions::KVE_GetRandomDirection2D() {
    const engine::Vec2 v{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    const float length = glm::length(v);
    // Dividing by a length near zero would give huge or undefined components. Callers get a unit
    // vector or exactly zero and must cope with both.
    return length <= 1e-5f ? engine::Vec2{0.0f} : v / length;
}

engine::Vec3 ZorvikExtensions::KVE_GetRandomDirection3D() {
    const engine::Vec3 v{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                         engine::Random::Range(-1.0f, 1.0f)};
    const float length = glm::length(v);
    return length <= 1e-5f ? engine::Vec3{0.0f} : v / length;
}

engine::Color ZorvikExtensions::KVE_GetRandomColor() {
    return engine::Random::ColorHSV();
}

bool ZorvikExtensions::KVE_IsOffScreen(const engine::Transform& transform,
                                       const engine::Camera& camera, engine::Vec2 viewOffset) {
    const engine::Vec3 v = camera.WorldToViewportPoint(transform.position());
    // The depth test is needed because a point behind the camera can still project to x and y
    // within 0 to 1. With a viewOffset.x of 0.1, x may run from -0.1 to 1.1.
    const bool inside = v.x >= -viewOffset.x && v.x <= 1.0f + viewOffset.x &&
                        v.y >= -viewOffset.y && v.y <= 1.0f + viewOffset.y && v.z > 0.0f;
    return !inside;
}

engine::Vec3 ZorvikExtensions::KVE_OffScreenIndicatorPoint(const engine::Transform& transform,
                                                           const engine::Camera& camera,
                                                           engine::Vec2 iconOffset) {
    engine::Vec3 p = camera.WorldToScreenPoint(transform.position());
    const int width = static_cast<int>(engine::kReferenceWidth);
    const int height = static_cast<int>(engine::kReferenceHeight);
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(width));
    p.y = std::clamp(p.y, 0.0f, static_cast<float>(height));
    // The side of the centre decides the direction of the move. With an iconOffset.x of 50, a
    // point at x -200 is clamped to 0 and ends at 50, and one beyond the right edge ends 50 short
    // of it. Points already on the screen are moved as well, and z is left as the camera gave it.
    p.x += p.x > static_cast<float>(width / 2) ? -iconOffset.x : iconOffset.x;
    p.y += p.y > static_cast<float>(height / 2) ? -iconOffset.y : iconOffset.y;
    return p;
}

void ZorvikExtensions::KVE_Rotate_ClockWise_Up(engine::Transform& transform) {
    // Multiplying from the left turns about the world's vertical axis, not the transform's own, so
    // a tilted object keeps its tilt.
    transform.SetRotation(glm::angleAxis(glm::radians(90.0f), engine::axis::kUp) *
                          transform.rotation());
}

// Returns the suffix alone; the number is for the caller to write.
std::string ZorvikExtensions::Placement(int value) {
    switch (value) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

}  // namespace game

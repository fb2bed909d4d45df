#pragma once
// ZorvikExtensions: small helpers on transforms, vectors and children, and the English ordinal
// suffix.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/framework/framework_enums.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

struct ZorvikExtensions {
    static engine::Vec3 KVE_ModifyThisVector(engine::Vec3 value, float x, float y, float z);
    static engine::Vec3 KVE_ModifyThisVector(engine::Vec3 value, engine::Vec3 delta);
    // Local position and angles zero, local scale one.
    static void KVE_Reset(engine::Transform& transform);
    // Last child first; at once when imidiatly, else at the end of the frame.
    static void KVE_DestroyAllChild(engine::Transform& transform, bool imidiatly);
    // A random child active and every other inactive; nullptr (and no change) without children.
    static engine::Transform* KVE_ActiveChild(engine::Transform& transform);
    // Only the child at the index active; nullptr when out of range (then all end inactive).
    static engine::Transform* KVE_ActiveChild(engine::Transform& transform, int childIndex);
    // Only the child that is `child` (or that bears `name`) active.
    static void KVE_ActiveChild(engine::Transform& transfrom, const engine::GameObject* child);
    static void KVE_ActiveChild(engine::Transform& transfrom, const std::string& name);
    // The nearest element; ties keep list order; nullptr for an empty list.
    static engine::Transform* KVE_GetClosestTransform(const engine::Transform& t,
                                                      const std::vector<engine::Transform*>& list);
    // Straight-line distance for ALL, else the absolute difference of that coordinate.
    static float KVE_DistanceFrom(const engine::Transform& t, const engine::Transform& other,
                                  KV_Axis axis = KV_Axis::ALL);
    static float KVE_DistanceFrom(const engine::Transform& t, engine::Vec3 point,
                                  KV_Axis axis = KV_Axis::ALL);
    static float KVE_DistanceFrom(engine::Vec3 a, engine::Vec3 b, KV_Axis axis = KV_Axis::ALL);
    static engine::Vec3 KVE_ClampVector(engine::Vec3 value, engine::Vec3 min, engine::Vec3 max);
    static bool KVE_IsInLayerMask(int layer, unsigned int layerMask);
    // A ray straight down from the position plus `offset` meets the mask within `threshold`.
    static bool KVE_IsGrounded(const engine::Transform& transform, engine::Vec3 offset,
                               float threshold, engine::LayerMask layerMask);
    // Where a ray first meets the mask: from a point along a direction, or along a transform's
    // forward axis.
    static std::optional<engine::Vec3> KVE_GetRaycastHitPoint(engine::Vec3 origin,
                                                              engine::Vec3 direction,
                                                              float maxDistance,
                                                              engine::LayerMask layerMask);
    static std::optional<engine::Vec3> KVE_GetRaycastHitPoint(const engine::Transform& transform,
                                                              float maxDistance,
                                                              engine::LayerMask layerMask);
    // What the pointer's ray through the camera first meets.
    static std::optional<engine::RaycastHit> KVE_GetRaycastFromScreenTouch(
        const engine::Camera& camera, float maxDistance, engine::LayerMask layerMask);
    // Components drawn from -1 to 1 and normalised; zero when the length is 1e-5 or less.
    static engine::Vec2 KVE_GetRandomDirection2D();
    static engine::Vec3 KVE_GetRandomDirection3D();
    static engine::Color KVE_GetRandomColor();
    // True unless the position lies in front of the camera with its viewport x within
    // -viewOffset.x .. 1 + viewOffset.x and y within -viewOffset.y .. 1 + viewOffset.y.
    static bool KVE_IsOffScreen(const engine::Transform& transform, const engine::Camera& camera,
                                engine::Vec2 viewOffset);
    // The screen position clamped to the screen, then moved `iconOffset` inward.
    static engine::Vec3 KVE_OffScreenIndicatorPoint(const engine::Transform& transform,
                                                    const engine::Camera& camera,
                                                    engine::Vec2 iconOffset);
    // Adds 90 degrees about the vertical axis.
    static void KVE_Rotate_ClockWise_Up(engine::Transform& transform);

    // "st", "nd", "rd" for 1, 2, 3 and "th" for every other value.
    static std::string Placement(int value);
};

}  // namespace game

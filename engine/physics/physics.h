#pragma once
// Physics: the queries and settings of the physics world, for game code.
//
//   RaycastHit hit;
//   if (Physics::Raycast(eye, forward, hit, 20.0f, LayerBit(kLayerGround))) Land(hit.point);
//
// Queries see every enabled collider in its current pose, triggers included unless
// `queryTriggers` is false. A layer mask selects colliders by their object's layer.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// A set of layers: layer n is bit (1 << n).
using LayerMask = std::uint32_t;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}
constexpr bool LayerInMask(int layer, LayerMask mask) {
    return (LayerBit(layer) & mask) != 0;
}
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Vec3 point{0.0f};       // where the ray (or the swept sphere) touched the collider
    Vec3 normal{0.0f};      // surface normal there, world space, unit length
    float distance = 0.0f;  // along the cast direction from the origin (the sphere's centre)
    Collider* collider = nullptr;
    // On a MeshCollider: the triangle hit and the mesh's texture coordinate there; -1 and
    // (0, 0) on other shapes.
    int triangleIndex = -1;
    Vec2 textureCoord{0.0f};
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast": what casts hit unless told otherwise.
    static constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~LayerBit(kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Casts longer than this are cut to it (single precision keeps centimetres up to here).
    static constexpr float kMaxCastDistance = 1000.0f;

    // Nearest collider along the ray; false (hit untouched) when nothing is within maxDistance.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                        bool queryTriggers = true);
    // Whether anything is along the ray.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers, bool queryTriggers = true);
    // Nearest collider touched by a sphere swept from origin along direction. Colliders the
    // sphere already overlaps at its start are not reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity,
                           LayerMask layerMask = kDefaultRaycastLayers, bool queryTriggers = true);
    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask layerMask = kAllLayers,
                                                bool queryTriggers = true);

    // World gravity, (0, -9.81, 0) by default.
    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);

    // The layer collision matrix: colliders on two ignored layers neither collide nor make
    // trigger contacts. Symmetric; every pair collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine

#pragma once
// MathManager: ballistic and averaging helpers on the locator, for content and tools.
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class MathManager : public engine::Behaviour {
public:
    // Where `value` lies along a to b: 0 at a, 1 at b (projected onto the line).
    static float InverseLerp(engine::Vec3 a, engine::Vec3 b, engine::Vec3 value);
    // The mean position; the origin for an empty list.
    static engine::Vec3 CenterOfTransform(const std::vector<engine::Transform*>& transforms);
    static engine::Vec3 CenterOfVectors(const std::vector<engine::Vec3>& points);
    // `count` samples of a projectile from `start` with `velocity`, every `timeStep` seconds,
    // under `gravity` and a linear `drag` (per second).
    static std::vector<engine::Vec3> GetParabolaPoints(engine::Vec3 start, engine::Vec3 velocity,
                                                       int count, float timeStep,
                                                       engine::Vec3 gravity = {0, -9.81f, 0},
                                                       float drag = 0.0f);
    // The same samples up to the first collider between two of them, which ends the list with
    // the point it was touched at.
    static std::vector<engine::Vec3> GetTrajectoryPoints(
        engine::Vec3 start, engine::Vec3 velocity, int count, float timeStep,
        engine::Vec3 gravity = {0, -9.81f, 0}, float drag = 0.0f,
        engine::LayerMask layerMask = engine::Physics::kDefaultRaycastLayers);
    // Whether a collider lies on the straight line between the two points.
    static bool IsSomthingThere(
        engine::Vec3 from, engine::Vec3 to,
        engine::LayerMask layerMask = engine::Physics::kDefaultRaycastLayers);
    // The launch velocity that reaches `target` from `origin` when thrown at `angleDegrees`
    // above the horizontal; zero when no such throw exists.
    static engine::Vec3 GetVelocityForThisPoint(engine::Vec3 origin, engine::Vec3 target,
                                                float angleDegrees, float gravity = 9.81f);
    // The impulse that gives a body of `mass` that velocity.
    static engine::Vec3 GetForceForThisPoint(engine::Vec3 origin, engine::Vec3 target,
                                             float angleDegrees, float mass, float gravity = 9.81f);
    // The unit direction from `from` to `to`; zero when they coincide.
    static engine::Vec3 GetDirectionToPosition(engine::Vec3 from, engine::Vec3 to);
    // Where the pointer's ray through the camera meets the horizontal plane at `planeHeight`;
    // nothing when it runs parallel to it or away from it.
    static std::optional<engine::Vec3> GetWorldTouchPosition(const engine::Camera& camera,
                                                             float planeHeight);
    // Where it first touches a collider of the mask.
    static std::optional<engine::RaycastHit> GetWorldTouchPosition(const engine::Camera& camera,
                                                                   engine::LayerMask layerMask,
                                                                   float maxDistance = 500.0f);
    // Whether the pointer is over an interface element.
    static bool IsPointerOverUI();
    // The remainder modulo 360, less 360 when above 180 (270 gives -90).
    static float WrapAngle(float angle);
    // A negative angle becomes 360 minus its magnitude modulo 360 (-90 gives 270).
    static float UnwrapAngle(float angle);
};

}  // namespace game

#pragma once
// PhysicsWorld: the Bullet dynamics world, plugged into the frame as an engine system.
//
// Each fixed step: kinematic bodies, static colliders and hand-moved dynamic bodies are taken
// from their transforms, the world is stepped, dynamic bodies write their pose back, and
// trigger contacts are compared with the previous step's: ended ones get OnTriggerExit, new
// ones OnTriggerEnter, lasting ones OnTriggerStay (exits, then enters, then stays; each group
// in creation order of the colliders). A collider that is disabled, deactivated or destroyed
// ends its contacts at once: OnTriggerExit goes to whichever side is still active.
//
// Colliders and bodies register themselves while they are active; game code uses the
// components and the Physics queries, not this class.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr const char* kName = "Physics";

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The engine's physics world; nullptr when none exists.
    static PhysicsWorld* Active();

    const char* Name() const override { return kName; }
    void FixedStep(float fixedDelta) override;
    void Shutdown() override;

    // Queries (see Physics).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                 LayerMask layerMask, bool queryTriggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                    float maxDistance, LayerMask layerMask, bool queryTriggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                         bool queryTriggers);

    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Takes the poses of static and kinematic colliders from their transforms now; the fixed
    // step and every query do it first.
    void SyncTransforms();

    // Every collider in the world, in creation order.
    std::vector<Collider*> Colliders() const;
    // Trigger contacts now in effect.
    std::size_t TriggerContactCount() const;

    // --- Called by the components. ---
    void AddCollider(Collider& collider);
    // `notify`: send OnTriggerExit for the contacts it ends (not from a destructor, where the
    // collider is already half gone).
    void RemoveCollider(Collider& collider, bool notify = true);
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    // Applies the body's settings (gravity, drag, constraints, velocities) to Bullet.
    void ApplyBodySettings(Rigidbody& body);
    // Works out a kinematic body's velocities from its last step's move, before they are read.
    void SettleVelocities(const Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

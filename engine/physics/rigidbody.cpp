/*
 * Keeps each setting in a field and mirrors it to a Bullet body whenever the physics world holds
 * an entry for this component. Setters store first, then hand over: a new mass or kinematic state
 * rebuilds the body, while gravity, constraints and drag go through ApplyBodySettings. Velocities
 * are read from the live body and copied back to the fields before it is removed. Forces and
 * torques act on the live body alone.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/physics_detail.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToVec3;

namespace {
// The Bullet body while this component is in a world and simulated, else nullptr.
btRigidBody* Live(const physics_detail::BodyEntry* entry) {
    // An entry may be present while its body is still null, so both are tested.
    return entry ? entry->body.get() : nullptr;
}

// The same, with a kinematic body's velocities worked out from its last move.
btRigidBody* Moved(const Rigidbody& rb, const physics_detail::BodyEntry* entry) {
    btRigidBody* b = Live(entry);
    // A live body implies an active world, so the pointer is used unchecked here.
    if (b && rb.isKinematic()) PhysicsWorld::Active()->SettleVelocities(rb);
    return b;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (entry_) {
        // The world can be gone before its components are, so it is looked up again and may be
        // null.
        if (PhysicsWorld* world = PhysicsWorld::Active()) world->RemoveBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats a mass of 0 as a static body, so SetMass(0) stores 0.001 and the body stays
    // movable.
    mass_ = std::max(mass, 0.001f);
    if (entry_) PhysicsWorld::Active()->RebuildBody(*this);
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = Moved(*this, entry_)) return ToVec3(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    // Stored before the early return, so a velocity set while no body exists is still what
    // velocity() reports.
    velocity_ = velocity;
    btRigidBody* b = Live(entry_);
    if (!b || is_kinematic_) return;
    // setLinearVelocity does not apply the linear factor itself. With a factor of (1, 0, 1), a
    // velocity of (2, 3, 4) becomes (2, 0, 4).
    b->setLinearVelocity(ToBt(velocity) * b->getLinearFactor());
    b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Moved(*this, entry_)) return ToVec3(b->getAngularVelocity());
    return angular_velocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    angular_velocity_ = angularVelocity;
    btRigidBody* b = Live(entry_);
    if (!b || is_kinematic_) return;
    b->setAngularVelocity(ToBt(angularVelocity) * b->getAngularFactor());
    b->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (is_kinematic_ == kinematic) return;
    // Both velocities must be read before the flag flips, because the getters settle a body's
    // velocities only while it counts as kinematic.
    velocity_ = velocity();
    angular_velocity_ = angularVelocity();
    is_kinematic_ = kinematic;
    if (entry_) PhysicsWorld::Active()->RebuildBody(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    use_gravity_ = use;
    if (entry_) PhysicsWorld::Active()->ApplyBodySettings(*this);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    constraints_ = constraints;
    if (entry_) PhysicsWorld::Active()->ApplyBodySettings(*this);
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would make the velocity grow, so -0.5 is stored as 0.
    drag_ = std::max(drag, 0.0f);
    if (entry_) PhysicsWorld::Active()->ApplyBodySettings(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angular_drag_ = std::max(drag, 0.0f);
    if (entry_) PhysicsWorld::Active()->ApplyBodySettings(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* b = Live(entry_);
    // Without a live dynamic body the push is dropped, not saved for later.
    if (!b || is_kinematic_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::kForce:
            b->applyCentralForce(f);
            break;
        case ForceMode::kAcceleration:
            // Bullet divides a force by the mass, which cancels this factor: mass 2 and
            // acceleration 3 give force 6, and 6 / 2 is 3 again.
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::kImpulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::kVelocityChange:
            // The force and impulse calls apply the linear factor themselves; a velocity written
            // directly needs it here.
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* b = Live(entry_);
    if (!b || is_kinematic_) return;
    const btVector3 t = ToBt(torque);
    // Accelerations and velocity changes go through the inertia so the body turns by the
    // given amount whatever its mass.
    const btMatrix3x3& invInertia = b->getInvInertiaTensorWorld();
    // A zero determinant means the tensor has no inverse, so the identity stands in and the torque
    // passes through unscaled.
    const btMatrix3x3 inertia =
        invInertia.determinant() != 0 ? invInertia.inverse() : btMatrix3x3::getIdentity();
    switch (mode) {
        case ForceMode::kForce:
            b->applyTorque(t);
            break;
        case ForceMode::kAcceleration:
            // Bullet multiplies the torque by the inverse inertia, undoing this product and
            // leaving t as the angular acceleration.
            b->applyTorque(inertia * t);
            break;
        case ForceMode::kImpulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::kVelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Live(entry_);
    // A body that Bullet has only marked as wanting to deactivate still counts as awake.
    return b && !is_kinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Live(entry_)) b->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Active()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!entry_) return;
    // These reads need the Bullet body, so they come before RemoveBody.
    velocity_ = velocity();
    angular_velocity_ = angularVelocity();
    if (PhysicsWorld* world = PhysicsWorld::Active()) world->RemoveBody(*this);
}

}  // namespace engine

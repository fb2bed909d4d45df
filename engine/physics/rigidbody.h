#pragma once
// Rigidbody: makes an object a body of the physics world. Its shape is made of the
// non-trigger colliders on its object and on descendants that have no Rigidbody of their own.
//
// A dynamic body is moved by the simulation and drives its transform after each fixed step;
// moving its transform by hand teleports it. A kinematic body follows its transform (and
// pushes dynamic bodies out of its way) but is not moved by forces or contacts.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyEntry;
}

// How AddForce and AddTorque apply their vector.
enum class ForceMode {
    kForce,           // newtons, over the next fixed step (mass matters)
    kAcceleration,    // metres per second squared, over the next fixed step (mass ignored)
    kImpulse,         // newton seconds, at once (mass matters)
    kVelocityChange,  // metres per second, at once (mass ignored)
};

// Axes a body may not move or turn along (world axes), combined as bits.
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // Kilograms; values below 0.001 are raised to it.
    float mass() const { return mass_; }
    void SetMass(float mass);

    // World-space linear velocity in metres per second. Setting it wakes the body; a
    // kinematic body ignores it (its velocity comes from how its transform moves).
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);

    // World-space angular velocity in radians per second.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);

    bool isKinematic() const { return is_kinematic_; }
    void SetIsKinematic(bool kinematic);

    bool useGravity() const { return use_gravity_; }
    void SetUseGravity(bool use);

    // RigidbodyConstraints bits.
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);

    // Velocity decays by e^(-drag * seconds); 0 keeps it.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angular_drag_; }
    void SetAngularDrag(float drag);

    // Pushes the body at its centre; forces act over the next fixed step, impulses at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::kForce);
    // Turns the body about its centre, in the same modes as AddForce.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::kForce);

    // A body at rest for a while sleeps until something touches or pushes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::BodyEntry* entry_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    Vec3 velocity_{0.0f};  // kept while the body is not in a world
    Vec3 angular_velocity_{0.0f};
    std::uint32_t constraints_ = kFreezeNone;
    bool is_kinematic_ = false;
    bool use_gravity_ = true;
};

}  // namespace engine

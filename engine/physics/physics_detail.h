#pragma once
// What the physics world keeps for each collider and body: shared by the physics sources
// only, so the rest of the engine never sees Bullet's headers.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {

struct BodyEntry;

// The user pointer of every Bullet object we add; read by the pair filter and the queries.
struct ObjectInfo {
    Collider* collider = nullptr;  // set for a collider that is its own Bullet object
    BodyEntry* body = nullptr;     // the body the object belongs to (its shape or a trigger on it)
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;  // moved by the simulation
    bool collides = true;  // false for a body without a solid collider
    bool convex = false;   // every part of its shape is convex, so its trigger contacts are ours
    // Whether a behaviour hears its trigger contacts, as last worked out (see Heard).
    bool heard = false;
    std::uint64_t heardAt = 0;  // TriggerListenersAdded() then; 0: never worked out
};

struct ColliderEntry {
    Collider* collider = nullptr;
    BodyEntry* body = nullptr;  // the Rigidbody it is attached to, if any
    std::unique_ptr<btCollisionShape> shape;
    // Its own Bullet object: static colliders and triggers. Solid colliders of a body are
    // children of the body's compound shape instead.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    btTransform childLocal = btTransform::getIdentity();  // pose in the body, for children
    std::uint64_t version = ~0ull;                        // transform version last taken
    Vec3 scale{1.0f};                                     // world scale the shape was built for
    // Whether a behaviour on the collider's object or on its body's hears trigger stays, as
    // last worked out (see HearsStays).
    bool staysHeard = false;
    std::uint64_t staysHeardAt = 0;  // TriggerListenersAdded() then; 0: never worked out
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // stands in while it has no solid collider
    std::unique_ptr<btRigidBody> body;
    ObjectInfo info;
    std::vector<ColliderEntry*> solids;  // in the compound's child order
    std::uint64_t version = ~0ull;
    bool wasActive = true;  // awake at the last write-back
};

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat ToQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(glm::normalize(t.rotation())), ToBt(t.position()));
}

inline ObjectInfo* InfoOf(const btCollisionObject* object) {
    return static_cast<ObjectInfo*>(object->getUserPointer());
}

}  // namespace physics_detail
}  // namespace engine

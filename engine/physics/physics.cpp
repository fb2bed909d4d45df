/*
 * Forwards static physics calls to the active PhysicsWorld, looked up anew on each call, so no
 * state is kept here. Without a world, queries find nothing and settings are dropped rather than
 * saved for a later one. The world's casts and overlaps take in moved transforms first, so they
 * need no step in between.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Active();
    return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask layerMask, bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Active();
    // The null hit makes the world skip filling in point, normal and texture coordinate.
    return world &&
           world->Raycast(origin, direction, nullptr, maxDistance, layerMask, queryTriggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Active();
    return world && world->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask,
                                      queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Active();
    if (!world) return {};
    return world->OverlapSphere(center, radius, layerMask, queryTriggers);
}

Vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Active();
    // The fallback matches the gravity a new world starts with; keep the two equal.
    return world ? world->gravity() : Vec3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Active()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix stores which layers collide, hence the negation. A real change reinserts every
    // object in the broad phase, so it costs more as the world grows.
    if (PhysicsWorld* world = PhysicsWorld::Active())
        world->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Active();
    // A layer outside 0 to 31 never collides, so 40 reads as ignored here while a world exists.
    return world && !world->LayersCollide(layerA, layerB);
}

}  // namespace engine

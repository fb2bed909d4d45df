#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref_list.h"
#include "engine/core/scratch.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/collider.h"
#include "engine/physics/convex_meeting.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::BodyEntry;
using physics_detail::ColliderEntry;
using physics_detail::InfoOf;
using physics_detail::ObjectInfo;
using physics_detail::PoseOf;
using physics_detail::ToBt;
using physics_detail::ToQuat;
using physics_detail::ToVec3;

namespace {

PhysicsWorld* g_active = nullptr;

// Set before main, ahead of any Bullet object, so every block Bullet frees came from the pool.
[[maybe_unused]] const bool g_bullet_memory_pooled = [] {
    btAlignedAllocSetCustom(TakeBulletBlock, GiveBulletBlock);
    return true;
}();

constexpr btScalar kBroadphaseMargin = 0.3f;

bool SameScale(const Vec3& a, const Vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-4f)));
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(ToBt(glm::normalize(t.rotation())), ToBt(t.TransformPoint(c.center())));
}

// Row i holds bit j when layers i and j collide.
using LayerMatrix = std::array<std::uint32_t, 32>;

bool Collide(const LayerMatrix& m, int a, int b) {
    return (m[a & 31] >> (b & 31)) & 1u;
}

// Which pairs of Bullet objects reach the narrow phase: layers the matrix lets meet, never
// two parts of one body, solid pairs only when one side is simulated, trigger pairs only when
// one side has a body (so thousands of static zones never test each other).
bool PairWanted(const ObjectInfo& a, const ObjectInfo& b, const LayerMatrix& matrix) {
    if (!a.collides || !b.collides) return false;
    if (a.body && a.body == b.body) return false;
    if (!Collide(matrix, a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

struct PairFilter final : btOverlapFilterCallback {
    const LayerMatrix* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectInfo* a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo* b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && PairWanted(*a, *b, *matrix);
    }
};

// Whether a component of `go` overrides one of `hooks`.
bool Hears(const GameObject& go, std::uint32_t hooks) {
    for (const auto& c : go.components()) {
        if (c->hookMask() & hooks) return true;
    }
    return false;
}

// Whether a trigger contact of this Bullet object reaches anyone: a behaviour on the collider's
// object or on its body's (the ones Deliver calls). Worked out again when listeners were added.
bool Heard(ObjectInfo& info) {
    const std::uint64_t now = TriggerListenersAdded();
    if (info.heardAt == now) return info.heard;
    info.heardAt = now;
    const GameObject* bodyObject = info.body ? &info.body->rigidbody->gameObject() : nullptr;
    info.heard = bodyObject && Hears(*bodyObject, kTriggerHooks);
    if (info.collider) {
        info.heard = info.heard || Hears(info.collider->gameObject(), kTriggerHooks);
    } else if (info.body) {
        for (const ColliderEntry* solid : info.body->solids) {
            info.heard = info.heard || Hears(solid->collider->gameObject(), kTriggerHooks);
        }
    }
    return info.heard;
}

// The collider a Bullet object (and, for a body's compound, a child index) stands for.
Collider* ColliderOf(const ObjectInfo& info, int childIndex) {
    if (info.collider) return info.collider;
    if (info.body && childIndex >= 0 && childIndex < static_cast<int>(info.body->solids.size())) {
        return info.body->solids[childIndex]->collider;
    }
    return nullptr;
}

// Trigger contacts are found apart from Bullet's narrow phase: a trigger needs only to know
// whether two shapes meet, and the penetration depth and contact points Bullet works out for
// every pair were most of a busy floor's physics step. Shapes that are not convex (meshes)
// still go through Bullet's contact manifolds.

// Whether every part of the object's shape is convex: its own shape, or a body's children.
bool ConvexParts(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isConvex()) return true;
    if (!shape->isCompound()) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        if (!compound->getChildShape(i)->isConvex()) return false;
    }
    return true;
}

// A trigger pair whose contact the near callback works out itself.
bool TestedApart(const ObjectInfo& a, const ObjectInfo& b) {
    return (a.trigger || b.trigger) && a.convex && b.convex;
}

// The convex parts of an object with their world poses and child indices (-1 for the
// object's own shape), one at a time.
template <class F>
bool AnyPart(const btCollisionObject& object, F&& f) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (shape->isConvex()) return f(*static_cast<const btConvexShape*>(shape), pose, -1);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const auto* child = static_cast<const btConvexShape*>(compound->getChildShape(i));
        if (f(*child, pose * compound->getChildTransform(i), i)) return true;
    }
    return false;
}

// The first parts of `a` and `b` that meet, by child index; false when none do.
bool FirstMeeting(const btCollisionObject& a, const btCollisionObject& b, int& partA, int& partB) {
    return AnyPart(a, [&](const btConvexShape& sa, const btTransform& pa, int ia) {
        return AnyPart(b, [&](const btConvexShape& sb, const btTransform& pb, int ib) {
            if (!physics_detail::ConvexShapesMeet(sa, pa, sb, pb)) return false;
            partA = ia;
            partB = ib;
            return true;
        });
    });
}

// Keeps the colliders of the trigger pairs found to meet in this step's narrow phase.
struct TriggerDispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::vector<std::pair<Collider*, Collider*>> met;
};

// Trigger pairs are tested here, at the poses Bullet's narrow phase sees (before the step
// moves the simulated bodies), so contacts begin and end at the same step as Bullet's own
// would, awake or asleep (a body at rest stays in the zones it rests in). A pair that no
// behaviour hears is left out: its contacts would reach no one. (Walking characters overlap the
// floor and each other all the time.)
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& dispatchInfo) {
    const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    ObjectInfo* a = InfoOf(oa);
    ObjectInfo* b = InfoOf(ob);
    if (a && b && (a->trigger || b->trigger)) {
        if (!Heard(*a) && !Heard(*b)) return;
        if (TestedApart(*a, *b)) {
            // The broad phase's boxes, each around its whole shape where it is now, that are
            // apart hold shapes that are apart: most pairs are only near in its wider boxes.
            const btBroadphaseProxy& pa = *pair.m_pProxy0;
            const btBroadphaseProxy& pb = *pair.m_pProxy1;
            if (!TestAabbAgainstAabb2(pa.m_aabbMin, pa.m_aabbMax, pb.m_aabbMin, pb.m_aabbMax)) {
                return;
            }
            int partA = -1;
            int partB = -1;
            if (!FirstMeeting(*oa, *ob, partA, partB)) return;
            Collider* ca = ColliderOf(*a, partA);
            Collider* cb = ColliderOf(*b, partB);
            if (ca && cb && ca != cb)
                static_cast<TriggerDispatcher&>(dispatcher).met.emplace_back(ca, cb);
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, dispatchInfo);
}

struct QueryFilter {
    LayerMask mask;
    bool triggers;
    bool MayHit(const ObjectInfo* info) const {
        if (!info || !info->collides) return false;
        if (info->trigger && !triggers) return false;
        // A body's children are told apart by layer once the child is known.
        return !info->collider || LayerInMask(info->collider->gameObject().layer(), mask);
    }
    Collider* Accept(const ObjectInfo* info, int childIndex) const {
        Collider* c = info ? ColliderOf(*info, childIndex) : nullptr;
        return c && LayerInMask(c->gameObject().layer(), mask) ? c : nullptr;
    }
};

const ObjectInfo* ProxyInfo(const btBroadphaseProxy* proxy) {
    return InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

const btCollisionObject* HitObject(const btCollisionWorld::LocalRayResult& r) {
    return r.m_collisionObject;
}
const btCollisionObject* HitObject(const btCollisionWorld::LocalConvexResult& r) {
    return r.m_hitCollisionObject;
}

// The nearest hit of a ray (Bullet's closest-ray callback) or a sweep (closest-convex), kept
// only for colliders the filter allows.
template <class Base, class Result>
struct ClosestHit final : Base {
    ClosestHit(const btVector3& from, const btVector3& to, QueryFilter f, bool skipStartInside)
        : Base(from, to), filter(f), skip_start_inside(skipStartInside) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayHit(ProxyInfo(proxy));
    }
    btScalar addSingleResult(Result& r, bool normalInWorld) override {
        if (skip_start_inside && r.m_hitFraction <= 0.0f) return this->m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.Accept(InfoOf(HitObject(r)), child);
        if (!c) return this->m_closestHitFraction;
        collider = c;
        triangle = child;
        return Base::addSingleResult(r, normalInWorld);
    }
    // Fills `hit` (when given) for a cast of `distance`; false without a hit.
    bool Report(float distance, RaycastHit* hit) const {
        if (!this->hasHit() || !collider) return false;
        if (hit) {
            hit->point = ToVec3(this->m_hitPointWorld);
            hit->normal = glm::normalize(ToVec3(this->m_hitNormalWorld));
            hit->distance = this->m_closestHitFraction * distance;
            hit->collider = collider;
            hit->triangleIndex = -1;
            hit->textureCoord = Vec2{0.0f};
            // A mesh collider is its own Bullet object, so the shape part is its triangle.
            if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider);
                mesh && triangle >= 0) {
                hit->triangleIndex = triangle;
                hit->textureCoord = mesh->TextureCoordAt(triangle, hit->point);
            }
        }
        return true;
    }
    QueryFilter filter;
    bool skip_start_inside;
    Collider* collider = nullptr;
    int triangle = -1;
};
using RayCallback =
    ClosestHit<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using SweepCallback =
    ClosestHit<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

// A cast's unit direction and length, or false for a cast that cannot hit anything.
bool CastLine(const Vec3& direction, float maxDistance, Vec3& unit, float& distance) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
    unit = direction / length;
    distance = std::min(maxDistance, Physics::kMaxCastDistance);
    return true;
}

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, QueryFilter f) : probe_(probe), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayHit(ProxyInfo(proxy));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        const bool probeFirst = w0->getCollisionObject() == probe_;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        const int index = other->m_index >= 0 ? other->m_index : (probeFirst ? i1 : i0);
        if (Collider* c = filter.Accept(InfoOf(other->getCollisionObject()), index)) {
            found.push_back(c);
        }
        return 0.0f;
    }
    const btCollisionObject* probe_;
    QueryFilter filter;
    std::vector<Collider*> found;
};

// A trigger contact between two colliders, `a` the one created first.
struct Contact {
    Collider* a;
    Collider* b;
    std::uint64_t seqA;
    std::uint64_t seqB;
    bool operator<(const Contact& o) const {
        return std::tie(seqA, seqB) < std::tie(o.seqA, o.seqB);
    }
    bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
};

Contact MakeContact(Collider* x, Collider* y) {
    if (y->creationSequence() < x->creationSequence()) std::swap(x, y);
    return {x, y, x->creationSequence(), y->creationSequence()};
}

enum class TriggerPhase { kEnter, kStay, kExit };

std::uint32_t HookOf(TriggerPhase phase) {
    switch (phase) {
        case TriggerPhase::kEnter:
            return kHookTriggerEnter;
        case TriggerPhase::kStay:
            return kHookTriggerStay;
        case TriggerPhase::kExit:
            return kHookTriggerExit;
    }
    return 0;
}

// Calls the phase's hook on every active component of `self`'s object (and of its body's
// object, when that is another one) whose class overrides it.
void Deliver(Collider& self, Collider& other, TriggerPhase phase) {
    const std::uint32_t hook = HookOf(phase);
    GameObject* own = &self.gameObject();
    GameObject* carrier = nullptr;
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != own) {
        carrier = &body->gameObject();
    }
    // Most contacts go unheard in most phases (a zone that counts who is in hears no stays):
    // no handles are taken for those.
    if (!Hears(*own, hook) && !(carrier && Hears(*carrier, hook))) return;
    // Handles throughout: a handler may destroy any of these objects, its own included.
    std::array<Ref<GameObject>, 2> targets{own, carrier};
    const Ref<Collider> otherRef(&other);
    RefList<Component> listeners;
    for (const Ref<GameObject>& ref : targets) {
        GameObject* target = ref.Get();
        if (!target || !target->activeInHierarchy()) continue;
        listeners.clear();
        for (const auto& c : target->components()) {
            if (c->hookMask() & hook) listeners.push_back(c.get());
        }
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            Component* c = listeners.Get(i);
            if (!otherRef) return;
            if (!c || !c->isActiveAndEnabled()) continue;
            switch (phase) {
                case TriggerPhase::kEnter:
                    c->OnTriggerEnter(other);
                    break;
                case TriggerPhase::kStay:
                    c->OnTriggerStay(other);
                    break;
                case TriggerPhase::kExit:
                    c->OnTriggerExit(other);
                    break;
            }
        }
    }
}

}  // namespace

// Bullet's solver, its working lists made with room for more contacts and bodies than the level
// has at once (four contacts at its busiest, some sixty bodies), so no step of play grows them.
struct RoomySolver final : btSequentialImpulseConstraintSolver {
    RoomySolver() {
        constexpr int kContacts = 64;
        constexpr int kBodies = 128;
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(kContacts);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(kContacts);
    }
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    TriggerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    RoomySolver solver;
    physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerMatrix matrix;
    PairFilter filter;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    // Entries of colliders and bodies that left, emptied, for the next ones to come: the dive's
    // fish leave and come back every dive.
    std::vector<std::unique_ptr<ColliderEntry>> spare_colliders;
    std::vector<std::unique_ptr<BodyEntry>> spare_bodies;
    std::vector<Contact> contacts;  // sorted
    std::vector<Contact> scratch_now, scratch_exits, scratch_enters, scratch_stays;

    Impl() {
        matrix.fill(0xFFFFFFFFu);
        filter.matrix = &matrix;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(NearCallback);
        world.setGravity(ToBt(gravity));
        // Static objects keep their boxes until we move them (SyncStandalone does).
        world.setForceUpdateAllAabbs(false);
        // A moving object is sorted again in the broad phase only once it leaves its box widened
        // by this much: a walking character moves some 7 cm a step, and sorting every one of a
        // big crowd again each step was most of its physics. (The margin is Bullet's, one for
        // every world.)
        gDbvtMargin = kBroadphaseMargin;
        // Room for more trigger contacts at once than the level ever has (six at its busiest),
        // so no step of play grows these lists.
        constexpr std::size_t kContactRoom = 64;
        dispatcher.met.reserve(kContactRoom);
        for (auto* list :
             {&contacts, &scratch_now, &scratch_exits, &scratch_enters, &scratch_stays})
            list->reserve(kContactRoom);
    }

    ~Impl() { Clear(); }

    void Clear() {
        for (auto& e : colliders) {
            if (e->object) world.removeCollisionObject(e->object.get());
            e->collider->entry_ = nullptr;
        }
        for (auto& b : bodies) {
            world.removeRigidBody(b->body.get());
            b->rigidbody->entry_ = nullptr;
        }
        colliders.clear();
        bodies.clear();
        contacts.clear();
    }

    static BodyEntry* BodyFor(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            if (rb && rb->entry_) return rb->entry_;
        }
        return nullptr;
    }

    // --- placing colliders ---

    void Place(ColliderEntry& e, bool buildBody) {
        Collider& c = *e.collider;
        e.body = BodyFor(c);
        e.staysHeardAt = 0;
        e.scale = c.transform().lossyScale();
        e.version = c.transform().version();
        e.shape = c.CreateShape(e.scale);
        if (e.body && !c.isTrigger()) {
            e.body->solids.push_back(&e);
            if (buildBody) BuildBody(*e.body);
            return;
        }
        e.info = ObjectInfo{};
        e.info.collider = &c;
        e.info.body = e.body;
        e.info.layer = c.gameObject().layer();
        e.info.trigger = c.isTrigger();
        e.info.convex = e.shape->isConvex();
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(e.shape.get());
        object->setWorldTransform(ColliderPose(c));
        int flags =
            e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (e.info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        // Static shapes sleep and cost nothing until something comes near, and so do static
        // convex triggers: the near callback tests their pairs whether or not anything in them
        // is awake. Mesh triggers and body-carried shapes stay awake so Bullet's own narrow
        // phase still sees their contacts with sleeping bodies.
        const bool awake = e.body || (e.info.trigger && !e.info.convex);
        object->forceActivationState(awake ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        object->setUserPointer(&e.info);
        world.addCollisionObject(object.get());
        e.object = std::move(object);
    }

    void Unplace(ColliderEntry& e, bool buildBody) {
        if (e.object) {
            world.removeCollisionObject(e.object.get());
            e.object.reset();
        } else if (e.body) {
            auto& solids = e.body->solids;
            solids.erase(std::remove(solids.begin(), solids.end(), &e), solids.end());
            if (buildBody) BuildBody(*e.body);
        }
        e.shape.reset();
        e.body = nullptr;
    }

    // --- bodies ---

    void BuildBody(BodyEntry& b) {
        Rigidbody& rb = *b.rigidbody;
        if (b.body) {
            if (b.info.dynamic) {
                rb.velocity_ = ToVec3(b.body->getLinearVelocity());
                rb.angular_velocity_ = ToVec3(b.body->getAngularVelocity());
            }
            world.removeRigidBody(b.body.get());
            b.body.reset();
        }
        b.compound.reset();
        const btTransform bodyPose = PoseOf(rb.transform());
        const btTransform toBody = bodyPose.inverse();
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
        for (ColliderEntry* s : b.solids) {
            const Transform& t = s->collider->transform();
            if (const Vec3 scale = t.lossyScale(); !SameScale(scale, s->scale)) {
                s->scale = scale;
                s->shape = s->collider->CreateShape(scale);
            }
            s->version = t.version();
            s->childLocal = toBody * ColliderPose(*s->collider);
            compound->addChildShape(s->childLocal, s->shape.get());
        }
        btCollisionShape* shape = compound.get();
        if (b.solids.empty()) {
            if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
            shape = b.placeholder.get();
        }
        const bool kinematic = rb.is_kinematic_;
        const btScalar mass = kinematic ? 0.0f : rb.mass_;
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (b.solids.empty()) {
                inertia = btVector3(1, 1, 1) * mass;
            } else {
                shape->calculateLocalInertia(mass, inertia);
            }
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = bodyPose;
        b.body = std::make_unique<btRigidBody>(info);
        b.compound = std::move(compound);
        b.info = ObjectInfo{};
        b.info.body = &b;
        b.info.layer = rb.gameObject().layer();
        b.info.dynamic = !kinematic;
        b.info.collides = !b.solids.empty();
        b.info.convex = ConvexParts(*b.body);
        b.body->setUserPointer(&b.info);
        if (kinematic) {
            b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(b.body.get());
        ApplySettings(b);
        if (!kinematic) {
            b.body->setLinearVelocity(ToBt(rb.velocity_) * b.body->getLinearFactor());
            b.body->setAngularVelocity(ToBt(rb.angular_velocity_) * b.body->getAngularFactor());
        }
        b.version = rb.transform().version();
        b.wasActive = true;
    }

    void ApplySettings(BodyEntry& b) {
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        body.setDamping(1.0f - std::exp(-rb.drag_), 1.0f - std::exp(-rb.angular_drag_));
        const std::uint32_t k = rb.constraints_;
        auto free = [k](std::uint32_t bit) { return (k & bit) ? 0.0f : 1.0f; };
        body.setLinearFactor(
            btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
        body.setAngularFactor(
            btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
        if (rb.use_gravity_) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.activate(true);
    }

    // Takes an object out of the broad phase and back in, so its pairs are filtered again.
    void Reinsert(btCollisionObject* object) {
        if (btRigidBody* body = btRigidBody::upcast(object)) {
            world.removeRigidBody(body);
            world.addRigidBody(body);
            ApplySettings(*static_cast<ObjectInfo*>(body->getUserPointer())->body);
        } else {
            world.removeCollisionObject(object);
            world.addCollisionObject(object);
        }
    }

    void ReinsertAll() {
        for (auto& e : colliders) {
            if (e->object) Reinsert(e->object.get());
        }
        for (auto& b : bodies) Reinsert(b->body.get());
    }

    // --- transforms ---

    // Puts a moved object's box in the broad phase where it is now. Before a step, Bullet's own
    // pass over the awake objects does it for those: once is enough.
    void Rebox(btCollisionObject* object, bool stepFollows) {
        if (!stepFollows || !object->isActive()) world.updateSingleAabb(object);
    }

    void SyncStandalone(ColliderEntry& e, bool stepFollows) {
        Collider& c = *e.collider;
        const Transform& t = c.transform();
        if (const int layer = c.gameObject().layer(); layer != e.info.layer) {
            e.info.layer = layer;
            Reinsert(e.object.get());
        }
        const std::uint64_t version = t.version();
        if (version == e.version) return;
        e.version = version;
        if (BodyFor(c) != e.body) {  // re-parented under a body, or out from under one
            Unplace(e, true);
            Place(e, true);
            return;
        }
        if (const Vec3 scale = t.lossyScale(); !SameScale(scale, e.scale)) {
            e.scale = scale;
            world.removeCollisionObject(e.object.get());
            e.shape = c.CreateShape(scale);
            e.object->setCollisionShape(e.shape.get());
            e.object->setWorldTransform(ColliderPose(c));
            world.addCollisionObject(e.object.get());
            return;
        }
        e.object->setWorldTransform(ColliderPose(c));
        Rebox(e.object.get(), stepFollows);
    }

    void SyncBody(BodyEntry& b, bool stepFollows) {
        Rigidbody& rb = *b.rigidbody;
        const Transform& t = rb.transform();
        if (const int layer = rb.gameObject().layer(); layer != b.info.layer) {
            b.info.layer = layer;
            Reinsert(b.body.get());
        }
        bool moved = false;
        // Worked out only when something moved: most bodies rest most steps.
        std::optional<btTransform> pose;
        auto bodyPose = [&]() -> const btTransform& {
            if (!pose) pose = PoseOf(t);
            return *pose;
        };
        std::vector<ColliderEntry*> leaving;
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderEntry& s = *b.solids[i];
            const Transform& st = s.collider->transform();
            const std::uint64_t version = st.version();
            if (version == s.version) continue;
            s.version = version;
            if (&st != &t && BodyFor(*s.collider) != &b) {  // re-parented away from this body
                leaving.push_back(&s);
                continue;
            }
            if (!SameScale(st.lossyScale(), s.scale)) {
                BuildBody(b);
                return;
            }
            if (&st == &t) continue;
            // A collider on a child object keeps its own pose within the body.
            const btTransform local = bodyPose().inverse() * ColliderPose(*s.collider);
            if (!(local == s.childLocal)) {
                s.childLocal = local;
                b.compound->updateChildTransform(static_cast<int>(i), local, true);
                moved = true;
            }
        }
        if (!leaving.empty()) {
            for (ColliderEntry* e : leaving) Unplace(*e, false);
            BuildBody(b);
            for (ColliderEntry* e : leaving) Place(*e, true);
            return;
        }
        const std::uint64_t version = t.version();
        if (version != b.version) {
            b.version = version;
            // Kinematic bodies follow; dynamic ones moved by hand are teleported there.
            b.body->setWorldTransform(bodyPose());
            if (b.info.dynamic) {
                b.body->setInterpolationWorldTransform(bodyPose());
                b.body->activate(true);
            }
            moved = true;
        }
        if (moved) Rebox(b.body.get(), stepFollows);
    }

    // `stepFollows`: the world is stepped next, before anything else reads it.
    void SyncTransforms(bool stepFollows) {
        for (auto& e : colliders) {
            if (e->object) SyncStandalone(*e, stepFollows);
        }
        for (auto& b : bodies) SyncBody(*b, stepFollows);
    }

    void WriteBack() {
        for (auto& b : bodies) {
            if (!b->info.dynamic) continue;
            // One more write after a body falls asleep, so its last move is not lost.
            const bool active = b->body->isActive();
            if (!active && !b->wasActive) continue;
            b->wasActive = active;
            const btTransform& pose = b->body->getWorldTransform();
            Transform& t = b->rigidbody->transform();
            t.SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
            b->version = t.version();
            for (ColliderEntry* s : b->solids) s->version = s->collider->transform().version();
        }
    }

    // --- trigger contacts ---

    bool Current(const Contact& c) const {
        auto it = std::lower_bound(contacts.begin(), contacts.end(), c);
        return it != contacts.end() && *it == c;
    }

    void Dispatch(const Contact& contact, TriggerPhase phase) {
        const Ref<Collider> a(contact.a);
        const Ref<Collider> b(contact.b);
        auto live = [&] { return a && b && (phase == TriggerPhase::kExit || Current(contact)); };
        if (!live()) return;
        Deliver(*contact.a, *contact.b, phase);
        if (!live()) return;
        Deliver(*contact.b, *contact.a, phase);
    }

    void UpdateContacts() {
        std::vector<Contact>& now = scratch_now;
        now.clear();
        for (const auto& [a, b] : dispatcher.met) now.push_back(MakeContact(a, b));
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const ObjectInfo* ia = InfoOf(m->getBody0());
            const ObjectInfo* ib = InfoOf(m->getBody1());
            if (!ia || !ib || !(ia->trigger || ib->trigger)) continue;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& point = m->getContactPoint(p);
                if (point.getDistance() > 0.0f) continue;
                Collider* ca = ColliderOf(*ia, point.m_index0);
                Collider* cb = ColliderOf(*ib, point.m_index1);
                if (ca && cb && ca != cb) {
                    now.push_back(MakeContact(ca, cb));
                    break;
                }
            }
        }
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());

        // The lists are kept between steps; handlers never run a step, so none is reused early.
        std::vector<Contact>& exits = scratch_exits;
        std::vector<Contact>& enters = scratch_enters;
        std::vector<Contact>& stays = scratch_stays;
        exits.clear();
        enters.clear();
        stays.clear();
        std::set_difference(contacts.begin(), contacts.end(), now.begin(), now.end(),
                            std::back_inserter(exits));
        std::set_difference(now.begin(), now.end(), contacts.begin(), contacts.end(),
                            std::back_inserter(enters));
        std::set_intersection(contacts.begin(), contacts.end(), now.begin(), now.end(),
                              std::back_inserter(stays));
        contacts.swap(now);
        for (const Contact& c : exits) Dispatch(c, TriggerPhase::kExit);
        for (const Contact& c : enters) Dispatch(c, TriggerPhase::kEnter);
        for (const Contact& c : stays) {
            // Most contacts that last are heard by no one: a zone counts who comes and goes.
            if (HearsStays(*c.a) || HearsStays(*c.b)) Dispatch(c, TriggerPhase::kStay);
        }
    }

    // Whether Deliver would find a stay listener for `c`, worked out again once listeners were
    // added or the collider was placed anew (one that goes away only costs Deliver's own look).
    static bool HearsStays(const Collider& c) {
        ColliderEntry* e = c.entry_;
        if (!e) return true;
        const std::uint64_t now = TriggerListenersAdded();
        if (e->staysHeardAt != now) {
            e->staysHeardAt = now;
            const Rigidbody* body = c.attachedRigidbody();
            e->staysHeard = Hears(c.gameObject(), kHookTriggerStay) ||
                            (body && Hears(body->gameObject(), kHookTriggerStay));
        }
        return e->staysHeard;
    }

    // Ends every contact of `collider`; `notify` sends OnTriggerExit to the sides still active.
    void EndContacts(Collider& collider, bool notify) {
        // Borrowed: an exit handler may end more contacts.
        Scratch<Contact> ended;
        auto touches = [&](const Contact& c) { return c.a == &collider || c.b == &collider; };
        std::copy_if(contacts.begin(), contacts.end(), std::back_inserter(*ended), touches);
        if (ended->empty()) return;
        contacts.erase(std::remove_if(contacts.begin(), contacts.end(), touches), contacts.end());
        if (!notify) return;
        for (const Contact& c : *ended) Dispatch(c, TriggerPhase::kExit);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    g_active = this;
}

PhysicsWorld::~PhysicsWorld() {
    impl_->Clear();
    if (g_active == this) g_active = nullptr;
}

PhysicsWorld* PhysicsWorld::Active() {
    return g_active;
}

void PhysicsWorld::FixedStep(float fixedDelta) {
    if (fixedDelta <= 0.0f) return;
    // Bullet steps nothing for a step too short to tell from none.
    impl_->SyncTransforms(!btFuzzyZero(fixedDelta));
    impl_->dispatcher.met.clear();
    impl_->world.stepSimulation(fixedDelta, 0, fixedDelta);
    impl_->WriteBack();
    impl_->UpdateContacts();
}

void PhysicsWorld::Shutdown() {
    impl_->Clear();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms(false);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask layerMask, bool queryTriggers) {
    Vec3 dir{0.0f};
    float distance = 0.0f;
    if (!CastLine(direction, maxDistance, dir, distance)) return false;
    impl_->SyncTransforms(false);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    RayCallback callback(from, to, QueryFilter{layerMask, queryTriggers}, false);
    impl_->world.rayTest(from, to, callback);
    return callback.Report(distance, hit);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              RaycastHit* hit, float maxDistance, LayerMask layerMask,
                              bool queryTriggers) {
    Vec3 dir{0.0f};
    float distance = 0.0f;
    if (!(radius > 0.0f) || !CastLine(direction, maxDistance, dir, distance)) return false;
    impl_->SyncTransforms(false);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    // A collider the sphere starts in is not something it runs into.
    SweepCallback callback(from, to, QueryFilter{layerMask, queryTriggers}, true);
    btSphereShape sphere(radius);
    impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), callback, 0.0f);
    return callback.Report(distance, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                   LayerMask layerMask, bool queryTriggers) {
    if (!(radius > 0.0f)) return {};
    impl_->SyncTransforms(false);
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(&probe, QueryFilter{layerMask, queryTriggers});
    impl_->world.contactTest(&probe, callback);
    auto& found = callback.found;
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
        return a->creationSequence() < b->creationSequence();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return std::move(found);
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Sleeping bodies are skipped by Bullet; give every body the new pull.
    for (auto& b : impl_->bodies) impl_->ApplySettings(*b);
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    if (LayersCollide(layerA, layerB) == collide) return;
    auto set = [&](int row, int column) {
        if (collide) {
            impl_->matrix[row] |= 1u << column;
        } else {
            impl_->matrix[row] &= ~(1u << column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl_->ReinsertAll();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return Collide(impl_->matrix, layerA, layerB);
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(impl_->colliders.size());
    for (const auto& e : impl_->colliders) out.push_back(e->collider);
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->creationSequence() < b->creationSequence();
    });
    return out;
}

std::size_t PhysicsWorld::TriggerContactCount() const {
    return impl_->contacts.size();
}

namespace {

template <class Entry>
std::unique_ptr<Entry> TakeEntry(const std::vector<std::unique_ptr<Entry>>& list,
                                 std::vector<std::unique_ptr<Entry>>& spares) {
    if (spares.empty()) {
        // Room for every entry there is to become spare, taken while a new one is made anyway,
        // so handing one back never allocates.
        const std::size_t all = list.size() + 1;
        if (spares.capacity() < all) spares.reserve(std::max(all, 2 * spares.capacity()));
        return std::make_unique<Entry>();
    }
    std::unique_ptr<Entry> entry = std::move(spares.back());
    spares.pop_back();
    return entry;
}

// Moves the entry out of `list` into `spares`, as a new one would be (its body's list of solids
// keeps its room).
template <class Entry>
void SpareEntry(std::vector<std::unique_ptr<Entry>>& list, Entry* e,
                std::vector<std::unique_ptr<Entry>>& spares) {
    auto it = std::find_if(list.begin(), list.end(), [e](const auto& p) { return p.get() == e; });
    std::unique_ptr<Entry> entry = std::move(*it);
    list.erase(it);
    if constexpr (std::is_same_v<Entry, BodyEntry>) {
        // In the order the entry's destructor would free them.
        entry->body.reset();
        entry->placeholder.reset();
        entry->compound.reset();
        std::vector<ColliderEntry*> solids = std::move(entry->solids);
        solids.clear();
        *entry = BodyEntry{};
        entry->solids = std::move(solids);
    } else {
        *entry = Entry{};
    }
    spares.push_back(std::move(entry));
}

}  // namespace

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry_) return;
    std::unique_ptr<ColliderEntry> entry = TakeEntry(impl_->colliders, impl_->spare_colliders);
    entry->collider = &collider;
    collider.entry_ = entry.get();
    ColliderEntry& e = *entry;
    impl_->colliders.push_back(std::move(entry));
    impl_->Place(e, true);
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool notify) {
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    impl_->Unplace(*e, true);
    collider.entry_ = nullptr;
    SpareEntry(impl_->colliders, e, impl_->spare_colliders);
    impl_->EndContacts(collider, notify);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (ColliderEntry* e = collider.entry_) {
        impl_->Unplace(*e, true);
        impl_->Place(*e, true);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.entry_) return;
    std::unique_ptr<BodyEntry> entry = TakeEntry(impl_->bodies, impl_->spare_bodies);
    entry->rigidbody = &body;
    body.entry_ = entry.get();
    BodyEntry& b = *entry;
    impl_->bodies.push_back(std::move(entry));
    // Colliders below it that now belong to it move over from where they were.
    Scratch<ColliderEntry*> moving;
    body.gameObject().ForEachComponentInChildren<Collider>(
        [&](Collider& c) {
            if (c.entry_ && Impl::BodyFor(c) == &b) moving->push_back(c.entry_);
        },
        true);
    for (ColliderEntry* e : *moving) impl_->Unplace(*e, true);
    for (ColliderEntry* e : *moving) impl_->Place(*e, false);
    impl_->BuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyEntry* b = body.entry_;
    if (!b) return;
    Scratch<ColliderEntry*> moving;
    for (auto& e : impl_->colliders) {
        if (e->body == b) moving->push_back(e.get());
    }
    for (ColliderEntry* e : *moving) impl_->Unplace(*e, false);
    if (b->info.dynamic) {
        body.velocity_ = ToVec3(b->body->getLinearVelocity());
        body.angular_velocity_ = ToVec3(b->body->getAngularVelocity());
    }
    impl_->world.removeRigidBody(b->body.get());
    body.entry_ = nullptr;
    SpareEntry(impl_->bodies, b, impl_->spare_bodies);
    // What it carried becomes static, or part of a body further up.
    for (ColliderEntry* e : *moving) impl_->Place(*e, true);
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    if (body.entry_) impl_->BuildBody(*body.entry_);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
    if (body.entry_) impl_->ApplySettings(*body.entry_);
}

void PhysicsWorld::SettleVelocities(const Rigidbody& body) {
    if (body.entry_) impl_->world.SettleVelocities(*body.entry_->body);
}

}  // namespace engine

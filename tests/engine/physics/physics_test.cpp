// Physics: bodies on Bullet, trigger contacts, the layer matrix and the queries.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;

// Writes every trigger contact of its object as "enter other", "exit other" (stays counted).
struct TriggerLog : Behaviour {
    // Entries keep arrival order and copy the other object's name, so a test can compare the whole
    // sequence even after that object is destroyed.
    std::vector<std::string> events;
    int stays = 0;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
};

// Helpers for building scenes in code. Tests advance them with StepFrames or StepSeconds, or call
// World().FixedStep directly when the exact number of physics steps matters.
class PhysicsTest : public testing_support::HeadlessFixture {
protected:
    // Size is the full extent, centred on the position: a floor at y = -0.5 with height 1 has its
    // top at y = 0. Without a Rigidbody, the box stays where it is put.
    static GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size,
                           int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    // A body that glides at `velocity` without gravity, as a character would.
    static Rigidbody* Glider(GameObject* go, const Vec3& velocity) {
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        return body;
    }
    // Dereferences the active world unchecked, so call it only while the fixture has a world
    // running.
    static PhysicsWorld& World() { return *PhysicsWorld::Active(); }
};

TEST_F(PhysicsTest, BodyFallsAndComesToRestOnTheFloor) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    // The floor's top is at y = 0 and the crate's half height is 0.5, so its centre must come to
    // rest at y = 0.5. The small x and z offsets show that it falls straight down without
    // drifting.
    GameObject* crate = Box("crate", {0.3f, 4.0f, -0.2f}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetMass(5.0f);

    // Under gravity of about 9.8, half a second of falling covers roughly 1.2 units, from 4 to
    // about 2.8. The bound of 3 therefore catches a transform that isn't updated during the fall.
    StepSeconds(0.5);
    EXPECT_LT(crate->transform().position().y, 3.0f) << "the transform follows the falling body";
    StepSeconds(3.5);

    const Vec3 p = crate->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.x, 0.3f, 0.05f);
    EXPECT_NEAR(p.z, -0.2f, 0.05f);
    // Near-zero speed alone could be a body still jittering on the floor; sleeping shows that the
    // simulation has settled it.
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassOrNot) {
    // Each amount is chosen to give 1 unit per second after one step. Force: (2 / step) * step / 2
    // kg = 1. Acceleration: (1 / step) * step = 1, whatever the mass. Impulse: 2 / 2 kg = 1.
    // Velocity change: 1 as given.
    struct Case {
        ForceMode mode;
        float amount;
        float expected;  // velocity after one fixed step, for a body of 2 kg
    };
    const float step = Time::FixedDeltaTime();
    const Case cases[] = {
        {ForceMode::kForce, 2.0f / step, 1.0f},
        {ForceMode::kAcceleration, 1.0f / step, 1.0f},
        {ForceMode::kImpulse, 2.0f, 1.0f},
        {ForceMode::kVelocityChange, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        GameObject* go = Box("ball", {0, 10, 0}, {1, 1, 1});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        body->AddForce({c.amount, 0, 0}, c.mode);
        // Steps the world directly so that exactly one fixed step passes. The amounts divided by
        // the step cancel out only over a single step; a second one would double the force and
        // acceleration results if they were applied again.
        World().FixedStep(step);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // The next ball starts at the same place, so this one must be gone first or the two would
        // collide and spoil the velocity.
        DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, FrozenAxesAndKinematicBodiesStayPut) {
    GameObject* hovering = Box("hovering", {0, 3, 0}, {1, 1, 1});
    auto* frozen = hovering->AddComponent<Rigidbody>();
    // Gravity is left on, so only the frozen y axis holds the box up. The x axis stays free, and
    // at 1 unit per second the box must still glide to about x = 1.
    frozen->SetConstraints(kFreezePositionY | kFreezeRotation);
    frozen->SetVelocity({1, 0, 0});
    GameObject* lift = Box("lift", {5, 3, 0}, {1, 1, 1});
    lift->AddComponent<Rigidbody>()->SetIsKinematic(true);

    StepSeconds(1.0);
    EXPECT_NEAR(hovering->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(hovering->transform().position().x, 1.0f, 0.05f);
    // Compared exactly: the simulation must not write even a rounding error into the transform of
    // a kinematic body that nobody moves.
    EXPECT_EQ(lift->transform().position(), Vec3(5, 3, 0));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 1});
    pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();

    // The pusher covers 120 * 0.05 = 6 units, from x = -3 to x = 3. Both boxes are 1 wide, so they
    // meet when the centres are 1 apart, after about 40 frames, and the crate is pushed from then
    // on.
    for (int i = 0; i < 120; ++i) {
        pusher->transform().Translate({0.05f, 0, 0});  // 3 m/s
        StepFrames(1);
    }
    // The centres should end at least 1 apart; the bound of 0.9 leaves room for slight
    // penetration. A pusher that passed through the crate would fail this.
    EXPECT_GT(crate->transform().position().x, pusher->transform().position().x + 0.9f);
    EXPECT_GT(crate->transform().position().x, 3.0f);
    // Its velocity is how it moved over the last step; standing, none.
    const auto* body = pusher->GetComponent<Rigidbody>();
    // The expected speed is about 3, and the looser bound tolerates frames and physics steps that
    // don't line up exactly.
    EXPECT_GT(body->velocity().x, 2.0f);
    // With no Translate in these frames, the last step sees no movement, so the derived velocity
    // must drop to exactly zero and not keep its former value.
    StepFrames(3);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
}

TEST_F(PhysicsTest, ColliderMovedUnderABodyBecomesPartOfItAndLeavesWithIt) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* cart = Box("cart", {0, 3, 0}, {1, 1, 1});
    auto* body = cart->AddComponent<Rigidbody>();
    // Gravity stays off until the first query is done, so that the pair still hangs at y = 3 while
    // the crate joins the body.
    body->SetUseGravity(false);
    // The crate sits 4 units to one side. If the body could rotate, the landing might tilt the
    // pair and the two height checks would no longer hold.
    body->SetConstraints(kFreezeRotation);
    GameObject* crate = Box("crate", {4, 3, 0}, {1, 1, 1});
    // The crate keeps its world position when it gets a parent, which is why the ray below still
    // looks for it at x = 4.
    crate->transform().SetParent(&cart->transform());
    StepFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit));
    // The crate has no Rigidbody of its own, so the hit must name the cart's body, found through
    // the parent.
    EXPECT_EQ(hit.rigidbody(), body);

    body->SetUseGravity(true);
    StepSeconds(2.0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "the crate is the cart's now";
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.03f);

    // Cut from the cart, the crate has no body above it and becomes a static collider again. At x
    // = 8 it still stands over the floor, which reaches x = 10, so the downward ray meets the
    // crate first.
    crate->transform().SetParent(nullptr);
    crate->transform().SetPosition({8, 0.5f, 0});
    StepFrames(1);
    ASSERT_TRUE(Physics::Raycast({8, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "crate");
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(PhysicsTest, BodiesPutAwayAndBroughtBackLeaveNothingOfThemselvesBehind) {
    // A body that leaves the world leaves its entry to the next one: the next must not inherit
    // its shapes, and the one that comes back must have its own again.
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    StepSeconds(2.0);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    // Deactivating takes the crate's body out of the world but keeps the components, ready for
    // SetActive(true) further down.
    crate->SetActive(false);

    // A body of no collider of its own, made while the crate is away, falls through the floor.
    GameObject* ghost = GameObject::Create("ghost");
    ghost->transform().SetPosition({5, 3, 0});
    ghost->AddComponent<Rigidbody>();
    RaycastHit hit;
    StepFrames(1);
    // The ray starts at y = 10 and is 9 long, so it ends at y = 1, above the floor. The only thing
    // it could meet is a box wrongly inherited by the ghost, which would have its top near y =
    // 3.5.
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 9.0f));
    StepSeconds(1.5);
    // The floor spans y = -1 to 0, so a ghost below -1 has passed right through it.
    EXPECT_LT(ghost->transform().position().y, -1.0f);

    // The crate, back where it was lifted to, falls onto the floor again as itself.
    crate->transform().SetPosition({0, 3, 0});
    crate->SetActive(true);
    StepFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "crate");
    // Checks the returned crate's collider and body together: the shape must be its own and must
    // be attached to the crate's Rigidbody, not the ghost's.
    EXPECT_EQ(hit.rigidbody(), crate->GetComponent<Rigidbody>());
    StepSeconds(2.0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, BoxPassingThroughZoneEntersAndExitsOnceUnlessTheMatrixExcludesIt) {
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "layers ignored" : "layers collide");
        // Set in both rounds and before the objects exist, so each round starts from a known
        // matrix and the first contact already obeys it.
        Physics::IgnoreLayerCollision(19, 8, ignored);
        GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 19, true);
        auto* zoneLog = zone->AddComponent<TriggerLog>();
        // The walker's body is on its root, its collider on a child, as a character's is.
        GameObject* walker = GameObject::Create("walker");
        walker->SetLayer(8);
        walker->transform().SetPosition({-4, 0, 0});
        auto* walkerLog = walker->AddComponent<TriggerLog>();
        GameObject* shape = Box("walker shape", {-4, 0, 0}, {0.5f, 0.5f, 0.5f}, 8);
        // The shape was placed at the walker's own world position, so it ends up centred on its
        // parent and moves with the parent's body.
        shape->transform().SetParent(&walker->transform());
        auto* shapeLog = shape->AddComponent<TriggerLog>();
        Glider(walker, {5, 0, 0});

        // The walker travels 5 * 1.8 = 9 units, from x = -4 to 5. The zone reaches from -1 to 1
        // and the shape's half width is 0.25, so they overlap from -1.25 to 1.25, about half a
        // second, which is plenty for more than five stays.
        StepSeconds(1.8);
        ASSERT_GT(walker->transform().position().x, 3.0f);
        if (ignored) {
            EXPECT_TRUE(zoneLog->events.empty());
            EXPECT_TRUE(walkerLog->events.empty());
            EXPECT_EQ(zoneLog->stays, 0);
        } else {
            // The zone hears the collider's object, the child, not the root that carries the body.
            // On the other side both the body's object and the collider's object are told, once
            // each.
            EXPECT_THAT(zoneLog->events, ElementsAre("enter walker shape", "exit walker shape"));
            EXPECT_THAT(walkerLog->events, ElementsAre("enter zone", "exit zone"));
            EXPECT_THAT(shapeLog->events, ElementsAre("enter zone", "exit zone"));
            EXPECT_GT(zoneLog->stays, 5);
        }
        // Holds in both rounds: a finished contact is dropped from the world's list, and an
        // excluded pair is not in it.
        EXPECT_EQ(World().TriggerContactCount(), 0u);
        DestroyImmediate(zone);
        DestroyImmediate(walker);
    }
}

TEST_F(PhysicsTest, ZonesOfEveryShapeMeetWhatTouchesThemAndNotWhatStopsShort) {
    auto plane = std::make_shared<Mesh>("Plane");
    // A flat square of two triangles facing up. It has no thickness, so only touching the surface
    // itself counts.
    plane->SetPositions({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}});
    plane->SetIndices({0, 2, 1, 1, 2, 3});
    // Each zone's top is at y = 1; the mesh stands for the shapes Bullet's own contacts handle.
    const std::vector<std::pair<std::string, std::function<void(GameObject&)>>> zones = {
        {"box",
         [](GameObject& go) {
             go.AddComponent<BoxCollider>()->SetSize({2, 2, 2});
         }},
        {"sphere", [](GameObject& go) { go.AddComponent<SphereCollider>()->SetRadius(1.0f); }},
        {"capsule",
         [](GameObject& go) {
             auto* capsule = go.AddComponent<CapsuleCollider>();
             capsule->SetRadius(0.5f);
             capsule->SetHeight(2.0f);
         }},
        {"mesh",
         [&](GameObject& go) {
             go.transform().SetPosition({0, 1, 0});
             go.AddComponent<MeshCollider>()->SetMesh(plane);
         }},
    };
    // The zone is built in place, or built away and then moved there by hand.
    for (const auto& [shape, build] : zones) {
        for (const bool moverIsTrigger : {false, true}) {
            // The ball's lowest point is at y = 1 + gap. The 0.2 gap is a clear miss, and -0.03 is
            // a slight overlap. The 0.03 gap is less than Bullet's default collision margin of
            // 0.04, so a test that counted margins would wrongly report an entry.
            for (const float gap : {0.2f, 0.03f, -0.03f}) {
                for (const bool moved : {false, true}) {
                    SCOPED_TRACE(shape + (moverIsTrigger ? ", trigger mover" : ", solid mover") +
                                 ", gap " + std::to_string(gap) + (moved ? ", moved zone" : ""));
                    GameObject* zone = GameObject::Create("zone");
                    build(*zone);
                    // Every builder adds exactly one collider, so looking it up by the base type
                    // finds it whatever its shape.
                    zone->GetComponent<Collider>()->SetIsTrigger(true);
                    auto* log = zone->AddComponent<TriggerLog>();
                    if (moved) {
                        // The position is remembered instead of assumed to be the origin, because
                        // the mesh builder lifts its object to y = 1.
                        const Vec3 built = zone->transform().position();
                        zone->transform().SetPosition(built + Vec3(10, 0, 0));
                        // Two frames pass with the zone 10 units away, so the world has registered
                        // it there. Once it is back, contacts must use the new place and not the
                        // old one.
                        StepFrames(2);
                        zone->transform().SetPosition(built);
                    }
                    // A ball of radius 0.5 on a kinematic body just above the zone's top.
                    GameObject* mover = GameObject::Create("mover");
                    mover->transform().SetPosition({0, 1.5f + gap, 0});
                    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
                    auto* ball = mover->AddComponent<SphereCollider>();
                    ball->SetRadius(0.5f);
                    ball->SetIsTrigger(moverIsTrigger);
                    StepFrames(3);
                    if (gap < 0.0f) {
                        // Exactly one entry: the three frames of touching must not repeat it, and
                        // nothing has left.
                        EXPECT_THAT(log->events, ElementsAre("enter mover"));
                    } else {
                        EXPECT_TRUE(log->events.empty());
                    }
                    // Both must go before the next combination, which builds at the same spot and
                    // would otherwise meet these leftovers.
                    DestroyImmediate(zone);
                    DestroyImmediate(mover);
                }
            }
        }
    }
}

TEST_F(PhysicsTest, ContactsNoOneHearsAreLeftOutUntilSomeoneListens) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    GameObject* walker = Box("walker", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    Glider(walker, {2.5f, 0, 0});
    // The walker gets from x = -3 to -0.5 and has overlapped the zone since x = -1.25. Even so, no
    // contact is counted while nobody could hear it.
    StepSeconds(1.0);  // well inside the zone, and no behaviour on either side listens
    ASSERT_NEAR(walker->transform().position().x, -0.5f, 0.1f);
    EXPECT_EQ(World().TriggerContactCount(), 0u);
    // A listener that arrives mid-contact hears it begin, then end.
    auto* zoneLog = zone->AddComponent<TriggerLog>();
    // Another 3.75 units take the walker to x = 3.25. It is clear of the zone at x = 1.25, about
    // 0.7 seconds after the listener arrives, so there is time for both the stays and the exit.
    StepSeconds(1.5);
    EXPECT_THAT(zoneLog->events, ElementsAre("enter walker", "exit walker"));
    EXPECT_GT(zoneLog->stays, 5);
}

TEST_F(PhysicsTest, StaysReachAListenerWhereverItSitsFromTheStepAfterItArrives) {
    // Hears who comes and goes, and no stays, as a zone that counts who is in.
    struct Doorman : Behaviour {
        // The empty body still matters: overriding the handler makes the zone a listener, so the
        // contact is tracked although its stays go unheard.
        void OnTriggerEnter(Collider&) override {}
    };
    struct StayCounter : Behaviour {
        int stays = 0;
        void OnTriggerStay(Collider&) override { ++stays; }
    };
    enum class Host { kZone, kShape, kBody };
    // The contact exists before the counter is added, so a world that decided who hears stays only
    // when the contact began would miss all three hosts.
    for (const Host host : {Host::kZone, Host::kShape, Host::kBody}) {
        SCOPED_TRACE(static_cast<int>(host));
        GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        zone->AddComponent<Doorman>();
        // The body on the root, its shape on a child: either may hear for the guest.
        GameObject* guest = GameObject::Create("guest");
        GameObject* shape = Box("guest shape", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        shape->transform().SetParent(&guest->transform());
        // Zero velocity and no gravity keep the guest in the middle of the zone for the whole
        // round.
        Glider(guest, {0, 0, 0});
        StepFrames(5);  // in contact, and only the doorman hears it
        ASSERT_EQ(World().TriggerContactCount(), 1u);
        GameObject* listener = host == Host::kZone ? zone : host == Host::kShape ? shape : guest;
        auto* counter = listener->AddComponent<StayCounter>();
        // Fixed steps are run directly so the expected count is exact: four steps, four stays,
        // starting with the first step after the counter was added.
        for (int i = 0; i < 4; ++i) World().FixedStep(Time::FixedDeltaTime());
        EXPECT_EQ(counter->stays, 4);
        DestroyImmediate(zone);
        DestroyImmediate(guest);
    }
}

TEST_F(PhysicsTest, ObjectThatStopsBeingInAZoneEndsItsContactAtOnce) {
    enum class Leave { kDeactivate, kDisableCollider, kDestroy, kDestroyImmediate, kChangeLayer };
    for (const Leave leave : {Leave::kDeactivate, Leave::kDisableCollider, Leave::kDestroy,
                              Leave::kDestroyImmediate, Leave::kChangeLayer}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // The guest starts on layer 0, which still meets layer 19. Only the kChangeLayer case
        // moves it to layer 5, where this rule ends the contact.
        Physics::IgnoreLayerCollision(19, 5, true);
        GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 19, true);
        auto* zoneLog = zone->AddComponent<TriggerLog>();
        GameObject* guest = Box("guest", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        Glider(guest, {0, 0, 0});
        StepFrames(3);
        ASSERT_THAT(zoneLog->events, ElementsAre("enter guest"));

        switch (leave) {
            case Leave::kDeactivate:
                guest->SetActive(false);
                break;
            case Leave::kDisableCollider:
                guest->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Leave::kDestroy:
                Destroy(guest);
                break;
            case Leave::kDestroyImmediate:
                DestroyImmediate(guest);
                break;
            case Leave::kChangeLayer:
                guest->SetLayer(5);
                break;
        }
        StepFrames(3);
        // Exactly one exit is expected however the guest left, with neither a missing nor a
        // doubled one. The three frames give every way of leaving time to be carried out.
        EXPECT_THAT(zoneLog->events, ElementsAre("enter guest", "exit guest"));
        EXPECT_EQ(World().TriggerContactCount(), 0u);

        // A guest that comes back to the same spot begins a new contact, so the zone hears a
        // second entry.
        if (leave == Leave::kDeactivate) {
            guest->SetActive(true);
            StepFrames(3);
            EXPECT_THAT(zoneLog->events, ElementsAre("enter guest", "exit guest", "enter guest"));
        }
        DestroyImmediate(zone);
        // After either kind of destruction the pointer no longer refers to a living object, so
        // only the other cases may clean it up here.
        if (leave != Leave::kDestroy && leave != Leave::kDestroyImmediate) DestroyImmediate(guest);
    }
}

TEST_F(PhysicsTest, HandlersMayDeactivateOrDestroyWhatTheyTouch) {
    // A zone that sends whatever enters it back to the pool (or away for good).
    struct Catcher : Behaviour {
        bool destroy = false;
        std::vector<std::string> events;
        void OnTriggerEnter(Collider& other) override {
            // The name must be recorded first: once DestroyImmediate has run, `other` can no
            // longer be used.
            events.push_back("enter " + other.gameObject().name());
            if (destroy) {
                DestroyImmediate(&other.gameObject());
            } else {
                other.gameObject().SetActive(false);
            }
        }
        void OnTriggerExit(Collider& other) override {
            events.push_back("exit " + other.gameObject().name());
        }
    };
    // A bullet that puts itself away on its first contact.
    struct Bullet : Behaviour {
        // For b both sides react to the same contact: the catcher removes it and it also
        // deactivates itself. Neither may cost the catcher an event or give it one twice.
        void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
    };
    for (const bool destroy : {false, true}) {
        GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        auto* catcher = zone->AddComponent<Catcher>();
        catcher->destroy = destroy;
        GameObject* a = Box("a", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        Glider(a, {0, 0, 0});
        // The two boxes are 0.5 apart with half sizes of 0.1, so both are in the zone without
        // touching each other.
        GameObject* b = Box("b", {0, 0, 0.5f}, {0.2f, 0.2f, 0.2f});
        Glider(b, {0, 0, 0});
        b->AddComponent<Bullet>();
        StepFrames(3);
        // The exit of a comes before the entry of b. Removing an object inside a handler therefore
        // ends its contact before the next new contact is announced.
        EXPECT_THAT(catcher->events, ElementsAre("enter a", "exit a", "enter b", "exit b"));
        EXPECT_EQ(World().TriggerContactCount(), 0u);
        DestroyImmediate(zone);
        if (!destroy) {
            DestroyImmediate(a);
            DestroyImmediate(b);
        }
    }
}

TEST_F(PhysicsTest, ContactChangesOfOneStepArriveExitsFirstThenInCreationOrder) {
    Box("left", {-5, 0, 0}, {2, 2, 2}, 0, true);
    // "right b" is created before "right a" on purpose: sorting by name would give the opposite
    // order, so only creation order passes.
    Box("right b", {5, 0, 0}, {2, 2, 2}, 0, true);
    Box("right a", {5, 0, 0}, {2, 2, 2}, 0, true);
    GameObject* guest = Box("guest", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    Glider(guest, {0, 0, 0});
    auto* log = guest->AddComponent<TriggerLog>();
    StepFrames(2);
    // The jump takes the guest out of one zone and into two others at once, so the exit and both
    // entries belong to the same step and their order can be compared.
    guest->transform().SetPosition({5, 0, 0});
    StepFrames(2);
    EXPECT_THAT(log->events,
                ElementsAre("enter left", "exit left", "enter right b", "enter right a"));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderItsMaskAllows) {
    // Along +z from the origin: a trigger, then boxes on layers 0, 9 and 10.
    Box("trigger", {0, 0, 1.5f}, {1, 1, 1}, 0, true);
    Box("near", {0, 0, 3}, {1, 1, 1}, 0);
    Box("middle", {0, 0, 6}, {1, 1, 1}, 9);
    Box("far", {0, 0, 9}, {1, 1, 1}, 10);
    Box("behind", {0, 0, -3}, {1, 1, 1}, 0);

    struct Case {
        LayerMask mask;
        bool triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // Each distance is the box's centre minus its half depth: 1.5 - 0.5 = 1, 3 - 0.5 = 2.5, 6 -
    // 0.5 = 5.5 and 9 - 0.5 = 8.5. A layer left out of the mask is looked through, not treated as
    // an obstacle.
    const Case cases[] = {
        {kAllLayers, true, "trigger", 1.0f},
        {kAllLayers, false, "near", 2.5f},
        {LayerBit(9) | LayerBit(10), true, "middle", 5.5f},
        {LayerBit(10), true, "far", 8.5f},
        {LayerBit(3), true, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2, yet distances must come out in world units, so its length
        // must not scale the result.
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 20.0f, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found) << c.expected;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    // The near box begins at z = 2.5 and the ray ends at 2. The trigger in front of it is left out
    // by the last argument.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.0f, kAllLayers, false))
        << "the near box is beyond the maximum distance";
}

TEST_F(PhysicsTest, QueriesSeeCollidersWhereTheirTransformsAreNow) {
    GameObject* post = Box("post", {0, 0, 3}, {1, 1, 1});
    GameObject* body = Box("body", {0, 0, 20}, {1, 1, 1});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "post");

    // No frame or step runs between these moves and the next ray, so the query itself has to take
    // up changed transforms, for the static post as well as the kinematic body.
    post->transform().SetPosition({10, 0, 3});
    body->transform().SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "body");
    EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
    // The box at z = 5 with half depth 0.5 has its face at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // Four times the depth makes the half depth 2, which brings the face to 5 - 2 = 3.
    body->transform().SetLocalScale({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f) << "a scaled object has a scaled shape";
}

TEST_F(PhysicsTest, SphereCastAndOverlapSphereHonourMasksAndTriggers) {
    Box("wall", {0, 0, 5}, {4, 4, 1}, 12);
    Box("zone", {0, 0, 2}, {1, 1, 1}, 19, true);
    GameObject* ball = GameObject::Create("ball");
    ball->SetLayer(8);
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->transform().SetPosition({2, 0, 2});
    GameObject* pill = GameObject::Create("pill");
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(2.0f);
    // Lying along x, the pill reaches 1 unit to each side, from x = -3.5 to -1.5, so it is 1.5
    // from the query's centre line. Upright, its nearest point would be at -2.2, right on the edge
    // of the 2.2 radius used below.
    capsule->SetDirection(CapsuleCollider::Axis::kX);
    pill->transform().SetPosition({-2.5f, 0, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 10.0f, kAllLayers, false));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    // The distance is how far the sphere's centre travels: the wall's face is at 4.5, and a radius
    // of 0.5 stops it at 4.
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone");
    // Only the ball is on layer 8. It is 2 units to the side, while the two radii reach just 0.5 +
    // 0.5 = 1, so the sweep passes it.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 10.0f, LayerBit(8)));

    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->gameObject().name());
        return out;
    };
    // Results come in creation order, not by distance. The wall's face is 2.5 from the centre, out
    // of reach at radius 2.2 but within it at 3.6 in the last check.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 2}, 2.2f)),
                ElementsAre("zone", "ball", "pill"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 2}, 2.2f, kAllLayers, false)),
                ElementsAre("ball", "pill"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 2}, 2.2f, LayerBit(8) | LayerBit(12))),
                ElementsAre("ball"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 2}, 3.6f, LayerBit(12))), ElementsAre("wall"));
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ARayOnAMeshColliderReportsTheTriangleAndTextureCoordinate) {
    auto plane = std::make_shared<Mesh>("Plane");
    plane->SetPositions({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    plane->SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    plane->SetIndices({0, 2, 1, 1, 2, 3});
    GameObject* go = GameObject::Create("Canvas");
    go->transform().SetPosition({10, 0, 0});
    // The scale stretches the canvas to x = 10 to 14 while z stays 0 to 2, so hits must be
    // converted back to mesh space before the texture coordinate is worked out.
    go->transform().SetLocalScale({2, 1, 1});
    auto* mesh = go->AddComponent<MeshCollider>();
    mesh->SetMesh(plane);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({11, 5, 1.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // World x = 11 is local x = (11 - 10) / 2 = 0.5, and u = 0.5 / 2 = 0.25. World z = 1.5 gives v
    // = 1.5 / 2 = 0.75.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    // Local (0.5, 1.5) lies exactly on the diagonal that both triangles share, since 0.5 + 1.5 =
    // 2, so either index is right.
    EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1);
    EXPECT_FALSE(Physics::Raycast({15, 5, 1}, {0, -1, 0}, hit));  // past the scaled edge

    // Other shapes report no triangle; an emptied mesh is hit by nothing.
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 0});
    box->AddComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    // `hit` was filled by the mesh before, so the triangle and texture values of that hit must not
    // linger in a hit on a box.
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_EQ(hit.textureCoord, Vec2(0.0f));
    // The swap must take effect at once: the same ray that hit the canvas above now misses, with
    // no step in between.
    mesh->SetMesh(std::make_shared<Mesh>("Empty"));
    EXPECT_FALSE(Physics::Raycast({11, 5, 1.5f}, {0, -1, 0}, hit));
}

}  // namespace

// DynamicsWorld against Bullet's own world: the same scene stepped in both keeps every body's
// pose, velocities and sleep bit for bit, step after step.
#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/dynamics_world.h"

namespace {

using engine::physics_detail::DynamicsWorld;

// Fifty steps a second, so the 400 steps of a run cover 8 seconds.
constexpr btScalar kStep = 1.0f / 50.0f;

// What a scene sets for one body. Left alone, it is a free cube one metre wide with mass 1 under
// ordinary gravity.
struct BodySpec {
    btScalar mass = 1.0f;  // 0: kinematic
    btVector3 position{0, 0, 0};
    btVector3 halfExtents{0.5f, 0.5f, 0.5f};
    btVector3 velocity{0, 0, 0};
    btVector3 spin{0, 0, 0};
    btVector3 angularFactor{1, 1, 1};
    btVector3 gravity{0, -9.81f, 0};
    // Bullet takes damping as the share of velocity lost in a second, so one step multiplies the
    // velocity by (1 - damping) to the power of the step's length.
    btScalar linearDamping = 0.0f;
    btScalar angularDamping = 0.05f;
    bool compound = true;  // the engine gives every body a compound shape
};

// A world of one kind with its bodies, all on the heap as Bullet wants them.
struct Rig {
    explicit Rig(bool ours) {
        world = ours ? std::unique_ptr<btDiscreteDynamicsWorld>(std::make_unique<DynamicsWorld>(
                           &dispatcher, &broadphase, &solver, &configuration))
                     : std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                                 &configuration);
        world->setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounding boxes of active objects only, so a sleeping body
        // keeps the box it had.
        world->setForceUpdateAllAabbs(false);
    }
    // The world holds bare pointers and its destructor still visits the objects left in it, while
    // the bodies and the floor are destroyed before it. So they are taken out first. In a scene
    // without a floor, Bullet finds nothing to remove.
    ~Rig() {
        for (auto& b : bodies) world->removeRigidBody(b.get());
        world->removeCollisionObject(&floor);
    }

    // The slab is half a metre thick each way and centred at -0.5, which puts its top at y = 0. As
    // a plain collision object it has no mass and never moves.
    void AddFloor() {
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world->addCollisionObject(&floor);
    }

    // The order of calls fixes a body's index, by which the test pairs the two worlds. The
    // returned reference stays good while `bodies` grows, because each body is its own heap
    // object.
    btRigidBody& Add(const BodySpec& s) {
        auto box = std::make_unique<btBoxShape>(s.halfExtents);
        btCollisionShape* shape = box.get();
        if (s.compound) {
            // No bounding tree, and room for one child. The compound only points at the box, so
            // both go into `shapes` to live as long as the body.
            auto compound = std::make_unique<btCompoundShape>(false, 1);
            compound->addChildShape(btTransform::getIdentity(), box.get());
            shape = compound.get();
            shapes.push_back(std::move(compound));
        }
        shapes.push_back(std::move(box));
        btVector3 inertia(0, 0, 0);
        // A kinematic body keeps zero inertia, which Bullet treats as one that no impulse can
        // turn.
        if (s.mass > 0) shape->calculateLocalInertia(s.mass, inertia);
        // Without a motion state Bullet takes the pose from the body itself, so a scene moves a
        // kinematic body through setWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(0.3f, 0.2f, 0.1f), s.position);
        auto body = std::make_unique<btRigidBody>(info);
        if (s.mass == 0) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet skips sleeping objects when it derives kinematic velocities from poses, so
            // this body must stay awake even while it stands still.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world->addRigidBody(body.get());
        body->setDamping(s.linearDamping, s.angularDamping);
        // This has to follow addRigidBody, which gives a dynamic body the world's gravity and
        // would overwrite the scene's own.
        body->setGravity(s.gravity);
        body->setLinearVelocity(s.velocity);
        body->setAngularVelocity(s.spin);
        body->setAngularFactor(s.angularFactor);
        bodies.push_back(std::move(body));
        return *bodies.back();
    }

    // Members are destroyed from the last up: bodies, then shapes, floor and world, and only then
    // the solver, broadphase, dispatcher and configuration the world points to. Keep this order
    // when adding a member.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Comparing bytes tells -0.0 from 0.0, which == would not. Only x, y and z count, since the fourth
// float of a btVector3 is padding here.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a.x(), &b.x(), 3 * sizeof(btScalar)) == 0;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) &&
           SameBits(a.getBasis()[2], b.getBasis()[2]) && SameBits(a.getOrigin(), b.getOrigin());
}

// Both functions run once for each of the two worlds, so they must depend on nothing but the rig
// and the step. State kept between calls would make the worlds differ by itself.
struct Scene {
    std::string name;
    std::function<void(Rig&)> build;
    // Runs before each step, as the engine's own code would: `step` counts from 0.
    std::function<void(Rig&, int step)> beforeStep = [](Rig&, int) {};
};

void PrintTo(const Scene& scene, std::ostream* os) {
    *os << scene.name;
}

class DynamicsWorldTest : public testing::TestWithParam<Scene> {};

// Both worlds advance in lockstep and the first difference ends the test, so the trace names the
// step and body where they part rather than a later consequence.
TEST_P(DynamicsWorldTest, StepsAsBulletsOwnWorldBitForBit) {
    const Scene& scene = GetParam();
    Rig ours(true);
    Rig bullet(false);
    scene.build(ours);
    scene.build(bullet);
    ASSERT_EQ(ours.bodies.size(), bullet.bodies.size());
    for (int step = 0; step < 400; ++step) {
        scene.beforeStep(ours, step);
        scene.beforeStep(bullet, step);
        // With 0 as the most substeps, Bullet makes a single step of exactly the time given and
        // carries no remainder over to the next call.
        ours.world->stepSimulation(kStep, 0, kStep);
        bullet.world->stepSimulation(kStep, 0, kStep);
        // A kinematic body's velocities are asked for now and then, as game code would.
        const bool asked = step % 3 == 0;
        for (std::size_t i = 0; i < ours.bodies.size(); ++i) {
            btRigidBody& a = *ours.bodies[i];
            const btRigidBody& b = *bullet.bodies[i];
            SCOPED_TRACE("step " + std::to_string(step) + ", body " + std::to_string(i));
            ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform()));
            // Bullet derives a kinematic body's velocity from the gap between this pose and the
            // world pose, so a difference here would spoil a later step.
            ASSERT_TRUE(
                SameBits(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform()));
            if (a.isKinematicObject()) {
                // On the other steps only the poses of a kinematic body are compared, and our
                // world goes on without being asked to settle its velocities.
                if (!asked) continue;
                static_cast<DynamicsWorld&>(*ours.world).SettleVelocities(a);
            }
            ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity()));
            ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity()));
            ASSERT_EQ(a.getActivationState(), b.getActivationState());
        }
    }
}

// As an angular factor, zero on every axis keeps torques and contacts from changing the spin.
const btVector3 kNoTurning(0, 0, 0);
const btVector3 kNoGravity(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Scenes, DynamicsWorldTest,
    testing::Values(
        // Fish: bodies that cannot turn glide without gravity and run into each other.
        Scene{"GlidersThatCannotTurnCollide",
              [](Rig& r) {
                  for (int i = 0; i < 6; ++i) {
                      BodySpec s;
                      // Bodies of one side start 0.6 apart in height and 0.4 in depth, less than a
                      // cube's width, so they overlap and push each other from the first step. The
                      // two sides close in at 4.5 m/s to begin with.
                      s.position = btVector3(i % 2 ? 4.0f : -4.0f, 1.0f + 0.3f * i, 0.2f * i);
                      s.velocity = btVector3(i % 2 ? -2.0f : 2.5f, 0.1f * i, 0);
                      s.angularFactor = kNoTurning;
                      s.gravity = kNoGravity;
                      s.linearDamping = 0.1f;
                      r.Add(s);
                  }
              },
              // They are steered every step, as the fish's mover does.
              [](Rig& r, int step) {
                  for (auto& b : r.bodies) {
                      // The nudge runs from -0.03 to 0.03 and sums to zero over seven steps.
                      // Setting a velocity does not wake a body, hence the activate call.
                      b->setLinearVelocity(b->getLinearVelocity() * 0.99f +
                                           btVector3(0, 0.01f * (step % 7 - 3), 0));
                      b->activate(true);
                  }
              }},
        Scene{"TumblingBodiesLandAndFallAsleep",
              [](Rig& r) {
                  r.AddFloor();
                  for (int i = 0; i < 5; ++i) {
                      BodySpec s;
                      s.position = btVector3(0.3f * i, 1.0f + 1.2f * i, -0.2f * i);
                      s.spin = btVector3(1.0f * i, 2.0f, -0.5f * i);
                      // Bodies 0, 2 and 4 are compounds, 1 and 3 bare boxes, so contacts between
                      // both kinds of shape occur in one pile.
                      s.compound = i % 2 == 0;
                      r.Add(s);
                  }
              }},
        // Frozen while it spun: its spin stays, and so does the gyroscopic term.
        Scene{"ABodyFrozenWhileSpinning",
              [](Rig& r) {
                  BodySpec s;
                  // Three unequal sides give three unequal moments of inertia. For a cube the
                  // gyroscopic term would be zero and the scene would show nothing.
                  s.halfExtents = btVector3(1.0f, 0.2f, 0.4f);
                  s.spin = btVector3(3.0f, 5.0f, 1.0f);
                  s.gravity = kNoGravity;
                  r.Add(s).setAngularFactor(kNoTurning);
              }},
        // A kinematic body moved by hand pushes bodies that cannot turn, resting on a floor.
        Scene{"AKinematicBodyPushesRestingOnes",
              [](Rig& r) {
                  r.AddFloor();
                  BodySpec pusher;
                  pusher.mass = 0;
                  pusher.position = btVector3(-5, 0.6f, 0);
                  r.Add(pusher);
                  for (int i = 0; i < 4; ++i) {
                      BodySpec s;
                      // Tilted as Add leaves them, the cubes reach about 0.64 below their centres,
                      // so their lowest corners start slightly inside the floor and are pushed
                      // out.
                      s.position = btVector3(-2.0f + 1.1f * i, 0.55f, 0.1f * i);
                      s.angularFactor = i % 2 ? kNoTurning : btVector3(1, 1, 1);
                      r.Add(s);
                  }
              },
              [](Rig& r, int step) {
                  btTransform pose = r.bodies[0]->getWorldTransform();
                  // The pusher advances 0.05 a step from x = -5, so it comes up to the first cube,
                  // at -2, around step 40.
                  pose.setOrigin(btVector3(-5.0f + 0.05f * step, 0.6f, 0));
                  r.bodies[0]->setWorldTransform(pose);
                  // With both poses equal, Bullet derives zero velocity for the pusher, so it
                  // moves the others by overlapping them and not by its speed.
                  r.bodies[0]->setInterpolationWorldTransform(pose);
              }},
        // Bodies in free flight, pushed and turned every step, one held to an upright line:
        // what the solver adds for a body that touches nothing.
        Scene{"PushedAndTurnedInFreeFlight",
              [](Rig& r) {
                  for (int i = 0; i < 3; ++i) {
                      BodySpec s;
                      s.mass = 0.7f + 1.3f * i;
                      s.position = btVector3(3.0f * i, 2.0f, 0);
                      // The negative zeros are deliberate input for SameBits: a world that turns
                      // -0.0 into 0.0 differs in its bits.
                      s.velocity = btVector3(-0.0f, 0.5f * i, 1.0f);
                      s.spin = btVector3(0.2f * i, 0, -0.0f);
                      s.linearDamping = 0.05f * i;
                      btRigidBody& body = r.Add(s);
                      // The factor scales forces axis by axis, so this body takes the upward push
                      // and none of the sideways one.
                      if (i == 2) body.setLinearFactor(btVector3(0, 1, 0));
                  }
              },
              [](Rig& r, int step) {
                  // A damping multiplier remembered from earlier steps would show as a difference
                  // from here on.
                  if (step == 200) r.bodies[1]->setDamping(0.3f, 0.2f);  // a drag set anew
                  for (std::size_t i = 0; i < r.bodies.size(); ++i) {
                      const float k = 0.1f * static_cast<float>(i + 1);
                      // Bullet clears forces at the end of a step, so they are applied anew each
                      // time. For body 1, k is 0.2 and the sideways force runs from -0.4 to 0.4.
                      r.bodies[i]->applyCentralForce(btVector3(k * (step % 5 - 2), 3.0f, -k));
                      r.bodies[i]->applyTorque(btVector3(0, k * (step % 3 - 1), 0.05f));
                  }
              }},
        // Kinematic bodies that walk, turn and stand, as characters do: one sweeps through
        // bodies resting on the floor (the solver reads its velocities), one is met by no one.
        Scene{"KinematicBodiesWalkTurnAndStand",
              [](Rig& r) {
                  r.AddFloor();
                  for (const float z : {0.0f, 8.0f}) {
                      BodySpec walker;
                      walker.mass = 0;
                      walker.position = btVector3(-4, 0.6f, z);
                      r.Add(walker);
                  }
                  for (int i = 0; i < 3; ++i) {
                      BodySpec s;
                      s.position = btVector3(-1.5f + 1.5f * i, 0.55f, 0.3f * i);
                      r.Add(s);
                  }
              },
              // The engine moves them by their world pose alone.
              [](Rig& r, int step) {
                  // Walks for 40 steps and stands for 20: steps 40 to 59, then 100 to 119, and so
                  // on.
                  const bool standing = (step / 20) % 3 == 2;
                  for (int k = 0; k < 2; ++k) {
                      btRigidBody& walker = *r.bodies[static_cast<std::size_t>(k)];
                      if (standing) continue;
                      btTransform pose = walker.getWorldTransform();
                      // The interpolation pose is left at the last step's, so Bullet sees 0.04 m
                      // in 0.02 s and gives the walker 2 m/s along x.
                      pose.setOrigin(pose.getOrigin() + btVector3(0.04f, 0, 0.01f * k));
                      // The angle follows the step count even through a stand, so the first step
                      // after one turns by 1.05 radians at once: from 1.95 at step 39 to 3.0 at
                      // step 60.
                      pose.setRotation(btQuaternion(btVector3(0, 1, 0), 0.05f * step));
                      walker.setWorldTransform(pose);
                  }
              }}),
    [](const testing::TestParamInfo<Scene>& info) { return info.param.name; });

}  // namespace

/*
 * Replaces stages of Bullet's discrete step with versions that skip work whose result is already
 * known or not needed. saveKinematicState records the moves of kinematic bodies, and
 * SettleVelocities turns a record into velocities once a contact, a joint or a removal calls for
 * them. predictUnconstraintMotion keeps each dynamic body's predicted pose, and
 * integrateTransforms uses it again if the solver left the body's velocities alone. The
 * predictions go by position in m_nonStaticRigidBodies, so that list must not change between the
 * two; the moves are found through the body's user index 2.
 */
#include "engine/physics/dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <cstring>

namespace engine::physics_detail {

namespace {

// Whether two vectors hold the same three floats, bit for bit (-0 and 0 differ).
bool SameBits(const btVector3& a, const btVector3& b) {
    // The fourth float of a btVector3 is padding and stays out of the comparison. A difference
    // that does not matter, such as -0 against 0, only costs the caller a fresh calculation.
    return std::memcmp(&a.x(), &b.x(), 3 * sizeof(btScalar)) == 0;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row) {
        if (!SameBits(a.getBasis()[row], b.getBasis()[row])) return false;
    }
    return SameBits(a.getOrigin(), b.getOrigin());
}

// What the solver does to a body that touches nothing: its velocities take the step's forces
// (and the gyroscopic terms it works out), with the solver's zero deltas added first as it adds
// them, and nothing else of it changes.
void Coast(btCollisionObject& object, const btContactSolverInfo& info) {
    // The solver keeps a body's place in its own list in the companion id; -1 means it has none.
    object.setCompanionId(-1);
    btRigidBody* body = btRigidBody::upcast(&object);
    if (!body || body->getInvMass() == 0.0f) return;
    const btScalar dt = info.m_timeStep;
    // Force times inverse mass times step: a force of 10 on a body with inverse mass 0.5 over 0.02
    // s adds 0.1 to the velocity.
    const btVector3 pushed = body->getTotalForce() * body->getInvMass() * dt;
    btVector3 turned = body->getTotalTorque() * body->getInvInertiaTensorWorld() * dt;
    const int flags = body->getFlags();
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
        turned -= body->computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) *
                  body->getInvInertiaTensorWorld() * dt;
    }
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD) {
        turned += body->computeGyroscopicImpulseImplicit_World(dt);
    }
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) {
        turned += body->computeGyroscopicImpulseImplicit_Body(dt);
    }
    const btVector3 none(0, 0, 0);
    // Adding zero is not idle: it turns -0 into 0, and without it the result could differ from the
    // solver's in its sign bit.
    body->setLinearVelocity((body->getLinearVelocity() + none) + pushed);
    body->setAngularVelocity((body->getAngularVelocity() + none) + turned);
}

// Bullet's island callback, but an island that touches nothing skips the solver: the rest are
// gathered into batches of the same contacts, in the same order, as Bullet's own callback does.
struct IslandSolver final : btSimulationIslandManager::IslandCallback {
    IslandSolver(btConstraintSolver& s, const btContactSolverInfo& i, btIDebugDraw* d,
                 btDispatcher* p)
        : solver(s), info(i), drawer(d), dispatcher(p) {}

    void processIsland(btCollisionObject** islandBodies, int numBodies,
                       btPersistentManifold** islandManifolds, int numManifolds,
                       int islandId) override {
        // A negative id means the islands were not split and everything comes in one call, so only
        // a real island without manifolds can coast.
        if (islandId >= 0 && numManifolds == 0) {
            for (int i = 0; i < numBodies; ++i) Coast(*islandBodies[i], info);
            return;
        }
        if (islandId < 0 || info.m_minimumSolverBatchSize <= 1) {
            solver.solveGroup(islandBodies, numBodies, islandManifolds, numManifolds, nullptr, 0,
                              info, drawer, dispatcher);
            return;
        }
        // The pointers are copied because the batch outlives this call. At a minimum of 128,
        // islands with 100 and 40 manifolds are solved together, as only the second takes the
        // total past the limit.
        for (int i = 0; i < numBodies; ++i) bodies.push_back(islandBodies[i]);
        for (int i = 0; i < numManifolds; ++i) manifolds.push_back(islandManifolds[i]);
        if (manifolds.size() > info.m_minimumSolverBatchSize) Flush();
    }

    // A batch that never passes the minimum is still waiting when the last island has been
    // handled, so the owner must call this once more at the end. The early return also keeps
    // &bodies[0] from being taken on an empty array.
    void Flush() {
        if (bodies.size() == 0) return;
        solver.solveGroup(&bodies[0], bodies.size(), manifolds.size() ? &manifolds[0] : nullptr,
                          manifolds.size(), nullptr, 0, info, drawer, dispatcher);
        bodies.resize(0);
        manifolds.resize(0);
    }

    btConstraintSolver& solver;
    const btContactSolverInfo& info;
    btIDebugDraw* drawer;
    btDispatcher* dispatcher;
    btAlignedObjectArray<btCollisionObject*> bodies;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
};

}  // namespace

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Slots keep their old contents, so after the list changes a slot may hold another body's
    // damping. That does no harm: the kept powers depend only on the three values compared below.
    predictions_.resize(static_cast<std::size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject()) continue;
        Prediction& p = predictions_[static_cast<std::size_t>(i)];
        // btRigidBody::applyDamping, with its powers kept.
        if (p.linearDamping != body.getLinearDamping() ||
            p.angularDamping != body.getAngularDamping() || p.dampedStep != timeStep) {
            p.linearDamping = body.getLinearDamping();
            p.angularDamping = body.getAngularDamping();
            p.dampedStep = timeStep;
            // Damping is the share of velocity lost per second: at 0.75 and a step of 0.5 s, 0.25
            // to the power 0.5 keeps half of it.
            p.linearKept = btPow(btScalar(1) - p.linearDamping, timeStep);
            p.angularKept = btPow(btScalar(1) - p.angularDamping, timeStep);
        }
        body.setLinearVelocity(body.getLinearVelocity() * p.linearKept);
        body.setAngularVelocity(body.getAngularVelocity() * p.angularKept);
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        // These are the exact inputs of the prediction, so they are taken after damping;
        // integrateTransforms compares against them before trusting the pose in p.to.
        p.from = body.getWorldTransform();
        p.linear = body.getLinearVelocity();
        p.angular = body.getAngularVelocity();
        p.to = body.getInterpolationWorldTransform();
        // Nothing changes the velocities between here and the solver.
        const bool still = body.getAngularFactor().isZero() && p.angular.isZero();
        const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        // A body that does not spin and cannot be turned has no gyroscopic term, so the solver is
        // spared working it out. The flag is written anew at each step, so setting or clearing it
        // elsewhere does not last.
        body.setFlags(still ? body.getFlags() & ~gyroscopic : body.getFlags() | gyroscopic);
    }
}

// Clears predictive contacts and makes none. As integrateTransforms does no sweep either, a body
// moves its full step whatever its continuous collision settings.
void DynamicsWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1.0f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        const Prediction& p = predictions_[static_cast<std::size_t>(i)];
        // Equal inputs over the same step give the same pose. A body whose velocity was changed by
        // a contact, gravity or another force is predicted again from its new velocity.
        if (SameBits(p.from, body.getWorldTransform()) &&
            SameBits(p.linear, body.getLinearVelocity()) &&
            SameBits(p.angular, body.getAngularVelocity())) {
            body.proceedToTransform(p.to);
        } else {
            body.predictIntegratedTransform(timeStep, predicted);
            body.proceedToTransform(predicted);
        }
    }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Records not settled since the last call are dropped here, even when the step is zero.
    moves_.clear();
    if (timeStep == 0.0f) return;
    // Every object, as Bullet does: a body of no mass counts as static as well as kinematic,
    // and is not among the non-static ones.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* rigid = btRigidBody::upcast(m_collisionObjects[i]);
        if (!rigid || rigid->getActivationState() == ISLAND_SLEEPING) continue;
        btRigidBody& body = *rigid;
        if (!body.isKinematicObject()) continue;
        // Only bodies that never sleep and have no motion state can wait: Bullet's sleep test
        // reads velocities, and its own kinematic save fetches the pose from the motion state.
        if (body.getActivationState() != DISABLE_DEACTIVATION || body.getMotionState()) {
            body.saveKinematicState(timeStep);
            continue;
        }
        body.setUserIndex2(static_cast<int>(moves_.size()));
        // The old interpolation pose is the start of the move, so it must be recorded before the
        // next line overwrites it with the current pose, as Bullet's own save would.
        moves_.push_back({&body, body.getInterpolationWorldTransform(), timeStep});
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
}

// Until this runs, a recorded body still has the velocities of an earlier step. The user index may
// be stale or belong to a body without a record, hence the range test and the check that the slot
// names this body; clearing the slot makes repeated calls harmless.
void DynamicsWorld::SettleVelocities(btRigidBody& body) {
    const int slot = body.getUserIndex2();
    if (slot < 0 || slot >= static_cast<int>(moves_.size())) return;
    Move& move = moves_[static_cast<std::size_t>(slot)];
    if (move.body != &body) return;
    move.body = nullptr;
    // Bullet's own step from the poses it would have had then, so the velocities are its own.
    const btTransform now = body.getWorldTransform();
    // The interpolation pose still holds where the body stood when the move was recorded, while
    // its world pose may have changed since. Bullet is shown the recorded pair, and the present
    // pose is put back afterwards. A move from x = 1 to 1.5 in 0.25 s gives a velocity of 2.
    const btTransform to = body.getInterpolationWorldTransform();
    body.setInterpolationWorldTransform(move.from);
    body.setWorldTransform(to);
    body.saveKinematicState(move.timeStep);
    body.setWorldTransform(now);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    // Settling first lets the body leave with its proper velocities and clears its pointer from
    // moves_.
    SettleVelocities(*body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    auto settle = [this](const btCollisionObject* object) {
        if (!object->isKinematicObject()) return;
        if (btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(object))) {
            SettleVelocities(*body);
        }
    };
    btDispatcher& dispatcher = *getDispatcher();
    // The solver reads the velocities of kinematic bodies that others touch, so they must be
    // settled before any island is solved. A body in several manifolds is worked out only once.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        settle(manifold->getBody0());
        settle(manifold->getBody1());
    }
    // IslandSolver passes no joints to the solver, so a world that has them goes through Bullet's
    // own method once the jointed bodies are settled.
    if (m_constraints.size() > 0) {
        for (int i = 0; i < m_constraints.size(); ++i) {
            SettleVelocities(m_constraints[i]->getRigidBodyA());
            SettleVelocities(m_constraints[i]->getRigidBodyB());
        }
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
        return;
    }
    // Bullet's own steps for a world without joints, with the island callback above.
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), dispatcher.getNumManifolds());
    IslandSolver islands(*m_constraintSolver, solverInfo, getDebugDrawer(), &dispatcher);
    m_islandManager->buildAndProcessIslands(&dispatcher, this, &islands);
    // Solves the last batch, which must happen before the solver is told that all is done.
    islands.Flush();
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

}  // namespace engine::physics_detail

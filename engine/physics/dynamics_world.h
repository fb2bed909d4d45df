#pragma once
// DynamicsWorld: Bullet's discrete dynamics world, less the work it repeats for every body each
// step, with the same results bit for bit. For the physics sources only.
//
// Bullet works out where each body will be three times a step: for its box in the broad phase,
// for swept contacts, and to move it. No body of ours sweeps for fast motion (none has a motion
// threshold) and none restitutes speculatively, so the second is never used; the third is the
// first again when the solver left the body's pose and velocities as they were.
//
// Damping multiplies a body's velocities by powers of what its damping keeps, the same each
// step: they are kept per body. (No body of ours has Bullet's additional damping, which is not
// kept.)
//
// The gyroscopic term of a body that cannot turn (its angular factor is zero) and does not (its
// angular velocity is zero) is a zero that the solver's write-back adds to a zero: it is left out.
//
// A kinematic body's velocities, worked out from how it moved since the last step, are read
// only by the solver when something simulated touches it, and by whoever asks: they are worked
// out then, from the same poses, by Bullet's own code (a big crowd walks through its zones
// untouched). Bodies that may fall asleep or have a motion state are left to Bullet.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Works out a kinematic body's velocities from its last step's move, if that is still to do.
    void SettleVelocities(btRigidBody& body);

    void removeRigidBody(btRigidBody* body) override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

protected:
    void saveKinematicState(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // A body's predicted pose and what it was worked out from, this step.
    struct Prediction {
        btTransform from;
        btVector3 linear;
        btVector3 angular;
        btTransform to;
        // Bullet's damping raises the same numbers to the same power for a body every step:
        // the factors, with the damping and step they were worked out for.
        btScalar linearDamping = -1.0f;
        btScalar angularDamping = -1.0f;
        btScalar dampedStep = 0.0f;
        btScalar linearKept = 1.0f;
        btScalar angularKept = 1.0f;
    };
    std::vector<Prediction> predictions_;  // by index in m_nonStaticRigidBodies

    // A kinematic body's move whose velocities are still to work out; its slot is the body's
    // user index 2. `body` is null once done.
    struct Move {
        btRigidBody* body;
        btTransform from;  // the pose at the step before; the pose it moved to is its
                           // interpolation pose until the next step
        btScalar timeStep;
    };
    std::vector<Move> moves_;
};

}  // namespace engine::physics_detail

#include "engine/physics/dynamics_world.h"

#include <cstring>

namespace engine::physics_detail {

namespace {

// Whether two vectors hold the same three floats, bit for bit (-0 and 0 differ).
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a.x(), &b.x(), 3 * sizeof(btScalar)) == 0;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row) {
        if (!SameBits(a.getBasis()[row], b.getBasis()[row])) return false;
    }
    return SameBits(a.getOrigin(), b.getOrigin());
}

}  // namespace

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    predictions_.resize(static_cast<std::size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject()) continue;
        Prediction& p = predictions_[static_cast<std::size_t>(i)];
        body.applyDamping(timeStep);
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        p.from = body.getWorldTransform();
        p.linear = body.getLinearVelocity();
        p.angular = body.getAngularVelocity();
        p.to = body.getInterpolationWorldTransform();
        // Nothing changes the velocities between here and the solver.
        const bool still = body.getAngularFactor().isZero() && p.angular.isZero();
        const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        body.setFlags(still ? body.getFlags() & ~gyroscopic : body.getFlags() | gyroscopic);
    }
}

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

}  // namespace engine::physics_detail

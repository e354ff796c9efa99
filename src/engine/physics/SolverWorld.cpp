#include "engine/physics/SolverWorld.h"

namespace engine {

void SolverWorld::predictUnconstraintMotion(btScalar step) {
    // A sleeper stands still, and what is foretold for it here is only read once it wakes, which foretells it anew.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        body.applyDamping(step);
        body.predictIntegratedTransform(step, body.getInterpolationWorldTransform());
    }
}

void SolverWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

}  // namespace engine

#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's world, less what it spends each step on bodies that can make no difference there: the sleepers' motion,
/// which is none, and the swept contacts that no body here asks for, as `BodyProxy::StopAtWalls` stands in for them.
class SolverWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar step) override;
    void createPredictiveContacts(btScalar step) override;
};

}  // namespace engine

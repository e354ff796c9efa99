#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's world, less what it spends each step on bodies that can make no difference there: the sleepers' motion,
/// which is none, and the swept contacts that no body here asks for, as `BodyProxy::StopAtWalls` stands in for them.
class SolverWorld final : public btDiscreteDynamicsWorld {
public:
    SolverWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

protected:
    void predictUnconstraintMotion(btScalar step) override;
    void createPredictiveContacts(btScalar step) override;
};

/// Bullet's groups of bodies solved together, joined only by pairs whose boxes meet. Bullet joins two bodies whenever
/// it holds their pair, and it lets go of pairs that have come apart only a few at a time, how many in a step hanging
/// on how many it holds altogether; so a group would hang on for a while to a body that has left it, and for how long
/// would depend on all that the world holds.
class SolverIslands final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
};

/// Bullet's solver, handed each group's contacts and joints in an order of their own. The solver goes over them one
/// after another, so their order decides the last bits of where everything comes to rest; and the order in which
/// Bullet holds them follows when each pair was found and what was dropped before, and so the whole history of the
/// world. Here contacts go by the ids of their two colliders and joints by when they were made, which nothing else in
/// the world changes.
class OrderedSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds, int manifoldCount,
                        btTypedConstraint** constraints, int constraintCount, const btContactSolverInfo& settings,
                        btIDebugDraw* drawer, btDispatcher* dispatcher) override;
};

}  // namespace engine

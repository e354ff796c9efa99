#include "engine/physics/SolverWorld.h"

#include <algorithm>
#include <cstdint>

namespace engine {

SolverWorld::SolverWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Freed as Bullet frees its own, which this stands in for.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(SolverIslands), 16)) SolverIslands;
}

void SolverIslands::updateActivationState(btCollisionWorld* world, btDispatcher*) {
    // Each body that moves by the solver is one of the groups to join, by its place in the world.
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int count = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        if (!object.isStaticOrKinematicObject()) object.setIslandTag(count++);
        object.setCompanionId(-1);
        object.setHitFraction(1);
    }
    initUnionFind(count);
    btOverlappingPairCache& pairs = *world->getPairCache();
    const btBroadphasePair* pair = pairs.getOverlappingPairArrayPtr();
    for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i, ++pair) {
        const btBroadphaseProxy& one = *pair->m_pProxy0;
        const btBroadphaseProxy& other = *pair->m_pProxy1;
        const auto& oneObject = *static_cast<const btCollisionObject*>(one.m_clientObject);
        const auto& otherObject = *static_cast<const btCollisionObject*>(other.m_clientObject);
        if (oneObject.mergesSimulationIslands() && otherObject.mergesSimulationIslands() &&
            TestAabbAgainstAabb2(one.m_aabbMin, one.m_aabbMax, other.m_aabbMin, other.m_aabbMax))
            getUnionFind().unite(oneObject.getIslandTag(), otherObject.getIslandTag());
    }
}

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

namespace {

/// The ids of a manifold's two colliders, the lower first, which every point of it bears. No two manifolds share
/// them; one without points gives the solver nothing.
std::uint64_t OrderOf(const btPersistentManifold* manifold) {
    if (manifold->getNumContacts() == 0) return 0;
    const btManifoldPoint& point = manifold->getContactPoint(0);
    const auto [low, high] = std::minmax(point.m_index0, point.m_index1);
    return std::uint64_t(std::uint32_t(low)) << 32 | std::uint32_t(high);
}

}  // namespace

btScalar OrderedSolver::solveGroup(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                                   int manifoldCount, btTypedConstraint** constraints, int constraintCount,
                                   const btContactSolverInfo& settings, btIDebugDraw* drawer,
                                   btDispatcher* dispatcher) {
    // Both lists are Bullet's own copies for this step, which it reads no more once the group is solved.
    std::sort(manifolds, manifolds + manifoldCount,
              [](const btPersistentManifold* a, const btPersistentManifold* b) { return OrderOf(a) < OrderOf(b); });
    // A ragdoll's joints are made from the hips outward, so that, with the last made first, the trunk that holds the
    // limbs comes last and holds best.
    std::sort(constraints, constraints + constraintCount, [](const btTypedConstraint* a, const btTypedConstraint* b) {
        return a->getUserConstraintId() > b->getUserConstraintId();
    });
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, bodyCount, manifolds, manifoldCount, constraints,
                                                           constraintCount, settings, drawer, dispatcher);
}

}  // namespace engine

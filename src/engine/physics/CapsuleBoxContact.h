#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

/// Finds the contact of a capsule and a box from the nearest points of the capsule's spine and the box's core, where a
/// general search of the two shapes takes many rounds. Every person standing on a pavement is such a pair, each step.
/// Both are rounded as the solver rounds them: the capsule by its radius, the box by its margin. Only a spine that
/// reaches into the core, which leaves no nearest points, goes to the general search.
class CapsuleBoxContact : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxContact(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* one,
                      const btCollisionObjectWrapper* other, bool capsuleSecond);
    ~CapsuleBoxContact() override;

    void processCollision(const btCollisionObjectWrapper* one, const btCollisionObjectWrapper* other,
                          const btDispatcherInfo& settings, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold && ownManifold) manifolds.push_back(manifold);
    }

    struct Maker : btCollisionAlgorithmCreateFunc {
        explicit Maker(bool capsuleSecond) { m_swapped = capsuleSecond; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* one,
                                                       const btCollisionObjectWrapper* other) override;
    };

    /// Lets the dispatcher meet capsules and boxes so, either way round.
    static void Register(btCollisionDispatcher& dispatcher);

private:
    /// The general search, for a spine inside the core.
    void Search(const btCollisionObjectWrapper* one, const btCollisionObjectWrapper* other,
                const btDispatcherInfo& settings, btManifoldResult& result) const;

    btPersistentManifold* manifold;  ///< Shared with the rest of a compound, or its own.
    bool ownManifold = false;
    bool capsuleSecond;
};

}  // namespace engine

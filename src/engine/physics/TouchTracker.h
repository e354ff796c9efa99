#pragma once

#include <vector>

#include "engine/physics/Proxies.h"

namespace engine {

class PhysicsWorld;

/// Remembers which colliders touched or overlapped in the last step, and sends the callbacks for what has changed.
class TouchTracker {
public:
    void Update(PhysicsWorld& world, btDispatcher& dispatcher);

private:
    /// Two colliders' ids, the lower first.
    using Pair = std::pair<int, int>;

    struct Touch {
        Pair Ids;
        Contact Seen;  ///< As the first of the pair sees it.
    };

    /// A point of a manifold that counts toward a contact, and where it was found.
    struct Found {
        Pair Ids;
        int Order;
        const btManifoldPoint* Point;
        const ShapeProxy* Own;
        const ShapeProxy* Other;
    };

    /// Two colliders' overlap as last tested, with the first as visited.
    struct Tested {
        Pair Ids;
        Pair Placed;  ///< The colliders' counts of changes then.
        bool Overlap;
    };

    void CollectContacts(PhysicsWorld& world, btDispatcher& dispatcher);
    void GatherPoints(PhysicsWorld& world, btDispatcher& dispatcher);
    void CollectOverlaps(PhysicsWorld& world);
    /// Asked of each pair that the triggers find, and once a step of each collider.
    bool Listens(ShapeProxy& shape) const { return shape.ListensAsOf == steps ? shape.Listens : AskListens(shape); }
    bool AskListens(ShapeProxy& shape) const;
    bool Overlaps(const ShapeProxy& shape, const ShapeProxy& other);
    /// Asked of each manifold that the solver keeps, and once a step of each collider.
    bool HearsContacts(ShapeProxy& shape) const {
        return shape.HearsContactsAsOf == steps ? shape.HearsContacts : AskHearsContacts(shape);
    }
    bool AskHearsContacts(ShapeProxy& shape) const;
    static const Touch* Find(const std::vector<Touch>& touches, Pair ids);

    std::vector<Touch> contacts;  ///< Sorted by pair.
    std::vector<Touch> contactsBefore;
    std::vector<Found> found;
    std::vector<Pair> overlaps;  ///< Sorted.
    std::vector<Pair> overlapsBefore;
    std::vector<Tested> tested;  ///< Sorted once the step's overlaps are found.
    std::vector<Tested> testedBefore;
    int steps = 0;
};

}  // namespace engine

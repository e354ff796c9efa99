#pragma once

#include <map>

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

    std::map<Pair, Contact> CollectContacts(PhysicsWorld& world, btDispatcher& dispatcher) const;
    void CollectOverlaps(PhysicsWorld& world);
    bool Listens(ShapeProxy& shape) const;

    std::map<Pair, Contact> contacts;  ///< As the first of the pair sees it.
    std::vector<Pair> overlaps;        ///< Sorted.
    int steps = 0;
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/FunctionRef.h"
#include "engine/physics/Shapes.h"

namespace engine {

/// A ray made ready for testing against many boxes.
struct RayProbe {
    Vec3 Origin;
    Vec3 Inverse;       ///< Of the direction, where it is not nearly zero.
    glm::bvec3 Across;  ///< The axes that it runs along at all.

    explicit RayProbe(const Ray& ray) : Origin(ray.Origin) {
        for (int axis = 0; axis < 3; ++axis) {
            Across[axis] = std::abs(ray.Direction[axis]) >= 1e-12f;
            Inverse[axis] = Across[axis] ? 1 / ray.Direction[axis] : 0;
        }
    }

    /// Whether it enters the box within its reach. A box that it only grazes counts. A box that holds another is
    /// entered whenever that one is, and a longer reach enters whatever a shorter one does.
    /// Kept in line, as walks ask it for each node.
    [[gnu::always_inline]] bool Enters(const btDbvtVolume& volume, float reach) const {
        constexpr float Grazing = 1e-4f;
        float enter = 0;
        float leave = reach;
        for (int axis = 0; axis < 3; ++axis) {
            const float low = volume.Mins()[axis] - Grazing - Origin[axis];
            const float high = volume.Maxs()[axis] + Grazing - Origin[axis];
            if (!Across[axis]) {
                if (low > 0 || high < 0) return false;
                continue;
            }
            float near = low * Inverse[axis];
            float far = high * Inverse[axis];
            if (near > far) std::swap(near, far);
            enter = std::max(enter, near);
            leave = std::min(leave, far);
            if (enter > leave) return false;
        }
        return true;
    }
};

/// A segment tested against boxes in just the way that the tree's own ray test does it, so that a walk with it meets
/// the same leaves as that test. Like the probe's, its test passes for a box whenever it does for one inside it.
struct SegmentProbe {
    btVector3 From;
    btVector3 Inverse;  ///< Of the direction, and huge along an axis that it does not run along.
    unsigned Signs[3];
    float Length;

    SegmentProbe(const btVector3& from, const btVector3& to) : From(from) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            Inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            Signs[axis] = Inverse[axis] < 0;
        }
        Length = direction.dot(to - from);
    }

    [[gnu::always_inline]] bool Enters(const btDbvtVolume& volume) const {
        const btVector3 bounds[2] = {volume.Mins(), volume.Maxs()};
        btScalar enter = 1;
        return btRayAabb2(From, Inverse, Signs, bounds, enter, 0, Length);
    }
};

/// The leaves of one tree by the upright columns of the map that their boxes stand in, so that a short cast looks at
/// the few leaves of its columns instead of walking down the tree, where the long slabs of the ground overlap nearly
/// everywhere and make every walk long. A column is listed when a cast first needs it, and listed anew once the tree's
/// leaves have come, gone or grown; the tree's own shape may change meanwhile, as it is only ever asked for the order
/// of the leaves found.
class TreeColumns {
public:
    static constexpr float Width = 4;  ///< Metres.
    /// Beyond this many columns or leaves met, a cast walks down the tree after all.
    static constexpr int MostColumns = 12;
    static constexpr std::size_t MostLeaves = 48;
    using Found = std::array<const btDbvtNode*, MostLeaves>;

    /// Gives how many leaves of the tree that lie along the segment pass the test, put at the start of `found` in the
    /// order in which a walk down the tree that takes the second child first meets them; or nothing when the segment
    /// is too long for the columns to pay. The test must pass only for boxes within a centimetre of the segment.
    /// `version` must change whenever a leaf of the tree comes, goes or changes its box.
    std::optional<std::size_t> Along(const btDbvt& tree, int version, Vec3 from, Vec3 to,
                                     FunctionRef<bool(const btDbvtVolume&)> enters, Found& found);
    /// The same, but it only reads, and so may run on several threads at once: it also gives nothing when a column
    /// that it needs is not listed as of the version. `List` first for each segment.
    std::optional<std::size_t> AlongListed(int version, Vec3 from, Vec3 to,
                                           FunctionRef<bool(const btDbvtVolume&)> enters, Found& found) const;
    /// Lists the columns that a segment crosses, when it is short enough for them.
    void List(const btDbvt& tree, int version, Vec3 from, Vec3 to);

private:
    struct Column {
        int Version = std::numeric_limits<int>::min();  ///< Of the tree when it was listed.
        std::vector<const btDbvtNode*> Leaves;
    };
    /// Columns listed before the map is cleared, which bounds the memory.
    static constexpr std::size_t MostKept = 16384;

    const Column& ColumnAt(const btDbvt& tree, int version, int x, int z);
    /// Gives the leaves along the segment from the columns that `columnAt` gives, or nothing.
    template <class Lookup>
    static std::optional<std::size_t> Gather(Vec3 from, Vec3 to, const Lookup& columnAt,
                                             FunctionRef<bool(const btDbvtVolume&)> enters, Found& found);

    std::unordered_map<std::int64_t, Column> columns;
};

}  // namespace engine

#include "engine/physics/RayWalk.h"

#include <algorithm>

namespace engine {
namespace {

/// Metres by which the columns of a segment reach beyond it on each side: far more than the rounding of the sums that
/// find them, or the grazing that a test allows.
constexpr float ColumnPad = 0.01f;
/// Metres of height that a column stands for, which is all of it.
constexpr float Endless = 1e9f;
/// The deepest leaf whose way down is told apart; a deeper one is found by a walk down the tree.
constexpr int DeepestTurn = 256;

int ColumnOf(float coordinate) { return int(std::floor(coordinate / TreeColumns::Width)); }

std::int64_t KeyOf(int x, int z) { return (std::int64_t(x) << 32) | std::uint32_t(z); }

/// The turns on the way from the root down to a leaf, the first in the highest bit. The first child is the higher turn,
/// as a walk takes the second child first, so that ways compare as the walk meets their leaves.
using Way = std::array<std::uint64_t, DeepestTurn / 64>;

std::optional<Way> WayTo(const btDbvtNode* leaf) {
    std::array<bool, DeepestTurn> upward;
    int depth = 0;
    for (const btDbvtNode* node = leaf; node->parent; node = node->parent) {
        if (depth == DeepestTurn) return std::nullopt;
        upward[depth++] = node->parent->childs[0] == node;
    }
    Way way{};
    for (int level = 0; level < depth; ++level) {
        if (upward[depth - 1 - level]) way[level / 64] |= std::uint64_t(1) << (63 - level % 64);
    }
    return way;
}

struct Collector : btDbvt::ICollide {
    std::vector<const btDbvtNode*>& Leaves;

    explicit Collector(std::vector<const btDbvtNode*>& leaves) : Leaves(leaves) {}

    void Process(const btDbvtNode* leaf) override { Leaves.push_back(leaf); }
};

}  // namespace

const TreeColumns::Column& TreeColumns::ColumnAt(const btDbvt& tree, int version, int x, int z) {
    if (columns.size() >= MostKept) columns.clear();
    Column& column = columns[KeyOf(x, z)];
    if (column.Version != version) {
        column.Version = version;
        column.Leaves.clear();
        Collector collect(column.Leaves);
        const btVector3 low(float(x) * Width, -Endless, float(z) * Width);
        const btVector3 high(float(x + 1) * Width, Endless, float(z + 1) * Width);
        tree.collideTV(tree.m_root, btDbvtVolume::FromMM(low, high), collect);
    }
    return column;
}

template <class Lookup>
std::optional<std::size_t> TreeColumns::Gather(Vec3 from, Vec3 to, const Lookup& columnAt,
                                               FunctionRef<bool(const btDbvtVolume&)> enters, Found& found) {
    const Vec3 low = glm::min(from, to) - ColumnPad;
    const Vec3 high = glm::max(from, to) + ColumnPad;
    if (!(high.x - low.x < MostColumns * Width && high.z - low.z < MostColumns * Width)) return std::nullopt;

    // Strips of the map across x, each with the columns that the ray crosses within it.
    struct Strip {
        int X;
        int FirstZ;
        int LastZ;
    };
    std::array<Strip, MostColumns> strips;
    int stripCount = 0;
    int columnCount = 0;
    const float runX = to.x - from.x;
    for (int x = ColumnOf(low.x); x <= ColumnOf(high.x); ++x) {
        float zA = from.z;
        float zB = to.z;
        if (std::abs(runX) > 1e-6f) {
            const float tA = Clamp((std::max(low.x, float(x) * Width - ColumnPad) - from.x) / runX, 0.0f, 1.0f);
            const float tB = Clamp((std::min(high.x, float(x + 1) * Width + ColumnPad) - from.x) / runX, 0.0f, 1.0f);
            zA = from.z + (to.z - from.z) * tA;
            zB = from.z + (to.z - from.z) * tB;
        }
        const int firstZ = ColumnOf(std::min(zA, zB) - ColumnPad);
        const int lastZ = ColumnOf(std::max(zA, zB) + ColumnPad);
        columnCount += lastZ - firstZ + 1;
        if (columnCount > MostColumns) return std::nullopt;
        strips[stripCount++] = {x, firstZ, lastZ};
    }

    std::size_t count = 0;
    for (int strip = 0; strip < stripCount; ++strip) {
        for (int z = strips[strip].FirstZ; z <= strips[strip].LastZ; ++z) {
            const Column* column = columnAt(strips[strip].X, z);
            if (!column) return std::nullopt;
            for (const btDbvtNode* leaf : column->Leaves) {
                // What lies wholly beyond the segment's padded bounds is too far from it to pass, and is passed over
                // for less than the test.
                const btDbvtVolume& box = leaf->volume;
                if (box.Mins().y() > high.y || box.Maxs().y() < low.y || box.Mins().x() > high.x ||
                    box.Maxs().x() < low.x || box.Mins().z() > high.z || box.Maxs().z() < low.z || !enters(box))
                    continue;
                if (count == MostLeaves) return std::nullopt;
                found[count++] = leaf;
            }
        }
    }
    if (count < 2) return count;

    std::array<std::pair<Way, const btDbvtNode*>, MostLeaves> ordered;
    for (std::size_t i = 0; i < count; ++i) {
        const auto way = WayTo(found[i]);
        if (!way) return std::nullopt;
        ordered[i] = {*way, found[i]};
    }
    std::sort(ordered.begin(), ordered.begin() + count, [](const auto& a, const auto& b) { return a.first < b.first; });
    // A leaf that stands in two of the columns comes twice.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (kept == 0 || found[kept - 1] != ordered[i].second) found[kept++] = ordered[i].second;
    }
    return kept;
}

std::optional<std::size_t> TreeColumns::Along(const btDbvt& tree, int version, Vec3 from, Vec3 to,
                                              FunctionRef<bool(const btDbvtVolume&)> enters, Found& found) {
    const auto columnAt = [&](int x, int z) { return &ColumnAt(tree, version, x, z); };
    return Gather(from, to, columnAt, enters, found);
}

std::optional<std::size_t> TreeColumns::AlongListed(int version, Vec3 from, Vec3 to,
                                                    FunctionRef<bool(const btDbvtVolume&)> enters, Found& found) const {
    const auto columnAt = [&](int x, int z) -> const Column* {
        const auto listed = columns.find(KeyOf(x, z));
        return listed != columns.end() && listed->second.Version == version ? &listed->second : nullptr;
    };
    return Gather(from, to, columnAt, enters, found);
}

void TreeColumns::List(const btDbvt& tree, int version, Vec3 from, Vec3 to) {
    Found found;
    const auto columnAt = [&](int x, int z) { return &ColumnAt(tree, version, x, z); };
    Gather(
        from, to, columnAt, [](const btDbvtVolume&) { return false; }, found);
}

}  // namespace engine

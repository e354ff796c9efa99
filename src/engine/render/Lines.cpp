/*
 * Builds camera-facing strips from a list of world points. Each kind of ribbon supplies its Path,
 * and the shared code turns that into bounds and quads, asking for it anew each time. A path must
 * therefore come out the same for both calls in a frame, which is why a bolt draws its random
 * shape from a fixed seed. Trails gather their points after animation and drop them as they age.
 */
#include "engine/render/Lines.h"

#include "engine/math/Random.h"
#include "engine/render/pipeline/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// A bolt has two to the power of this many segments.
constexpr int BoltSplits = 5;
/// How much less a bolt strays with each split.
constexpr float BoltCalming = 0.6f;

float PathLength(std::span<const Vec3> path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

void CutAtLength(std::vector<Vec3>& path, float length) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float segment = Distance(path[i - 1], path[i]);
        if (segment >= length) {
            // Cutting points at 0, 3 and 7 to a length of 5 leaves 2 for the second segment, so
            // the last point moves to 5. The shortened path then ends the loop.
            path[i] = MoveTowards(path[i - 1], path[i], length);
            path.resize(i + 1);
        }
        length -= segment;
    }
}

}  // namespace

Bounds Ribbon::WorldBounds() const {
    const std::vector<Vec3> path = Path();
    if (path.empty()) return Bounds::Around(GetNode()->Position(), {});
    Bounds bounds = Bounds::Empty();
    for (const Vec3 point : path) bounds.Include(point);
    // The widest end is added to the whole size, which gives half of it on each side.
    return Bounds::Around(bounds.Center(), bounds.Size() + std::max(StartWidth, EndWidth));
}

void Ribbon::Submit(render::DrawList& list) const {
    std::vector<Vec3> path = Path();
    // Repeated points would make segments without a direction.
    path.erase(std::unique(path.begin(), path.end()), path.end());
    const float length = PathLength(path);
    if (length <= 0) return;
    // A material can reveal the ribbon gradually through this value, where 0.5 draws the first
    // half.
    if (const Vec4* progress = Materials.empty() || !Materials[0] ? nullptr : Materials[0]->Values.Find("_Progress")) {
        CutAtLength(path, length * Clamp01(progress->x));
    }

    list.BeginQuads(Materials);
    std::array<Vertex, 2> previous;
    float travelled = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec3 before = path[i > 0 ? i - 1 : i];
        const Vec3 after = path[std::min(i + 1, path.size() - 1)];
        travelled += Distance(before, path[i]);
        // The length is that of the uncut path, so colours and widths stay in place while the
        // progress changes.
        const float share = travelled / length;
        // Adding the directions in and out of a point aims its edge between them, and the quads on
        // both sides share that edge without a gap at the bend.
        const Vec3 along = Normalized(path[i] - before) + Normalized(after - path[i]);
        // At 0.02 metres per pixel, a MinPixels of 2 widens anything thinner than 0.04 metres.
        const float width =
            std::max(Lerp(StartWidth, EndWidth, share), list.Viewer.MetresPerPixel(path[i]) * MinPixels);
        const Vec3 side = Normalized(Cross(along, list.Viewer.TowardEye(path[i]))) * (width / 2);
        const std::uint32_t tint = Lerp(StartColor, EndColor, share).Packed();
        const std::array edge{Vertex{path[i] - side, axis::Up, {share, 0}, tint},
                              Vertex{path[i] + side, axis::Up, {share, 1}, tint}};
        if (i > 0) list.AddQuad({previous[0], edge[0], edge[1], previous[1]});
        previous = edge;
    }
}

std::vector<Vec3> LineRenderer::Path() const {
    std::vector<Vec3> path = Points;
    if (!InWorldSpace) {
        const Mat4 toWorld = render::DrawnMatrix(*GetNode());
        for (Vec3& point : path) point = toWorld * Vec4(point, 1);
    }
    // The first point is repeated so that the strip also draws the closing segment.
    if (Closed && !path.empty()) path.push_back(path.front());
    return path;
}

void TrailRenderer::Clear() { marks.clear(); }

void TrailRenderer::OnAfterAnimation() {
    const float now = Time::Now();
    // The last mark to expire is kept, for the tail to slide away from.
    while (!marks.empty() && now - marks[std::min<std::size_t>(1, marks.size() - 1)].Time >= Lifetime) {
        marks.erase(marks.begin());
    }
    // Marks expire above even when nothing is emitted, so a stopped trail still shrinks away.
    if (!Emitting) return;
    const Vec3 here = GetNode()->DrawnPosition();
    if (marks.empty() || Distance(marks.back().Position, here) >= MinSpacing) marks.push_back({here, now});
}

void TrailRenderer::OnDisable() {
    Ribbon::OnDisable();
    // Otherwise a trail enabled again elsewhere would stretch from its old place to the new one.
    Clear();
}

std::vector<Vec3> TrailRenderer::Path() const {
    std::vector<Vec3> path;
    // The node itself leads the path, since it may have moved less than MinSpacing past its newest
    // mark.
    if (Emitting) path.push_back(GetNode()->DrawnPosition());
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) path.push_back(mark->Position);
    if (marks.size() > 1) {
        // The tail slides smoothly between the two oldest marks. For marks from 3.9 and 4.2, with
        // a Lifetime of 1 at time 5, it has covered a third of the way.
        const float expired = InverseLerp(marks[0].Time, marks[1].Time, Time::Now() - Lifetime);
        path.back() = Lerp(marks[0].Position, marks[1].Position, expired);
    }
    return path;
}

void BoltRenderer::Flash() { flashedAt = Time::Now(); }

// Before the first flash the time since it is infinite, so a manual bolt stays hidden.
bool BoltRenderer::IsShowing() const { return IsLive() && (!Manual || Time::Now() - flashedAt < Duration); }

std::vector<Vec3> BoltRenderer::Path() const {
    if (!IsShowing()) return {};
    // Time is split into slots that each hold one shape: with a Duration of 0.08, times from 0.96
    // up to 1.04 fall in slot 12. The step is a lower limit for a very short Duration.
    const float strike = Manual ? flashedAt : std::floor(Time::Now() / std::max(Duration, Time::Step));
    // The instance's number in the upper half gives bolts that strike together different shapes.
    RandomStream dice(std::uint64_t(InstanceId()) << 32 | std::bit_cast<std::uint32_t>(strike));

    std::vector<Vec3> path((1 << BoltSplits) + 1);
    path.front() = StartPosition + (StartNode ? StartNode->DrawnPosition() : Vec3(0));
    path.back() = EndPosition + (EndNode ? EndNode->DrawnPosition() : Vec3(0));
    const Vec3 span = path.back() - path.front();
    // With both ends in one place there is no direction to stray from, and an empty path draws
    // nothing.
    if (span == Vec3(0)) return {};
    float stray = Chaos * Length(span);
    // Each pass fills the points midway between those already set: 16, then 8 and 24, down to the
    // odd ones. A bolt of 10 metres with a Chaos of 0.12 strays up to 1.2 metres in the first pass
    // and 0.72 in the second.
    for (std::size_t step = path.size() / 2; step > 0; step /= 2, stray *= BoltCalming) {
        for (std::size_t i = step; i < path.size(); i += 2 * step) {
            // Only the sideways part of the random offset is used, so points stay evenly spaced
            // along the bolt and it never doubles back.
            path[i] = (path[i - step] + path[i + step]) / 2.0f + ProjectOnPlane(dice.InUnitSphere(), span) * stray;
        }
    }
    return path;
}

}  // namespace engine

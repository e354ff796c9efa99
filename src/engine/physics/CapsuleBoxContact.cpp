/*
 * Finds the contact of a capsule and a box by a direct nearest-point sum instead of an iterative
 * search. Register gives the dispatcher one maker for each order of the pair, and the makers build
 * the algorithm whose processCollision then handles that pair. The sum runs in the box's space on
 * the bare spine and the box's core; radius and margin are only taken off afterwards. A spine that
 * touches or enters the core is handed to Bullet's GJK and EPA search instead.
 */
#include "engine/physics/CapsuleBoxContact.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

/// Metres between spine and core below which the nearest points no longer give a sound normal.
constexpr btScalar Inside = 1e-4f;

/// The point of a segment, from `start` along `way` for t in [0, 1], nearest to the box of half size `half` around the
/// origin, as its t. The squared distance is a sum of one quadratic per axis for each stretch between the points where
/// the segment crosses a face's plane, so the least is found stretch by stretch.
btScalar NearestAlong(const btVector3& start, const btVector3& way, const btVector3& half) {
    // Room for both ends and two crossings on each of three axes, 2 + 3 * 2 = 8, so count cannot
    // run past the end.
    std::array<btScalar, 8> cuts{0, 1};
    int count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        // A segment parallel to this axis's faces never crosses them, and the division below would
        // be by zero.
        if (way[axis] == 0) continue;
        for (const btScalar face : {-half[axis], half[axis]}) {
            const btScalar t = (face - start[axis]) / way[axis];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    // Sorts only the filled part, as the unused zeros behind it would otherwise move to the front.
    // Equal cuts do no harm: they make a stretch of no length, where low equals high.
    std::sort(cuts.begin(), cuts.begin() + count);
    const auto apart = [&](btScalar t) {
        const btVector3 point = start + way * t;
        btScalar sum = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar out = std::max(btScalar(0), std::abs(point[axis]) - half[axis]);
            sum += out * out;
        }
        return sum;
    };
    btScalar best = 0;
    btScalar bestApart = BT_LARGE_FLOAT;
    for (int cut = 0; cut + 1 < count; ++cut) {
        const btScalar low = cuts[cut];
        const btScalar high = cuts[cut + 1];
        // No face's plane is crossed between neighbouring cuts, so the middle tells for the whole
        // stretch which axes lie outside the box.
        const btScalar middle = (low + high) / 2;
        // Which faces lie behind the point across this stretch, and so which axes count.
        btScalar square = 0;
        btScalar linear = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar at = start[axis] + way[axis] * middle;
            if (std::abs(at) <= half[axis]) continue;
            // Signed offset of the start from the face that counts. The squared distance on this
            // axis is (from + way * t)², and setting the slope of the sum to zero gives t =
            // -linear / square.
            const btScalar from = start[axis] - (at > 0 ? half[axis] : -half[axis]);
            square += way[axis] * way[axis];
            linear += way[axis] * from;
        }
        // With start (-2, 3, 0), way (4, 0, 0) and half (1, 1, 1) the first stretch is 0 to 0.25:
        // square is 16, linear -4, so t is 0.25. In the next only y counts, which does not change
        // along the way; square is 0 and any t there is as near as the middle.
        const btScalar t = square > 0 ? std::clamp(-linear / square, low, high) : middle;
        // The strict comparison keeps the earlier stretch when two are equally near.
        if (const btScalar distance = apart(t); distance < bestApart) {
            bestApart = distance;
            best = t;
        }
    }
    return best;
}

}  // namespace

CapsuleBoxContact::CapsuleBoxContact(const btCollisionAlgorithmConstructionInfo& info,
                                     const btCollisionObjectWrapper* one, const btCollisionObjectWrapper* other,
                                     bool capsuleSecond)
    : btActivatingCollisionAlgorithm(info, one, other), manifold(info.m_manifold), capsuleSecond(capsuleSecond) {}

CapsuleBoxContact::~CapsuleBoxContact() {
    // A manifold that came with the construction info belongs to someone else; only one made in
    // processCollision is given back.
    if (ownManifold && manifold) m_dispatcher->releaseManifold(manifold);
}

btCollisionAlgorithm* CapsuleBoxContact::Maker::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                         const btCollisionObjectWrapper* one,
                                                                         const btCollisionObjectWrapper* other) {
    // The object is built in place in the dispatcher's memory, so it must go back through the
    // dispatcher and never through delete.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxContact));
    return new (memory) CapsuleBoxContact(info, one, other, m_swapped);
}

void CapsuleBoxContact::Register(btCollisionDispatcher& dispatcher) {
    // The dispatcher keeps bare pointers to these makers, so they are static to outlive it.
    static Maker capsuleFirst(false);
    static Maker boxFirst(true);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxFirst);
}

void CapsuleBoxContact::processCollision(const btCollisionObjectWrapper* one, const btCollisionObjectWrapper* other,
                                         const btDispatcherInfo& settings, btManifoldResult* result) {
    // Made at the first call and kept, so that contact points last from step to step.
    if (!manifold) {
        manifold = m_dispatcher->getNewManifold(one->getCollisionObject(), other->getCollisionObject());
        ownManifold = true;
    }
    result->setPersistentManifold(manifold);

    const btCollisionObjectWrapper* round = capsuleSecond ? other : one;
    const btCollisionObjectWrapper* square = capsuleSecond ? one : other;
    const auto& capsule = static_cast<const btCapsuleShape&>(*round->getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*square->getCollisionShape());
    const btTransform& boxPose = square->getWorldTransform();
    const btTransform& capsulePose = round->getWorldTransform();

    // In the box's space, where its core is the box of half size `half` around the origin.
    const btVector3 spine = capsulePose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btVector3 start = boxPose.invXform(capsulePose.getOrigin() - spine);
    const btVector3 way = boxPose.invXform(capsulePose.getOrigin() + spine) - start;
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btVector3 onSpine = start + way * NearestAlong(start, way, half);
    btVector3 nearest = onSpine;
    // Clamping each coordinate to between -half and half gives the core's point nearest to the
    // spine's.
    nearest.setMax(-half);
    nearest.setMin(half);
    const btVector3 gap = onSpine - nearest;
    const btScalar apart = gap.length();
    if (apart <= Inside) {
        Search(one, other, settings, *result);
    } else {
        // From the box toward the capsule.
        const btVector3 normal = boxPose.getBasis() * (gap / apart);
        // Negative when the two overlap. With radius 0.4 and margin 0.04, a spine 0.5 from the
        // core leaves a gap of 0.06, and one at 0.42 a depth of -0.02.
        const btScalar depth = apart - capsule.getRadius() - box.getMargin();
        // Bullet wants the normal to point from the second body to the first, and the point to lie
        // on the second body's surface: the capsule's here, the box's otherwise.
        if (capsuleSecond) {
            result->addContactPoint(-normal, boxPose(onSpine) - normal * capsule.getRadius(), depth);
        } else {
            result->addContactPoint(normal, boxPose(nearest) + normal * box.getMargin(), depth);
        }
    }
    if (ownManifold) result->refreshContactPoints();
}

void CapsuleBoxContact::Search(const btCollisionObjectWrapper* one, const btCollisionObjectWrapper* other,
                               const btDispatcherInfo& settings, btManifoldResult& result) const {
    static btGjkEpaPenetrationDepthSolver depthSolver;
    btVoronoiSimplexSolver simplex;
    const auto* a = static_cast<const btConvexShape*>(one->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(other->getCollisionShape());
    btGjkPairDetector search(a, b, &simplex, &depthSolver);
    btGjkPairDetector::ClosestPointInput input;
    // Pairs further apart than this give no contact. The manifold is read here, so
    // processCollision must have set it before.
    const btScalar reach = a->getMargin() + b->getMargin() + manifold->getContactBreakingThreshold() +
                           result.m_closestPointDistanceThreshold;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = one->getWorldTransform();
    input.m_transformB = other->getWorldTransform();
    // The shapes go in by the pair's own order, so nothing has to be turned round for
    // capsuleSecond here.
    search.getClosestPoints(input, result, settings.m_debugDraw);
}

}  // namespace engine

#pragma once

#include <array>
#include <bit>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/base/FunctionRef.h"
#include "engine/physics/Proxies.h"
#include "engine/physics/RayWalk.h"
#include "engine/physics/SolverWorld.h"
#include "engine/physics/TouchTracker.h"

namespace engine {

/// All live colliders, bodies and joints. Changes are only noted when they happen, and caught up with before the next
/// query that may meet what changed, or the step. Bullet's world holds what is solid; queries and triggers use trees of
/// single colliders beside it, kept apart by whether they have a body, so that what moves can be matched against the
/// still city tree against tree. Of the still solids, only those near some body stand in Bullet's world, whose every
/// step goes over all it holds.
class PhysicsWorld {
public:
    std::vector<BodyProxy*> Bodies;
    std::vector<Ref<SprungWheel>> Wheels;
    std::array<LayerMask, LayerCount> LayerMeets;

    PhysicsWorld();
    ~PhysicsWorld();
    static PhysicsWorld& Get();
    /// Starts afresh once nothing is left in the world, keeping only which layers meet. Bullet's trees, caches and pair
    /// lists, and the numbering of colliders, all keep traces of what came and went, and what they keep changes the
    /// order in which contacts are solved; so without this a scene would not run as it did when it was the first.
    static void Renew();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkStale(Collider& collider, bool homeless);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    JointProxy* ProxyOf(const Joint& joint);
    static ShapeProxy* ProxyOf(const Collider& collider) { return collider.proxy.get(); }
    static BodyProxy* ProxyOf(const RigidBody& body) { return body.proxy.get(); }
    ShapeProxy* ShapeById(int id) const;

    /// Whether the layers and the ignore lists let the two meet.
    bool MayMeet(const ShapeProxy& a, const ShapeProxy& b) const {
        return LayerMeets[a.Layer].Has(b.Layer) && ((a.Ignored.empty() && b.Ignored.empty()) || NeitherIgnores(a, b));
    }
    /// Notes that two colliders that met may no longer: one changed its layer or is to ignore another. The matrix of
    /// layers is watched without it.
    void NoteMeetingsNarrowed() { ++narrowings; }
    /// Whether nothing that keeps colliders apart changed before this step: then no point that the solver holds became
    /// forbidden, as each was allowed when it was found or at the step after.
    bool MeetingsKept() const { return meetingsKept; }

    /// Gives a solver the settings that ours runs with.
    static void Tune(btContactSolverInfo& settings);

    /// `StillSolids` leaves out the solids that have a body.
    enum class Among { Solids = 1, Triggers = 2, All = 3, StillSolids = 4 };
    static bool AmongTriggers(Among among) { return among == Among::Triggers || among == Among::All; }

    /// Catches up with the colliders that a query among these kinds and layers may meet, and with any whose tree is
    /// not known; the colliders of bodies on other layers wait, mostly until the step moves them again.
    void CatchUpShapes(Among among = Among::All, LayerMask layers = LayerMask::All());
    /// The same, for the many casts in between steps, most of which find nothing changed since the last.
    void CatchUpIfStale(Among among = Among::All, LayerMask layers = LayerMask::All()) {
        if (!stale.empty() || StaleFor(among, layers)) CatchUpShapes(among, layers);
    }
    void CatchUp(BodyProxy& body);
    void Step();

    using Visitor = std::function<void(ShapeProxy&)>;
    /// These two visit the colliders whose bounds are met. The ray's direction is a unit.
    /// Trees that hold no collider on the given layers are passed over, and the rest is for the visitor to sort out.
    void VisitInBounds(const Bounds& bounds, Among among, FunctionRef<void(ShapeProxy&)> visit,
                       LayerMask layers = LayerMask::All());
    void VisitAlongRay(const Ray& ray, float distance, Among among, FunctionRef<void(ShapeProxy&)> visit,
                       LayerMask layers = LayerMask::All());
    /// Casts that run side by side must only read, yet a cast lists the columns of still solids that it crosses when it
    /// first needs them. This cast visits the same colliders in the same order as `VisitAlongRay`, but only reads:
    /// where a column is not listed it walks down the tree, and it gives false, so that `ListAlongRay` can list them
    /// later.
    bool VisitAlongListedRay(const Ray& ray, float distance, Among among, FunctionRef<void(ShapeProxy&)> visit,
                             LayerMask layers = LayerMask::All()) const;
    void ListAlongRay(const Ray& ray, float distance);
    /// Whether the test passes for some solid with a body, on the given layers, whose leaf meets the bounds. It only
    /// reads, and stops at the first.
    bool AnyMovingSolidIn(const Bounds& bounds, LayerMask layers, FunctionRef<bool(const ShapeProxy&)> test) const;
    /// Visits what the ray may meet in the same order, but each visit gives the distance beyond which nothing matters
    /// any more, and what lies wholly beyond it is passed over.
    void VisitNearerAlongRay(const Ray& ray, float distance, Among among, FunctionRef<float(ShapeProxy&)> visit,
                             LayerMask layers = LayerMask::All());
    /// Visits once each pair of colliders with bounds that meet where one has a body and one is a trigger, other than
    /// two of the same body, and where the layer of the first meets that of the second. The one with a body comes
    /// first; of two with bodies, the older. The ignore lists are for the visitor.
    void VisitTriggerPairs(FunctionRef<void(ShapeProxy&, ShapeProxy&)> visit);

private:
    /// Where a stale collider is now, worked out ahead of catching up with it.
    struct PlacedShape {
        Placement Placed;
        std::optional<Bounds> Extent;  ///< When its geometry stays.
        bool Done = false;
    };

    /// Whether a query among these may meet a stale collider that waits.
    bool StaleFor(Among among, LayerMask layers) const {
        const std::uint32_t asked = layers.Bits();
        return hurried || (among != Among::Triggers && (waitingLayers[0] & asked)) ||
               (AmongTriggers(among) && (waitingLayers[1] & asked));
    }
    /// Whether a stale collider may wait for a query that may meet it: one that has its place among the moving ones.
    static bool MayWait(const ShapeProxy& shape) { return shape.Body && shape.Leaf && !shape.Homeless; }
    void VisitMovingTriggerPairs(FunctionRef<void(ShapeProxy&, ShapeProxy&)> visit);
    static bool NeitherIgnores(const ShapeProxy& a, const ShapeProxy& b);
    /// Places the stale colliders side by side, by index in `stale`.
    std::vector<PlacedShape>& PlaceStaleShapes();
    void CatchUp(ShapeProxy& shape, PlacedShape* placed = nullptr);
    void Rehome(ShapeProxy& shape);
    void Evict(ShapeProxy& shape);
    void Withdraw(BodyProxy& body);
    /// The still solids, still triggers and query-only solids, then a tree of moving solids for each layer and one of
    /// moving triggers for each, so that a query passes over at once the moving colliders on layers that it does not
    /// ask for, such as people for a ray after the ground or cars for one after people.
    static constexpr int StillSolidTree = 0;
    static constexpr int StillTriggerTree = 1;
    static constexpr int QueryOnlyTree = 2;
    static constexpr int MovingSolidTrees = 3;
    static constexpr int MovingTriggerTrees = MovingSolidTrees + LayerCount;
    static constexpr int TreeCount = MovingTriggerTrees + LayerCount;

    btDbvt& TreeOf(const ShapeProxy& shape) { return TreeAt(TreeIndex(shape)); }
    static int TreeIndex(const ShapeProxy& shape) { return TreeIndex(shape, shape.Layer); }
    static int TreeIndex(const ShapeProxy& shape, int layer) {
        if (shape.Body) return (shape.Trigger ? MovingTriggerTrees : MovingSolidTrees) + layer;
        if (shape.Trigger) return StillTriggerTree;
        return layer == QueryOnlyLayer ? QueryOnlyTree : StillSolidTree;
    }
    btDbvt& TreeAt(int index) { return const_cast<btDbvt&>(std::as_const(*this).TreeAt(index)); }
    const btDbvt& TreeAt(int index) const {
        switch (index) {
            case StillSolidTree: return stillSolids;
            case StillTriggerTree: return stillTriggers;
            case QueryOnlyTree: return queryOnly;
            default: return moving[std::size_t(index - MovingSolidTrees)];
        }
    }
    /// Calls on the trees to search, in order, for what and on which layers: the still solids, the moving solids by
    /// layer, the still triggers, the moving triggers by layer, and last the solids for queries alone.
    template <class Visit>
    void ForTreesFor(Among among, LayerMask layers, Visit&& visit) const {
        const std::uint32_t asked = layers.Bits();
        const auto eachMoving = [&](int first) {
            for (std::uint32_t held = movingHeld[first == MovingTriggerTrees] & asked; held; held &= held - 1)
                visit(moving[std::size_t(first - MovingSolidTrees + std::countr_zero(held))]);
        };
        if (among != Among::Triggers) {
            if (layersHeld[StillSolidTree] & asked) visit(stillSolids);
            if (among != Among::StillSolids) eachMoving(MovingSolidTrees);
        }
        if (among == Among::Triggers || among == Among::All) {
            if (layersHeld[StillTriggerTree] & asked) visit(stillTriggers);
            eachMoving(MovingTriggerTrees);
        }
        if (among != Among::Triggers && (layersHeld[QueryOnlyTree] & asked)) visit(queryOnly);
    }
    /// Visits in each tree, in the order of a walk down it that takes the second child first, the leaves whose boxes
    /// the probe enters within the reach, which each visit may shorten.
    /// `columns` lists what it needs, when it is given; otherwise only the columns already listed are used, and the
    /// walk gives false when it missed some.
    template <class Probe, class Visit>
    bool WalkAlongRay(const Ray& ray, Among among, LayerMask layers, const Probe& probe, float& reach, Visit&& visit,
                      TreeColumns* columns) const;
    void Unplace(ShapeProxy& shape);
    /// Notes that a tree holds one leaf more or less on the layer.
    void CountLeaf(int tree, int layer, int change);
    /// Puts into the solver's world the still solids that some body may meet, and takes out the rest.
    void SeatStillsNearBodies();
    bool FindStillsNear(BodyProxy& body);
    void Unseat(ShapeProxy& shape);
    void NoteStillChange(const ShapeProxy& shape);
    void WriteBack();
    /// The layers that meet some layer, or that some layer meets.
    LayerMask MeetingLayers() const;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    OrderedSolver solver;
    SolverWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btDbvt stillSolids;
    btDbvt stillTriggers;
    std::array<btDbvt, 2 * LayerCount> moving;  ///< From `MovingSolidTrees` on.
    /// Still solids for queries alone, kept apart so that other queries, the seating and the triggers never go over
    /// them.
    btDbvt queryOnly;
    TreeColumns stillColumns;  ///< Of the still solids, as of `stillSolidVersion`.
    std::unordered_map<int, ShapeProxy*> shapesById;
    std::vector<std::shared_ptr<ShapeProxy>> stale;  ///< Those caught up with at the next query.
    /// The stale colliders that may wait, solids by layer and then triggers by layer; and the layers of each kind that
    /// have some, as bits.
    std::array<std::vector<std::shared_ptr<ShapeProxy>>, 2 * LayerCount> waiting;
    std::array<std::uint32_t, 2> waitingLayers{};
    bool hurried = false;  ///< Some collider that waits may no longer, and all are caught up with at the next query.
    std::vector<JointProxy> joints;
    TouchTracker touches;
    /// The bodies in the sweep for trigger pairs, in the order of the list, kept for its memory.
    std::vector<const SweptBody*> sweep;
    /// The entries of `sweep` in the order of the sweep: by the low end of their bounds along x, then by place, with
    /// the place in the low bits.
    std::vector<std::uint64_t> sweepOrder;
    /// What the sweep last asked of the layers; each body's part is made anew once it changes, as of `sweptLayers`.
    std::array<LayerMask, LayerCount> sweptMeets{};
    std::uint32_t sweptMoving = 0;
    std::uint32_t sweptMet = 0;
    int sweptLayers = 0;
    std::vector<BodyProxy*> ordered;  ///< Of writing back, kept for its memory.
    std::vector<int> depthStarts;     ///< The same.
    int lastId = 0;
    int lastJointId = 0;
    int stillVersion = 0;       ///< Rises whenever a leaf of the still trees comes, goes or grows.
    int stillSolidVersion = 0;  ///< The same for the still solids alone.
    /// Rises with `stillVersion`, and also whenever a still collider is caught up with, which may change its bounds
    /// within its leaf or its layer.
    int stillMoves = 0;
    int seatings = 0;
    std::vector<ShapeProxy*> seated;
    bool bodyLeft = false;  ///< Since the last seating, so that the stills near it may go.
    int narrowings = 0;
    int narrowingsAsOfStep = 0;
    std::array<LayerMask, LayerCount> meetsAsOfStep{};
    bool meetingsKept = false;
    /// How many leaves of each tree are on each layer.
    std::array<std::array<int, LayerCount>, TreeCount> layersIn{};
    std::array<std::uint32_t, TreeCount> layersHeld{};  ///< The layers of which each tree holds leaves, as bits.
    std::array<std::uint32_t, 2> movingHeld{};  ///< The layers whose tree of moving solids, then triggers, holds any.
};

}  // namespace engine

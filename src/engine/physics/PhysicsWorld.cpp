#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/base/WorkerPool.h"
#include "engine/physics/CapsuleBoxContact.h"
#include "engine/physics/WheelSolver.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// Metres by which a moving collider's leaf is too large, so that most moves leave the tree alone.
constexpr float LeafSlack = 0.3f;
constexpr int SolverIterations = 12;
/// Square metres per second squared: a pass of the solver that changes the speeds at its contacts by less than about a
/// tenth of a millimetre a second ends its passes early, as resting and sliding contacts mostly settle in a few.
constexpr float SettledResidual = 1e-8f;
/// Metres by which resting shapes sink in, without which their contact would come and go.
constexpr float RestingOverlap = 0.003f;
/// From this many changed colliders on, as after a load, the tree is balanced anew.
constexpr std::size_t ManyShapes = 1500;
/// Metres by which a moving collider's search among the still ones reaches beyond it, so that it is seldom repeated.
constexpr float NearbySlack = 1.5f;
/// Metres around a body's bounds within which the still solids are seated in the solver's world, and the least gap
/// that must stay between its bounds and the edge of that reach before they are sought anew. What is taken out is
/// thus always far beyond touching.
constexpr float StillSlack = 2.5f;
constexpr float StillMargin = 0.5f;
/// Stale colliders placed by one thread at a time; fewer than two such groups are placed by the caller alone. A
/// placement takes a fraction of a microsecond, mostly in reading nodes that the caller has just brought up to date,
/// which another thread must fetch from the caller's cache: the hundred or so that a busy step has are placed sooner
/// by the caller alone.
constexpr std::size_t PlacedTogether = 256;

/// The same as `Bounds::Overlaps`, in line, for loops over many pairs.
bool BoundsMeet(const Bounds& a, const Bounds& b) {
    return a.Min.x <= b.Max.x && a.Min.y <= b.Max.y && a.Min.z <= b.Max.z && b.Min.x <= a.Max.x && b.Min.y <= a.Max.y &&
           b.Min.z <= a.Max.z;
}

/// Orders by the low end along x, then by id, as one number: a float's bits, with the sign bit turned over and the rest
/// too for negatives, rise as it does.
std::uint64_t SweepOrder(float low, int id) {
    const auto bits = std::bit_cast<std::uint32_t>(low + 0.0f);  // Adding zero makes -0 the same as 0.
    const std::uint32_t rising = bits >> 31 ? ~bits : bits | 0x80000000u;
    return std::uint64_t{rising} << 32 | std::uint32_t(id);
}

btDbvtVolume VolumeOf(const Bounds& bounds) { return btDbvtVolume::FromMM(ToBullet(bounds.Min), ToBullet(bounds.Max)); }

const ShapeProxy* ProxyOfShape(const btCollisionShape* shape) {
    return static_cast<ShapeProxy*>(shape->getUserPointer());
}

bool ShapesMayMeet(const btCollisionShape* a, const btCollisionShape* b) {
    return a->isCompound() || b->isCompound() || PhysicsWorld::Get().MayMeet(*ProxyOfShape(a), *ProxyOfShape(b));
}

/// Drops the points of colliders that may no longer meet, which would otherwise go on pushing them apart.
void ForgetForbiddenPoints(btCollisionAlgorithm& algorithm) {
    const PhysicsWorld& world = PhysicsWorld::Get();
    // Kept for its memory; nothing that it calls comes back here.
    static thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    algorithm.getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
        btPersistentManifold& manifold = *manifolds[m];
        for (int p = manifold.getNumContacts() - 1; p >= 0; --p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            const ShapeProxy* one = world.ShapeById(point.m_index0);
            const ShapeProxy* other = world.ShapeById(point.m_index1);
            if (one && other && !world.MayMeet(*one, *other)) manifold.removeContactPoint(p);
        }
    }
}

/// Keeps apart the colliders that must not meet. Asked every step, so that a change of layer, of the matrix or of an
/// ignore list counts at once, also between shapes that already touch.
void MeetIfAllowed(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* oneObject = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* otherObject = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Bullet passes by a pair of sleepers, and most pairs are of a sleeper and what it rests on: so long as nothing
    // that keeps colliders apart has changed, there is nothing to forget either.
    if (!oneObject->isActive() && !otherObject->isActive() && PhysicsWorld::Get().MeetingsKept()) return;
    const btCollisionShape* one = oneObject->getCollisionShape();
    const btCollisionShape* other = otherObject->getCollisionShape();
    if (ShapesMayMeet(one, other)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    } else if (pair.m_algorithm) {
        ForgetForbiddenPoints(*pair.m_algorithm);
    }
    // Within a compound each pair of shapes is asked apart, and only about points that are new.
    if (pair.m_algorithm && (one->isCompound() || other->isCompound())) ForgetForbiddenPoints(*pair.m_algorithm);
}

float Combined(float a, float b, Surface::Combine rule) {
    switch (rule) {
        case Surface::Combine::Minimum: return std::min(a, b);
        case Surface::Combine::Multiply: return a * b;
        case Surface::Combine::Maximum: return std::max(a, b);
        default: return (a + b) / 2;
    }
}

/// What slides toward the seam between two boxes would trip over the next one's edge before even touching it. So until
/// they touch, a normal that is nearly that of a face is taken for it.
void IgnoreEdgeAhead(btManifoldPoint& point, const ShapeProxy& shape) {
    constexpr float NearlyAFace = 0.85f;
    if (shape.Body || shape.Geometry->Made.Type != Shape::Kind::Box || point.getDistance() <= 0) return;
    const btVector3 local = point.m_normalWorldOnB * shape.Pose.getBasis();
    const int face = local.closestAxis();
    if (std::abs(local[face]) > NearlyAFace)
        point.m_normalWorldOnB = shape.Pose.getBasis().getColumn(face) * Sign(local[face]);
}

/// Gives a new contact point its friction, smooths the seams of meshes, and notes which colliders it belongs to.
bool DressContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                  const btCollisionObjectWrapper* b, int partB, int triangleB) {
    const auto proxyOf = [](const btCollisionObjectWrapper* side) {
        const btCollisionShape* whole = side->getCollisionObject()->getCollisionShape();
        return ProxyOfShape(whole->isCompound() ? side->getCollisionShape() : whole);
    };
    const auto surfaceOf = [](const ShapeProxy* shape) {
        return shape->Owner->GetSurface() ? *shape->Owner->GetSurface() : Surface{};
    };
    const ShapeProxy* shapeA = proxyOf(a);
    const ShapeProxy* shapeB = proxyOf(b);
    if (shapeB->Geometry->Edges) btAdjustInternalEdgeContacts(point, b, a, partB, triangleB);
    IgnoreEdgeAhead(point, *shapeA);
    IgnoreEdgeAhead(point, *shapeB);

    const Surface one = surfaceOf(shapeA);
    const Surface other = surfaceOf(shapeB);
    point.m_combinedFriction = Combined(one.Friction, other.Friction, std::max(one.FrictionRule, other.FrictionRule));
    point.m_combinedRestitution = (one.Bounce + other.Bounce) / 2;
    point.m_index0 = shapeA->Id;
    point.m_index1 = shapeB->Id;
    return true;
}

struct LeafVisitor : btDbvt::ICollide {
    const PhysicsWorld::Visitor& Visit;

    explicit LeafVisitor(const PhysicsWorld::Visitor& visit) : Visit(visit) {}

    void Process(const btDbvtNode* leaf) override { Visit(*static_cast<ShapeProxy*>(leaf->data)); }
};

/// The nodes still to visit in a walk down a tree. Casts are many and short, so the usual depth is kept in place and
/// only a walk down an unusually deep tree takes memory from the heap.
class NodeStack {
public:
    bool Empty() const { return count == 0; }
    /// Kept in line, as walks push at each node.
    [[gnu::always_inline]] void Push(const btDbvtNode* node) {
        if (count < InPlace) [[likely]] {
            inPlace[count] = node;
        } else {
            Spill(node);
        }
        ++count;
    }
    [[gnu::always_inline]] const btDbvtNode* Pop() {
        --count;
        if (count < InPlace) [[likely]]
            return inPlace[count];
        const btDbvtNode* node = spilled.back();
        spilled.pop_back();
        return node;
    }

private:
    [[gnu::noinline]] void Spill(const btDbvtNode* node) { spilled.push_back(node); }

    static constexpr std::size_t InPlace = 128;
    std::array<const btDbvtNode*, InPlace> inPlace;
    std::vector<const btDbvtNode*> spilled;
    std::size_t count = 0;
};

/// Visits with a callable that lives as long as the visit, such as a `FunctionRef`.
struct ShapeVisitor : btDbvt::ICollide {
    FunctionRef<void(ShapeProxy&)> Visit;

    explicit ShapeVisitor(FunctionRef<void(ShapeProxy&)> visit) : Visit(visit) {}

    void Process(const btDbvtNode* leaf) override { Visit(*static_cast<ShapeProxy*>(leaf->data)); }
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
    LayerMeets.fill(~LayerMask{QueryOnlyLayer});
    LayerMeets[QueryOnlyLayer] = {};
    gContactAddedCallback = DressContact;
    gCompoundChildShapePairCallback = ShapesMayMeet;
    gCompoundCompoundChildShapePairCallback = ShapesMayMeet;
    dispatcher.setNearCallback(MeetIfAllowed);
    CapsuleBoxContact::Register(dispatcher);
    // Bodies apply gravity themselves, ahead of their drag and their tyres.
    world.setGravity({0, 0, 0});
    world.setForceUpdateAllAabbs(false);
    Tune(world.getSolverInfo());
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet keeps these in globals, which must not outlive the world that they ask.
    gContactAddedCallback = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
}

void PhysicsWorld::Tune(btContactSolverInfo& settings) {
    settings.m_numIterations = SolverIterations;
    // Every overlap is pushed out by position alone, so that nothing resting gains speed from it.
    settings.m_splitImpulse = true;
    settings.m_splitImpulsePenetrationThreshold = 0;
    settings.m_linearSlop = RestingOverlap;
    settings.m_leastSquaresResidualThreshold = SettledResidual;
    // Each group of bodies that touch is solved on its own, so that its passes end once it has settled, whatever
    // goes on elsewhere.
    settings.m_minimumSolverBatchSize = 1;
}

namespace {
struct WorldSlot {
    std::unique_ptr<PhysicsWorld> World = std::make_unique<PhysicsWorld>();
};
}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return *ProcessState<WorldSlot>().World; }

void PhysicsWorld::Renew() {
    auto& world = ProcessState<WorldSlot>().World;
    if (!world->Bodies.empty() || !world->shapesById.empty() || !world->joints.empty()) return;
    const auto meets = world->LayerMeets;
    world.reset();  // Before the new one sets Bullet's globals.
    world = std::make_unique<PhysicsWorld>();
    world->LayerMeets = meets;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.proxy = std::make_shared<ShapeProxy>();
    collider.proxy->Owner = &collider;
    collider.proxy->Id = ++lastId;
    shapesById[lastId] = collider.proxy.get();
    MarkStale(collider, true);
}

void PhysicsWorld::Remove(Collider& collider) {
    Evict(*collider.proxy);
    shapesById.erase(collider.proxy->Id);
    collider.proxy->Owner = nullptr;
    collider.proxy.reset();
}

void PhysicsWorld::MarkStale(Collider& collider, bool homeless) {
    if (!collider.proxy) return;
    ShapeProxy& shape = *collider.proxy;
    shape.Homeless |= homeless;
    const bool wasStale = std::exchange(shape.Stale, true);
    if (!MayWait(shape)) {
        if (wasStale) {
            hurried = true;
        } else {
            stale.push_back(collider.proxy);
        }
    } else if (!wasStale) {
        waiting[std::size_t(shape.Trigger * LayerCount + shape.Layer)].push_back(collider.proxy);
        waitingLayers[shape.Trigger] |= 1u << shape.Layer;
    }
}

void PhysicsWorld::Add(RigidBody& body) {
    body.proxy = std::make_shared<BodyProxy>(body);
    Bodies.push_back(body.proxy.get());
}

void PhysicsWorld::Remove(RigidBody& body) {
    Withdraw(*body.proxy);
    for (ShapeProxy* shape : body.proxy->Shapes) {
        Unplace(*shape);  // From the tree of what moves, while it still counts as moving.
        shape->Body = nullptr;
        MarkStale(*shape->Owner, true);
    }
    RemoveFirst(Bodies, body.proxy.get());
    bodyLeft = true;
    body.proxy.reset();
}

void PhysicsWorld::Add(Joint& joint) { joints.push_back({&joint, ++lastJointId}); }

void PhysicsWorld::Remove(Joint& joint) {
    if (JointProxy* proxy = ProxyOf(joint)) proxy->Disconnect(world);
    std::erase_if(joints, [&](const JointProxy& proxy) { return proxy.Owner == &joint; });
}

JointProxy* PhysicsWorld::ProxyOf(const Joint& joint) {
    const auto found =
        std::ranges::find_if(joints, [&](const JointProxy& proxy) { return proxy.Owner.Get() == &joint; });
    return found != joints.end() ? &*found : nullptr;
}

ShapeProxy* PhysicsWorld::ShapeById(int id) const {
    const auto found = shapesById.find(id);
    return found != shapesById.end() ? found->second : nullptr;
}

bool PhysicsWorld::NeitherIgnores(const ShapeProxy& a, const ShapeProxy& b) {
    return !Contains(a.Ignored, b.Id) && !Contains(b.Ignored, a.Id);
}

void PhysicsWorld::Withdraw(BodyProxy& body) {
    for (JointProxy& joint : joints) {
        if (joint.Own == &body || joint.Connected == &body) joint.Disconnect(world);
    }
    if (body.Solver.isInWorld()) world.removeRigidBody(&body.Solver);
}

void PhysicsWorld::Unplace(ShapeProxy& shape) {
    if (!shape.Leaf) return;
    if (shape.Body) ++shape.Body->Changes;
    TreeOf(shape).remove(std::exchange(shape.Leaf, nullptr));
    CountLeaf(TreeIndex(shape), shape.Layer, -1);
    NoteStillChange(shape);
}

void PhysicsWorld::Evict(ShapeProxy& shape) {
    Unplace(shape);
    if (shape.Static) {
        if (shape.Seated) RemoveFirst(seated, &shape);
        Unseat(shape);
        shape.Static.reset();
        for (BodyProxy* body : Bodies) {
            if (body->Shapes.empty()) continue;
            // Where it is now, should it be waiting.
            ShapeProxy& front = *body->Shapes.front();
            if (front.Stale && front.Owner && MayWait(front)) {
                front.Stale = false;
                CatchUp(front);
            }
            if (front.Extent.Overlaps(shape.Extent)) body->Solver.activate();
        }
    }
    if (BodyProxy* body = std::exchange(shape.Body, nullptr)) {
        RemoveFirst(body->Shapes, &shape);
        ++body->Changes;
        body->Reshaped |= !shape.Trigger;
    }
}

void PhysicsWorld::Rehome(ShapeProxy& shape) {
    const Ref<RigidBody> owner = shape.Owner->Body();
    BodyProxy* body = owner ? owner->proxy.get() : nullptr;
    shape.Homeless = false;
    const int layer = shape.Owner->GetNode()->Layer();
    if (layer != shape.Layer) NoteMeetingsNarrowed();
    const bool otherTree = shape.Leaf && TreeIndex(shape, layer) != TreeIndex(shape);
    if (otherTree) {
        Unplace(shape);
    } else if (shape.Leaf) {
        CountLeaf(TreeIndex(shape), shape.Layer, -1);
        CountLeaf(TreeIndex(shape), layer, 1);
    }
    // A body's solid that goes on to or off the query-only layer leaves or joins its compound.
    if (shape.Body && !shape.Trigger && (shape.Layer == QueryOnlyLayer) != (layer == QueryOnlyLayer))
        shape.Body->Reshaped = true;
    shape.Layer = layer;
    // A moving collider that only changes its layer changes its tree, and keeps its place in its body.
    const bool sameHome = body == shape.Body && shape.Trigger == shape.Owner->IsTrigger();
    if (sameHome && (shape.Leaf || (otherTree && shape.Body))) return;
    Evict(shape);
    shape.Trigger = shape.Owner->IsTrigger();
    shape.Body = body;
    if (!body) return;
    body->Shapes.push_back(&shape);
    body->Reshaped |= !shape.Trigger;
}

void PhysicsWorld::CatchUp(ShapeProxy& shape, PlacedShape* placed) {
    const bool wasHomeless = shape.Homeless;
    if (shape.Homeless) Rehome(shape);
    // Worked out ahead only for a shape that had its home, as a new one may change what it must be.
    PlacedShape here;
    if (!placed || !placed->Done || wasHomeless) {
        here.Placed = Placement::Of(*shape.Owner, shape.Body || shape.Trigger, &shape.Rounded);
        placed = &here;
    }
    Placement& placement = placed->Placed;
    const bool reshaped = !shape.Geometry || shape.Geometry->Made != placement.Recipe;
    if (reshaped) {
        if (shape.Static) Evict(shape);
        shape.Geometry = std::make_shared<Shape>(std::move(placement.Recipe));
        shape.Geometry->Solid->setUserPointer(&shape);
        if (shape.Body && !shape.Trigger) shape.Body->Reshaped = true;
        ++shape.Placed;
    }
    if (std::memcmp(&shape.Pose, &placement.Pose, sizeof(btTransform)) != 0) {
        shape.Pose = placement.Pose;
        ++shape.Placed;
    }
    shape.Extent = !reshaped && placed->Extent ? *placed->Extent : shape.Geometry->BoundsAt(shape.Pose);
    if (shape.Body) {
        ++shape.Body->Changes;
    } else {
        ++stillMoves;
    }
    btDbvtVolume volume = VolumeOf(shape.Extent);
    if (shape.Leaf) {
        if (TreeOf(shape).update(shape.Leaf, volume, LeafSlack)) NoteStillChange(shape);
    } else {
        shape.Leaf = TreeOf(shape).insert(volume, &shape);
        CountLeaf(TreeIndex(shape), shape.Layer, 1);
        NoteStillChange(shape);
    }

    if (shape.Trigger) return;
    if (shape.Body) {
        shape.Body->Moved = true;
    } else if (shape.Static) {
        shape.Static->setWorldTransform(shape.Pose);
        if (shape.Seated) world.updateSingleAabb(shape.Static.get());
    } else {
        // Seated once a body comes near.
        shape.Static = std::make_unique<btCollisionObject>();
        shape.Static->setCollisionShape(shape.Geometry->Solid.get());
        shape.Static->setWorldTransform(shape.Pose);
        shape.Static->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::NoteStillChange(const ShapeProxy& shape) {
    if (shape.Body || TreeIndex(shape) == QueryOnlyTree) return;
    ++stillVersion;
    ++stillMoves;
    if (!shape.Trigger) ++stillSolidVersion;
}

bool PhysicsWorld::FindStillsNear(BodyProxy& body) {
    btVector3 low;
    btVector3 high;
    body.Solver.getAabb(low, high);
    const Bounds extent{FromBullet(low), FromBullet(high)};
    if (body.StillsAsOf == stillSolidVersion && body.StillReach.Contains(extent.Min - StillMargin) &&
        body.StillReach.Contains(extent.Max + StillMargin))
        return false;
    body.StillsAsOf = stillSolidVersion;
    body.StillReach = {extent.Min - StillSlack, extent.Max + StillSlack};
    body.Stills.clear();
    const Visitor note = [&](ShapeProxy& still) {
        if (still.Static) body.Stills.push_back(&still);
    };
    LeafVisitor collect(note);
    stillSolids.collideTV(stillSolids.m_root, VolumeOf(body.StillReach), collect);
    // In the order they were made, not the order the tree holds them: what is seated first is solved first, and the
    // tree's shape changes with whatever else is still anywhere in the world.
    std::ranges::sort(body.Stills, {}, &ShapeProxy::Id);
    return true;
}

void PhysicsWorld::Unseat(ShapeProxy& shape) {
    if (!std::exchange(shape.Seated, false)) return;
    world.removeCollisionObject(shape.Static.get());
}

void PhysicsWorld::SeatStillsNearBodies() {
    bool changed = std::exchange(bodyLeft, false);
    for (BodyProxy* body : Bodies) {
        // Bullet never lets a kinematic body meet what is static.
        if (body->Owner->kinematic || !body->Solver.isInWorld()) {
            changed |= !body->Stills.empty();
            body->Stills.clear();
            body->StillsAsOf = -1;
        } else if (body->IsAwake() || body->StillsAsOf != stillSolidVersion) {
            // A sleeper has not moved since it was last sought around: whatever moves it wakes it.
            changed |= FindStillsNear(*body);
        }
    }
    if (!changed) return;
    ++seatings;
    for (BodyProxy* body : Bodies) {
        for (ShapeProxy* still : body->Stills) {
            still->SeatedAsOf = seatings;
            if (std::exchange(still->Seated, true)) continue;
            world.addCollisionObject(still->Static.get(), btBroadphaseProxy::StaticFilter,
                                     ~btBroadphaseProxy::StaticFilter);
            seated.push_back(still);
        }
    }
    std::erase_if(seated, [&](ShapeProxy* still) {
        if (still->SeatedAsOf == seatings) return false;
        Unseat(*still);
        return true;
    });
}

void PhysicsWorld::CatchUpShapes(Among among, LayerMask layers) {
    const std::array countsBefore{stillSolids.m_leaves, queryOnly.m_leaves};
    std::vector<PlacedShape>& placed = PlaceStaleShapes();
    for (std::size_t i = 0; i < stale.size(); ++i) {
        ShapeProxy& shape = *stale[i];
        shape.Stale = false;
        if (shape.Owner) CatchUp(shape, placed.empty() ? nullptr : &placed[i]);
    }
    stale.clear();
    placed.clear();
    const bool everything = std::exchange(hurried, false);
    const std::uint32_t asked = everything ? ~0u : layers.Bits();
    const std::array due{everything || among != Among::Triggers ? waitingLayers[0] & asked : 0u,
                         everything || AmongTriggers(among) ? waitingLayers[1] & asked : 0u};
    for (std::size_t kind = 0; kind < 2; ++kind) {
        for (std::uint32_t left = due[kind]; left; left &= left - 1) {
            auto& shapes = waiting[kind * LayerCount + std::size_t(std::countr_zero(left))];
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                ShapeProxy& shape = *shapes[i];
                if (std::exchange(shape.Stale, false) && shape.Owner) CatchUp(shape);
            }
            shapes.clear();
        }
        waitingLayers[kind] &= ~due[kind];
    }
    for (const auto& [tree, before] : {std::pair{&stillSolids, countsBefore[0]}, {&queryOnly, countsBefore[1]}}) {
        if (tree->m_leaves >= before + int(ManyShapes)) tree->optimizeTopDown(8);
    }
}

std::vector<PhysicsWorld::PlacedShape>& PhysicsWorld::PlaceStaleShapes() {
    // Kept for its memory. Nothing that catching up calls comes back here.
    static thread_local std::vector<PlacedShape> kept;
    std::vector<PlacedShape>& placed = kept;
    placed.clear();
    if (stale.size() < PlacedTogether * 2) return placed;
    placed.resize(stale.size());
    // Their world poses are brought up to date first, as that writes to the nodes, which shapes may share.
    for (const auto& shape : stale) {
        if (!shape->Owner || shape->Homeless) continue;
        if (const Ref<Node> node = shape->Owner->GetNode()) node->Position();
    }
    // What throws here is thrown again when the shape is caught up with, as it was without the workers.
    WorkerPool::For(
        stale.size(),
        [&](std::size_t i) {
            const ShapeProxy& shape = *stale[i];
            if (!shape.Owner || shape.Homeless) return;
            PlacedShape& ready = placed[i];
            ready.Placed = Placement::Of(*shape.Owner, shape.Body || shape.Trigger);
            if (shape.Geometry && shape.Geometry->Made == ready.Placed.Recipe)
                ready.Extent = shape.Geometry->BoundsAt(ready.Placed.Pose);
            ready.Done = true;
        },
        [](std::size_t) {}, PlacedTogether);
    return placed;
}

void PhysicsWorld::CatchUp(BodyProxy& body) {
    if (!body.Reshaped && body.Moved && body.FollowNode()) world.updateSingleAabb(&body.Solver);
    if (body.Reshaped) {
        Withdraw(body);
        body.Rebuild();
        world.addRigidBody(&body.Solver);
    }
}

void PhysicsWorld::Step() {
    // Triggers only matter once the step has moved what they follow.
    CatchUpShapes(Among::Solids);
    for (BodyProxy* body : Bodies) CatchUp(*body);
    for (JointProxy& joint : joints) joint.Connect(world);
    SeatStillsNearBodies();
    for (BodyProxy* body : Bodies) body->BeginStep();
    const std::span<WheelSolver> vehicles = WheelSolver::SolveAll(*this);
    for (BodyProxy* body : Bodies)
        body->Incoming = body->IsAwake() ? FromBullet(body->Solver.getLinearVelocity()) : Vec3(0);
    meetingsKept = narrowings == narrowingsAsOfStep && LayerMeets == meetsAsOfStep;
    narrowingsAsOfStep = narrowings;
    meetsAsOfStep = LayerMeets;

    world.stepSimulation(Time::Step, 0);

    for (BodyProxy* body : Bodies) body->StopAtWalls();
    WriteBack();
    // Triggers on layers that meet none, such as those for aiming at alone, wait for a query that asks for them.
    CatchUpShapes(Among::Solids);
    CatchUpShapes(Among::Triggers, MeetingLayers());
    WheelSolver::FollowAll(*this, vehicles);
    stillSolids.optimizeIncremental(1);
    for (std::uint32_t held = movingHeld[0]; held; held &= held - 1)
        moving[std::size_t(std::countr_zero(held))].optimizeIncremental(1);
    touches.Update(*this, dispatcher);
}

LayerMask PhysicsWorld::MeetingLayers() const {
    LayerMask meeting;
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (LayerMeets[std::size_t(layer)] != LayerMask{})
            meeting = meeting | LayerMask{layer} | LayerMeets[std::size_t(layer)];
    }
    return meeting;
}

void PhysicsWorld::WriteBack() {
    // Parents first, as writing one moves the nodes below it. Counted out by depth, which keeps the order of equals
    // and allocates nothing once the storage has grown.
    int deepest = 0;
    for (const BodyProxy* body : Bodies) deepest = std::max(deepest, body->Depth);
    depthStarts.assign(std::size_t(deepest) + 2, 0);
    for (const BodyProxy* body : Bodies) ++depthStarts[std::size_t(body->Depth) + 1];
    std::partial_sum(depthStarts.begin(), depthStarts.end(), depthStarts.begin());
    ordered.resize(Bodies.size());
    for (BodyProxy* body : Bodies) ordered[std::size_t(depthStarts[std::size_t(body->Depth)]++)] = body;
    for (BodyProxy* body : ordered) body->WriteBack();
}

void PhysicsWorld::CountLeaf(int tree, int layer, int change) {
    const std::uint32_t bit = 1u << layer;
    layersHeld[tree] = (layersIn[tree][layer] += change) > 0 ? layersHeld[tree] | bit : layersHeld[tree] & ~bit;
    if (tree < MovingSolidTrees) return;
    std::uint32_t& held = movingHeld[tree >= MovingTriggerTrees];
    held = layersHeld[tree] ? held | bit : held & ~bit;
}

void PhysicsWorld::VisitInBounds(const Bounds& bounds, Among among, FunctionRef<void(ShapeProxy&)> visit,
                                 LayerMask layers) {
    ShapeVisitor visitor(visit);
    const btDbvtVolume volume = VolumeOf(bounds);
    ForTreesFor(among, layers, [&](const btDbvt& tree) { tree.collideTV(tree.m_root, volume, visitor); });
}

template <class Probe, class Visit>
bool PhysicsWorld::WalkAlongRay(const Ray& ray, Among among, LayerMask layers, const Probe& probe, float& reach,
                                Visit&& visit, TreeColumns* columns) const {
    bool listed = true;
    NodeStack pending;
    ForTreesFor(among, layers, [&](const btDbvt& walked) {
        const btDbvt* tree = &walked;
        if (!tree->m_root) return;
        // The still solids' leaves that the ray enters are found by the columns that it crosses, and then visited in
        // the same order as by the walk, which they thus stand in for exactly.
        if (tree == &stillSolids) {
            TreeColumns::Found found;
            const auto enters = [&](const btDbvtVolume& volume) { return probe.Enters(volume, reach); };
            const Vec3 end = ray.PointAt(reach);
            if (const auto count = columns
                                       ? columns->Along(*tree, stillSolidVersion, ray.Origin, end, enters, found)
                                       : stillColumns.AlongListed(stillSolidVersion, ray.Origin, end, enters, found)) {
                for (std::size_t leaf = 0; leaf < *count; ++leaf) {
                    if (enters(found[leaf]->volume)) visit(*static_cast<ShapeProxy*>(found[leaf]->data));
                }
                return;
            }
            listed = false;
        }
        pending.Push(tree->m_root);
        while (!pending.Empty()) {
            const btDbvtNode* node = pending.Pop();
            if (!probe.Enters(node->volume, reach)) continue;
            if (node->isinternal()) {
                pending.Push(node->childs[0]);
                pending.Push(node->childs[1]);
            } else {
                visit(*static_cast<ShapeProxy*>(node->data));
            }
        }
    });
    return listed;
}

namespace {

/// Tests boxes as the tree's own ray test does, which decides what counts at the very edge of a box.
struct SegmentAlongRay {
    SegmentProbe Segment;

    SegmentAlongRay(const Ray& ray, float reach) : Segment(ToBullet(ray.Origin), ToBullet(ray.PointAt(reach))) {}
    bool Enters(const btDbvtVolume& volume, float) const { return Segment.Enters(volume); }
};

/// How far a visit along a ray reaches, however short it is asked to be.
float SegmentReach(float distance) { return std::max(distance, 0.01f); }

}  // namespace

void PhysicsWorld::VisitAlongRay(const Ray& ray, float distance, Among among, FunctionRef<void(ShapeProxy&)> visit,
                                 LayerMask layers) {
    float reach = SegmentReach(distance);
    WalkAlongRay(ray, among, layers, SegmentAlongRay(ray, reach), reach, visit, &stillColumns);
}

void PhysicsWorld::ListAlongRay(const Ray& ray, float distance) {
    if (!stillSolids.m_root) return;
    stillColumns.List(stillSolids, stillSolidVersion, ray.Origin, ray.PointAt(SegmentReach(distance)));
}

bool PhysicsWorld::AnyMovingSolidIn(const Bounds& bounds, LayerMask layers,
                                    FunctionRef<bool(const ShapeProxy&)> test) const {
    const btDbvtVolume volume = VolumeOf(bounds);
    NodeStack pending;
    for (std::uint32_t held = movingHeld[0] & layers.Bits(); held; held &= held - 1) {
        const btDbvt& tree = moving[std::size_t(std::countr_zero(held))];
        pending.Push(tree.m_root);
        while (!pending.Empty()) {
            const btDbvtNode* node = pending.Pop();
            if (!Intersect(node->volume, volume)) continue;
            if (node->isinternal()) {
                pending.Push(node->childs[0]);
                pending.Push(node->childs[1]);
            } else if (test(*static_cast<const ShapeProxy*>(node->data))) {
                return true;
            }
        }
    }
    return false;
}

bool PhysicsWorld::VisitAlongListedRay(const Ray& ray, float distance, Among among,
                                       FunctionRef<void(ShapeProxy&)> visit, LayerMask layers) const {
    float reach = SegmentReach(distance);
    return WalkAlongRay(ray, among, layers, SegmentAlongRay(ray, reach), reach, visit, nullptr);
}

void PhysicsWorld::VisitNearerAlongRay(const Ray& ray, float distance, Among among,
                                       FunctionRef<float(ShapeProxy&)> visit, LayerMask layers) {
    // A little past the limit still counts, so that a hit at just that distance is not lost to rounding.
    constexpr float Rounding = 1e-3f;
    float limit = std::max(distance, 0.01f);
    float reach = limit + Rounding;
    WalkAlongRay(
        ray, among, layers, RayProbe(ray), reach,
        [&](ShapeProxy& shape) {
            limit = std::min(limit, visit(shape));
            reach = limit + Rounding;
        },
        &stillColumns);
}

void PhysicsWorld::VisitTriggerPairs(FunctionRef<void(ShapeProxy&, ShapeProxy&)> visit) {
    VisitMovingTriggerPairs(visit);

    // Against what stands still, each moving collider keeps the leaves near it until it leaves their reach or the
    // still trees change, as most steps move it by far less than that reach.
    for (BodyProxy* body : Bodies) {
        for (ShapeProxy* shape : body->Shapes) {
            // Layers are asked afresh each step, as they and what they meet may change at any time.
            const LayerMask meets = LayerMeets[shape->Layer];
            if (!shape->Leaf || meets == LayerMask{}) continue;
            // What it met in the last step it meets in this one, so long as neither it nor what stands still moved.
            if (shape->MetPlaced == shape->Placed && shape->MetStillMoves == stillMoves &&
                shape->MetMeets == meets.Bits()) {
                for (ShapeProxy* still : shape->Met) visit(*shape, *still);
                continue;
            }
            shape->MetPlaced = shape->Placed;
            shape->MetStillMoves = stillMoves;
            shape->MetMeets = meets.Bits();
            shape->Met.clear();
            const Bounds& extent = shape->Extent;
            if (shape->NearbyAsOf != stillVersion || !shape->Reach.Contains(extent.Min) ||
                !shape->Reach.Contains(extent.Max)) {
                shape->NearbyAsOf = stillVersion;
                shape->Reach = {extent.Min - NearbySlack, extent.Max + NearbySlack};
                shape->Nearby.clear();
                const Visitor note = [&](ShapeProxy& still) { shape->Nearby.push_back(&still); };
                LeafVisitor collect(note);
                const btDbvtVolume reach = VolumeOf(shape->Reach);
                stillTriggers.collideTV(stillTriggers.m_root, reach, collect);
                if (shape->Trigger) stillSolids.collideTV(stillSolids.m_root, reach, collect);
            }
            for (ShapeProxy* still : shape->Nearby) {
                if (meets.Has(still->Layer) && BoundsMeet(extent, still->Extent)) shape->Met.push_back(still);
            }
            for (ShapeProxy* still : shape->Met) visit(*shape, *still);
        }
    }
}

void PhysicsWorld::VisitMovingTriggerPairs(FunctionRef<void(ShapeProxy&, ShapeProxy&)> visit) {
    // The moving colliders are few and crowd around the bodies they belong to, which their own tree does not tell
    // apart, so a sweep along x over the bodies' bounds finds the pairs of bodies for less, and only the colliders of
    // two bodies whose bounds meet are matched. What it asks of each is kept at hand. Layers that meet none of the
    // moving ones either way, such as those only for casts, stay out of it.
    std::uint32_t movingLayers = 0;
    std::uint32_t metLayers = 0;
    for (BodyProxy* body : Bodies) {
        for (ShapeProxy* shape : body->Shapes) {
            movingLayers |= 1u << shape->Layer;
            metLayers |= LayerMeets[shape->Layer].Bits();
        }
    }
    if (LayerMeets != sweptMeets || movingLayers != sweptMoving || metLayers != sweptMet) {
        sweptMeets = LayerMeets;
        sweptMoving = movingLayers;
        sweptMet = metLayers;
        ++sweptLayers;
    }
    sweep.clear();
    sweepOrder.clear();
    for (BodyProxy* body : Bodies) {
        SweptBody& entry = body->Swept;
        if (entry.ChangesAsOf != body->Changes || entry.LayersAsOf != sweptLayers) {
            entry.ChangesAsOf = body->Changes;
            entry.LayersAsOf = sweptLayers;
            entry.Shapes.clear();
            entry.Extent = Bounds::Empty();
            entry.Layers = 0;
            entry.Meets = 0;
            entry.Trigger = false;
            for (ShapeProxy* shape : body->Shapes) {
                const Bounds& extent = shape->Extent;
                // Bounds that are not numbers meet nothing, and would upset the sort.
                if (!shape->Leaf || glm::any(glm::isnan(extent.Min)) || glm::any(glm::isnan(extent.Max))) continue;
                const std::uint32_t meets = LayerMeets[shape->Layer].Bits();
                if (!(meets & movingLayers) && !(metLayers >> shape->Layer & 1)) continue;
                entry.Shapes.push_back({shape, shape->Id, shape->Layer, meets, shape->Trigger});
                entry.Extent = {glm::min(entry.Extent.Min, extent.Min), glm::max(entry.Extent.Max, extent.Max)};
                entry.Layers |= 1u << shape->Layer;
                entry.Meets |= meets;
                entry.Trigger |= shape->Trigger;
            }
        }
        if (entry.Shapes.empty()) continue;
        // The entries follow the bodies' order, so their places break ties as the bodies' places would.
        sweepOrder.push_back(SweepOrder(entry.Extent.Min.x, int(sweep.size())));
        sweep.push_back(&entry);
    }
    // Only the keys are sorted, which move for less than the entries.
    std::ranges::sort(sweepOrder);
    const auto entryAt = [&](std::uint64_t order) { return sweep[std::uint32_t(order)]; };
    for (auto first = sweepOrder.begin(); first != sweepOrder.end(); ++first) {
        const SweptBody* one = entryAt(*first);
        const float high = one->Extent.Max.x;
        for (auto after = first + 1; after != sweepOrder.end() && entryAt(*after)->Extent.Min.x <= high; ++after) {
            const SweptBody* next = entryAt(*after);
            if ((!one->Trigger && !next->Trigger) || (!(one->Meets & next->Layers) && !(next->Meets & one->Layers)) ||
                !BoundsMeet(one->Extent, next->Extent))
                continue;
            for (const SweptShape& mine : one->Shapes) {
                for (const SweptShape& theirs : next->Shapes) {
                    if (!mine.Trigger && !theirs.Trigger) continue;
                    // The older first.
                    const SweptShape& a = mine.Id < theirs.Id ? mine : theirs;
                    const SweptShape& b = mine.Id < theirs.Id ? theirs : mine;
                    if (!(a.Meets >> b.Layer & 1) || !BoundsMeet(a.Shape->Extent, b.Shape->Extent)) continue;
                    visit(*a.Shape, *b.Shape);
                }
            }
        }
    }
}

}  // namespace engine

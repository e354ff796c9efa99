#pragma once

#include <vector>

#include "engine/physics/Joint.h"
#include "engine/physics/Shapes.h"

namespace engine {

/// A live collider, as physics knows it.
struct ShapeProxy {
    Collider* Owner = nullptr;  ///< Null once it has been disabled.
    int Id = 0;                 ///< Never used twice, and rising, which gives pairs an order.
    int Layer = 0;
    bool Trigger = false;
    BodyProxy* Body = nullptr;
    std::shared_ptr<Shape> Geometry;
    btTransform Pose;
    Bounds Extent;
    int Placed = 0;  ///< Rises whenever its shape or its pose changes.
    Placement::Rounding Rounded;
    btDbvtNode* Leaf = nullptr;
    std::unique_ptr<btCollisionObject> Static;  ///< Its place in the solver, when it is solid and has no body.
    /// Whether `Static` stands in the solver's world, as it does only while some body is near, and the last time that
    /// was confirmed.
    bool Seated = false;
    int SeatedAsOf = -1;
    std::vector<int> Ignored;
    bool Stale = false;
    bool Homeless = true;  ///< Its body, layer or kind may have changed.
    bool Listens = false;  ///< Somebody wants its trigger events, as of the step `ListensAsOf`.
    int ListensAsOf = -1;
    bool HearsContacts = false;  ///< The same for its contact events.
    int HearsContactsAsOf = -1;
    /// For a collider with a body: the still ones whose leaves meet `Reach`, which holds its bounds, as of the still
    /// trees' `NearbyAsOf` version.
    std::vector<ShapeProxy*> Nearby;
    Bounds Reach;
    int NearbyAsOf = -1;
    /// Of `Nearby`, those on layers that its own meets and with bounds that meet its own, as of its `Placed`, of
    /// `MetMeets` and of the still colliders' count of moves, which cover all that decides them.
    std::vector<ShapeProxy*> Met;
    int MetPlaced = -1;
    int MetStillMoves = -1;
    std::uint32_t MetMeets = 0;
};

/// A collider of a body as the sweep for trigger pairs asks it, kept at hand.
struct SweptShape {
    ShapeProxy* Shape;
    int Id;
    int Layer;
    std::uint32_t Meets;  ///< The layers that its own meets, as bits.
    bool Trigger;
};

/// A body in that sweep: those of its colliders that take part, and what they hold together. It is kept from step to
/// step while none of them changes.
struct SweptBody {
    std::vector<SweptShape> Shapes;
    Bounds Extent;
    std::uint32_t Layers = 0;  ///< Those of its colliders, as bits.
    std::uint32_t Meets = 0;   ///< The layers that those meet.
    bool Trigger = false;      ///< Whether one of its colliders is.
    int ChangesAsOf = -1;      ///< Its body's `Changes`, and the layers' version in the sweep, when it was made.
    int LayersAsOf = -1;
};

/// A live rigid body, as physics knows it.
struct BodyProxy {
    RigidBody* Owner;
    std::vector<ShapeProxy*> Shapes;
    btCompoundShape Compound{false};
    btRigidBody Solver{0, nullptr, &Compound};
    Vec3 Center{};  ///< Of mass, in the node's space without scale.
    Vec3 Inertia{1};
    Vec3 Travel{};    ///< What the solver moved it by in the last step.
    Vec3 Incoming{};  ///< Its velocity going into the last solve.
    int Depth = 0;
    bool Moved = true;
    bool Reshaped = true;
    bool HangsFromParent = false;  ///< Jointed to an ancestor, so that its node only turns.
    /// The still solids whose leaves meet `StillReach`, which holds the solver's bounds of the body, as of the still
    /// solids' `StillsAsOf` version.
    std::vector<ShapeProxy*> Stills;
    Bounds StillReach;
    int StillsAsOf = -1;
    /// Rises whenever one of its colliders comes, goes, is caught up with or leaves its tree.
    int Changes = 0;
    SweptBody Swept;

    explicit BodyProxy(RigidBody& owner);

    bool IsAwake() const { return !Owner->kinematic && Solver.isActive(); }
    /// The solver's frame, at the centre of mass, in the node's space.
    btTransform MassFrame() const;
    /// Makes the compound and the mass properties anew. The body must be out of the world.
    void Rebuild();
    /// Takes up where the node and its colliders were put from outside; tells whether that changed anything.
    bool FollowNode();
    /// Gives the solver the velocities that pushes, gravity and drag make.
    void BeginStep();
    /// Holds the body at the first thing that it would have passed through.
    void StopAtWalls();
    void WriteBack();

private:
    void ComputeMass(const btTransform& nodePose);
    /// Puts the solids into the compound, or hands the solver the lone one, at the solver's frame.
    void BuildCompound(const btTransform& pose);
    /// Mass, inertia, locked axes and pose, and a fresh start for its sleep.
    void SetSolverUp(const btTransform& pose);

    std::vector<std::shared_ptr<Shape>> children;
    std::vector<ShapeProxy*> solids;
    Vec3 knownPosition{};
    Quat knownRotation{};
    Vec3 centerBeforeStep{};
    float coreRadius = 0;
};

/// A live joint. Its constraint exists while both bodies do.
struct JointProxy {
    Ref<Joint> Owner;
    int Id = 0;  ///< Never used twice, and rising, which gives the solver its order of joints.
    BodyProxy* Own = nullptr;
    BodyProxy* Connected = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> Constraint{};

    void Connect(btDynamicsWorld& world);
    void Disconnect(btDynamicsWorld& world);
    void ApplyLimits();
};

}  // namespace engine

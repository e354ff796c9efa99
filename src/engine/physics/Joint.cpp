/*
 * Turns joints into Bullet constraints between two bodies, or between one body and the fixed
 * world. CaptureRestPose settles the joint's frame for both sides, and Connect builds the
 * constraint from it once the bodies are live. Limits go in at that point and again when they
 * change while a constraint exists; Disconnect takes it all down.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

/// Newton metres of friction in a ragdoll's joint for each kilogram of its limb.
constexpr float FrictionPerKilogram = 0.35f;
// Bullet numbers the three shifts 0 to 2 and the three turns 3 to 5.
constexpr int FirstTurnAxis = 3;

Quat RotationOf(Ref<RigidBody> body) { return body ? body->GetNode()->Rotation() : Quat{}; }

}  // namespace

void Joint::CaptureRestPose() {
    const Node& node = *GetNode();
    const Vec3 x = Normalized(Axis);
    Vec3 z = Normalized(ProjectOnPlane(Sideways(), x));
    // Sideways is zero or runs along the axis, so nothing is left of it; any direction square to
    // the axis will do.
    if (z == Vec3(0)) z = FromToRotation(axis::Right, x) * axis::Forward;
    const Quat frame = LookRotation(z, Cross(z, x));
    const Vec3 pivot = node.PointToWorld(Anchor) - (Connected ? Connected->GetNode()->Position() : Vec3(0));
    const Quat toConnected = Inverse(RotationOf(Connected));
    // Frames are kept without scale, so the anchor takes it on here: (0, 1, 0) on a node scaled by
    // 2 becomes (0, 2, 0).
    rest = RestPose{Anchor * node.Scale(), frame, toConnected * pivot, toConnected * node.Rotation() * frame};
}

void Joint::OnEnable() {
    // An earlier rest pose stays, so a joint enabled again while bent keeps its old zero.
    if (!rest) CaptureRestPose();
    PhysicsWorld::Get().Add(*this);
}

void Joint::OnDisable() { PhysicsWorld::Get().Remove(*this); }

void Joint::LimitsChanged() {
    JointProxy* proxy = PhysicsWorld::Get().ProxyOf(*this);
    if (proxy && proxy->Constraint) proxy->ApplyLimits();
}

float HingeJoint::Angle() const {
    if (!rest) return 0;
    const Quat turn =
        Inverse(RotationOf(Connected) * rest->ConnectedRotation) * GetNode()->Rotation() * rest->OwnRotation;
    // For a turn about x, x and w are the sine and cosine of half the angle, hence the doubling.
    // The negated quaternion means the same turn but may come out as -270 instead of 90, which
    // DeltaAngle folds back.
    return DeltaAngle(0, 2 * std::atan2(turn.x, turn.w) * RadToDeg);
}

void HingeJoint::SetLimits(float lowDegrees, float highDegrees) {
    low = lowDegrees;
    high = highDegrees;
    LimitsChanged();
}

void JointProxy::Connect(btDynamicsWorld& world) {
    if (Constraint) return;
    const Ref<RigidBody> own = Owner->GetNode()->Get<RigidBody>();
    const Ref<RigidBody> connected = Owner->Connected;
    // Leaves the joint unconnected while a body is not live; a later call can still connect it.
    if (!own || !own->IsLive() || (connected && !connected->IsLive())) return;

    Own = PhysicsWorld::ProxyOf(*own);
    Connected = connected ? PhysicsWorld::ProxyOf(*connected) : nullptr;
    const Joint::RestPose& rest = *Owner->rest;
    const btTransform connectedFrame = ToBullet(rest.ConnectedPosition, rest.ConnectedRotation);
    // The frames are relative to the nodes, while Bullet counts from each body's mass frame.
    // Without a connected body the frame is already in world space.
    Constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        Connected ? Connected->Solver : btTypedConstraint::getFixedBody(), Own->Solver,
        Connected ? Connected->MassFrame().inverseTimes(connectedFrame) : connectedFrame,
        Own->MassFrame().inverseTimes(ToBullet(rest.OwnPosition, rest.OwnRotation)));
    ApplyLimits();
    Own->HangsFromParent = connected && Owner->Anchor == Vec3(0) && own->GetNode()->IsWithin(connected->GetNode());
    Constraint->setUserConstraintId(Id);
    world.addConstraint(Constraint.get(), true);
}

void JointProxy::Disconnect(btDynamicsWorld& world) {
    if (!Constraint) return;
    world.removeConstraint(Constraint.get());
    Constraint.reset();
    Own->HangsFromParent = false;
    // A sleeping body would otherwise stay hanging where the joint held it.
    Own->Solver.activate();
    Own = Connected = nullptr;
}

void JointProxy::ApplyLimits() {
    const Joint::Limits limits = Owner->TurnLimits();
    // Bullet measures these angles the other way round.
    Constraint->setAngularLowerLimit(ToBullet(-limits.High * DegToRad));
    // Negating swaps the ends: -20 to 50 goes in as -50 to 20. A free turn, low 1 and high -1,
    // stays free, as its lower limit is still above its upper.
    Constraint->setAngularUpperLimit(ToBullet(-limits.Low * DegToRad));
    for (int turn = FirstTurnAxis; turn < FirstTurnAxis + 3; ++turn) {
        Constraint->enableMotor(turn, limits.Rubs);
        // The motor is given no speed to reach, so its force only brakes: at most 1.4 newton
        // metres for a body of 4 kilograms.
        Constraint->setMaxMotorForce(turn, FrictionPerKilogram * Own->Owner->Mass());
    }
}

}  // namespace engine

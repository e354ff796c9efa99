/*
 * Draws a rope as a state machine advanced after each animation pass. The Shoot methods store a
 * target and hand over to Launch, which lays out a spiral in the node's local space and starts the
 * clock. The spiral is then revealed through a material value, flattened onto its axis, and
 * replaced by a straight line while attached. A miss skips the attached state and retracts.
 * OnFrame separately keeps the arm's target at the far end.
 */
#include "game/player/locomotion/Rope.h"

#include "engine/render/Lines.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/player/model/RealFixedJoint.h"

using namespace engine;

namespace game {

namespace {
constexpr float ShortestRope = 1;  // Metres.

// A duration of zero or less counts as complete, which avoids a division by zero and lets a phase
// finish in its first update.
float Progress(float elapsed, float duration) { return duration > 0 ? Clamp01(elapsed / duration) : 1; }
}  // namespace

std::vector<Vec3> RopePointsMaker::CreateCurve(float distance) {
    // With the default sizes this is about 0.005, so a 20 m rope starts near 0.1 m wide and a 5 m
    // one near 0.025 m.
    const float taper = std::tan(maxR / maxL);
    const float spiralLength = std::min(distance, maxL);
    const int count = TruncateToInt(spiralLength / dz);
    points.assign(1, {});
    for (int i = 1; i <= count; ++i) {
        const float z = dz * float(i);
        points.push_back({std::max(0.0f, taper * (spiralLength - z)), phiSpeed * float(i), z});
    }
    // The end lies on the axis; past maxL this adds one straight segment from the spiral to the
    // target.
    points.push_back({.z = distance});
    return StraighteningPoints(0);
}

// Works from the stored curve, so repeated calls do not compound; at 1 every point lies on the
// axis.
std::vector<Vec3> RopePointsMaker::StraighteningPoints(float progress) const {
    std::vector<Vec3> result;
    result.reserve(points.size());
    for (const CPoint& point : points) {
        const float radius = point.r * (1 - progress);
        result.emplace_back(radius * std::cos(point.phi), radius * std::sin(point.phi), point.z);
    }
    return result;
}

LineRenderer& Rope::Line() const { return *GetNode()->Get<LineRenderer>(); }

Vec3 Rope::Target() const { return movingTarget ? movingTarget->Position() + offset : staticTarget; }

void Rope::ShootTarget(Vec3 point, float incTime, float strTime) {
    movingTarget = nullptr;
    staticTarget = point;
    if (Distance(HookPlaceholder->Position(), point) > ShortestRope) Launch(false, incTime, strTime);
}

void Rope::ShootMovingTarget(Ref<Node> node, Vec3 worldOffset, float incTime, float strTime) {
    movingTarget = node;
    offset = worldOffset;
    Launch(false, incTime, strTime);
}

void Rope::ShootFail(Vec3 direction, float maxDistance, float incTime, float strTime) {
    movingTarget = GetNode();
    offset = direction * maxDistance;
    Launch(true, incTime, strTime);
}

void Rope::Launch(bool miss, float incTime, float strTime) {
    // The node must sit at the hook and face the target before the curve is measured, as the curve
    // runs along local +z.
    FollowHook();
    failShoot = miss;
    increasingTime = incTime;
    straighteningTime = strTime;
    startTime = Time::Now();
    state = State::Increasing;

    LineRenderer& line = Line();
    line.InWorldSpace = false;
    line.Points = maker.CreateCurve(Distance(GetNode()->Position(), Target()));
    line.SetEnabled(true);
    ShowShare(0);
}

void Rope::Decrease() {
    startTime = Time::Now();
    state = State::Retracting;
}

void Rope::Disable() {
    state = State::Disabled;
    Line().SetEnabled(false);
}

void Rope::AimArm() {
    if (!Arm || !Arm->Target) return;
    if (RopeEnabled()) Arm->Target->SetPosition(Target());
    Arm->SetEnabled(RopeEnabled());
}

void Rope::FollowHook() {
    // Move first: after a miss the target is relative to this node, so it has to be read from the
    // new position.
    GetNode()->SetPosition(HookPlaceholder->Position());
    staticTarget = Target();  // Where it stays should a moving target vanish.
    GetNode()->LookAt(staticTarget);
}

void Rope::ShowShare(float share) const { Line().OwnMaterial().SetFloat("_Progress", share); }

void Rope::DrawTaut() const { Line().Points = {Vec3(), GetNode()->PointToLocal(Target())}; }

void Rope::OnAfterAnimation() {
    if (state == State::Disabled) return;
    FollowHook();
    const float elapsed = Time::Now() - startTime;
    if (state == State::Increasing) {
        const float share = Progress(elapsed, increasingTime);
        ShowShare(share);
        if (share == 1) state = State::Straightening;
    } else if (state == State::Straightening) {
        // With both times at 0.5, 0.75 seconds after the shot gives (0.75 - 0.5) / 0.5 = 0.5.
        const float share = Progress(elapsed - increasingTime, straighteningTime);
        Line().Points = maker.StraighteningPoints(share);
        // The time to retract counts from the shot, so a miss is gone in the next frame.
        if (share == 1) state = failShoot ? State::Retracting : State::Attached;
    } else if (state == State::Retracting) {
        const float share = Progress(elapsed, dragDecreasingTime);
        ShowShare(1 - share);
        if (share == 1) Disable();
    }
    // Tested apart from the chain, so the frame that ends the straightening already draws the taut
    // line.
    if (state == State::Attached) DrawTaut();
}

}  // namespace game

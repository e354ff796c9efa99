#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class RealFixedJoint;

/// The spiral that a rope flies out in, along +z.
class RopePointsMaker {
public:
    /// A point around the z axis.
    struct CPoint {
        float r = 0;
        float phi = 0;  ///< Radians.
        float z = 0;
    };

    float phiSpeed = engine::Pi / 5;  ///< Radians from point to point.
    float maxR = 0.1f;                ///< Metres, like the next two.
    float maxL = 20;                  ///< The spiral has narrowed to nothing by here.
    float dz = 0.1f;

    std::vector<engine::Vec3> CreateCurve(float distance);
    /// The last curve, pulled straight by this share.
    std::vector<engine::Vec3> StraighteningPoints(float progress) const;

private:
    std::vector<CPoint> points;
};

/// The visible rope, drawn by the line on its node: it spirals out, pulls straight, holds and retracts.
class Rope : public engine::Component {
public:
    enum class State { Disabled, Increasing, Straightening, Attached, Retracting };

    engine::Ref<engine::Node> HookPlaceholder;  ///< Where it leaves the hand.
    /// The arm that reaches along the rope while it is out; its target is kept at the far end. May be empty.
    engine::Ref<RealFixedJoint> Arm;
    float dragDecreasingTime = 0.1f;  ///< Seconds to retract.

    /// The two times are seconds to fly out and to straighten. A target within a metre shows nothing.
    void ShootTarget(engine::Vec3 point, float incTime, float strTime);
    void ShootMovingTarget(engine::Ref<engine::Node> node, engine::Vec3 worldOffset, float incTime, float strTime);
    void ShootFail(engine::Vec3 direction, float maxDistance, float incTime, float strTime);
    /// Retracts it.
    void Decrease();
    void Disable();

    State CurrentState() const { return state; }
    bool RopeEnabled() const { return state != State::Disabled; }
    /// The far end.
    engine::Vec3 Target() const;

    /// After the arm has reached out, so that the rope leaves the hand where it is drawn.
    int CallOrder() const override { return 800; }
    void OnCreate() override { Disable(); }
    void OnFrame() override { AimArm(); }
    /// After the animation, so that it stays in the hand.
    void OnAfterAnimation() override;

private:
    engine::LineRenderer& Line() const;
    void FollowHook();
    void AimArm();
    void Launch(bool miss, float incTime, float strTime);
    void ShowShare(float share) const;
    void DrawTaut() const;

    RopePointsMaker maker;
    State state = State::Disabled;
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    float startTime = 0;
    bool failShoot = false;
    engine::Vec3 staticTarget{};
    engine::Ref<engine::Node> movingTarget;
    engine::Vec3 offset{};
};

}  // namespace game

#pragma once

#include "game/camera/CameraMode.h"
#include "game/camera/utils/CameraMath.h"
#include "game/input/InputFilter.h"

namespace game {

/// What the modes that chase a moving target share: a followed point with an average, a dead zone and a spring, a
/// look-at point that slides to the head when walls press in, and turning within pitch limits.
/// While their target is gone they hold the pose.
class ChaseCameraMode : public CameraMode {
public:
    bool LerpFromLastPos = true;  ///< Each activation restarts the followed point at the target.
    bool dbgRing = false;         ///< Shows the dead zone.

    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void FixedStepUpdate() final;
    void PostUpdate() final;
    engine::Vec3 DrawOffset() const override;

protected:
    /// Seconds within which turning still counts as going on.
    static constexpr float RecentRotation = 0.1f;

    /// Moves the followed point for one physics step.
    virtual void FollowTarget();
    virtual void PlaceCamera() = 0;
    virtual float WantedDistance() const;
    /// Radians upward, which the view returns to.
    virtual float RestingPitch() const;

    /// What of the target's own body stands about the look-at point, which the camera does not collide with.
    struct Bulk {
        float Reach = 0;  ///< Metres out from its origin along the ground.
        float Top = 0;    ///< The height of its highest point in the world.
    };
    /// A wall that presses the camera into this rather than only near the look-at point lifts it over the top.
    virtual Bulk TargetBulk() const { return {}; }

    bool HasDeadZone() const;
    /// Neither a spring nor a dead zone.
    bool FollowsRigidly() const;
    /// The followed point as it is drawn. Measure speeds per frame from this: some frames have no physics step.
    engine::Vec3 DrawnTargetPos() const { return targetPos + DrawOffset(); }
    void RotateCamera(engine::Vec2 turn);
    void UpdateDistance();
    /// Counts down the time after activation for which the camera stands behind the target; true while it lasts.
    bool HoldsBehindTarget();
    Bearing BehindTarget() const;
    void PutCamera(engine::Vec3 direction);
    /// The camera's forward direction without the tilt that a wall close behind adds.
    engine::Vec3 UntiltedForward() const;
    /// Degrees down that a wall close behind tilts the camera beyond the view, as it was last placed.
    float Tilt() const { return tilt; }
    /// Metres to the right (left when negative) that the view looks past the target.
    float Shoulder() const;
    /// How far the look-at point may move that way before it comes too near a wall.
    float RoomToward(engine::Vec3 way, float reach) const;

    Bearing view;
    bool rotationInput = false;
    float rotationInputTimeout = 0;  ///< Seconds since the player last turned the view.
    float resetTimeout = 0;          ///< Seconds until the view turns back by itself.
    engine::Vec3 targetPos{};        ///< The followed point.
    engine::Vec3 lastTargetPos{};
    engine::Vec3 springVelocity{};
    PositionFilter targetFilter;

private:
    void UpdateCollision();

    float activateTimeout = 0;
    float currCollisionTargetDist = 0;  ///< 1 looks at the offset point, 0 at the head.
    float collisionTargetVelocity = 0;
    engine::Vec3 posAtLastStep{};
    engine::Vec3 stepTravel{};
    engine::Ref<engine::Node> debugRing;
    float tilt = 0;  ///< Degrees down that the camera looks beyond the view, while a wall presses it in.
};

}  // namespace game

#pragma once

#include "game/camera/modes/ChaseCameraMode.h"

namespace game {

/// A chase camera for speed: it backs off as the target gets faster, and turns by itself toward the direction of
/// travel.
class TravelCameraMode : public ChaseCameraMode {
public:
    void Init() override;

protected:
    void PlaceCamera() override;
    /// From how far the target came in this step or frame.
    void MeasureVelocity(engine::Vec3 travel);

    PositionFilter velocityFilter;

private:
    float WantedDistance() const override;
    void UpdateAutoReset();
    /// Decides whether the view follows the direction of travel, and gives the yaw to turn to.
    float AutoTurnYaw();

    engine::Vec3 targetVelocity{};
    float rollbackDistance = 0;
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0;  ///< Degrees per second.
};

class VehicleCameraMode : public TravelCameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::ThirdPersonVehicle; }

private:
    void FollowTarget() override;
    /// From the vehicle's solid colliders, measured once for each vehicle in its own space.
    Bulk TargetBulk() const override;

    mutable engine::Ref<engine::Node> measured;
    mutable float reach = 0;
    mutable float top = 0;  ///< Metres above the vehicle's origin.
};

/// For gliding and rope flight. It pitches with the climb or the dive.
class FlyCameraMode : public TravelCameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::Fly; }
    void Init() override;
    void GameUpdate() override;

private:
    void PlaceCamera() override;
    float RestingPitch() const override;
};

}  // namespace game

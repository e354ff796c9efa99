#pragma once

#include "engine/scene/Layer.h"
#include "game/vehicles/VehicleController.h"

namespace game {

class DrivableHelicopter;

/// Flies a helicopter, which hovers without gravity once its rotor is fast enough.
class HelicopterController : public VehicleController {
public:
    engine::LayerMask GroundLayerMask;
    float TiltAngleSpeed = 1;               ///< Degrees per step.
    float MaxTiltAngle = 30;                ///< Degrees.
    float VerticalMovementVelocity = 0.2f;  ///< The climbing acceleration gained per step.
    float MaxVerticalVelocity = 20;         ///< Its limit, in metres per second squared.
    int VerticalMovementBrakeForce = 6;     ///< Per second.
    float SideMovementForce = 0.5f;         ///< The level acceleration gained per step.
    float MaximumSideForce = 25;            ///< Its limit.
    float TorqueForce = 200000;             ///< Newton metres.
    float MaxBladesRotateSpeed = 20;        ///< Degrees per step, like the next.
    float AvaibleToFlyBladesRotateSpeed = 10;
    float RigidbodyAngularDrag = 2;
    engine::AudioClipPtr OpenCabineSound;

    bool IsGrounded() const { return isGrounded; }

    game::VehicleType GetVehicleType() const override { return game::VehicleType::Copter; }
    void Init(engine::Ref<game::DrivableVehicle> drivableVehicle) override;
    void DeInit(Callback callbackAfterDeInit) override;
    /// Slows the rotor to the least that flies.
    void StopVehicle(bool inMoment) override;

    void OnStep() override;

protected:
    /// The camera waits for the cabin, like the controls. Meanwhile the hero's own view follows him into his seat.
    void SetCameraFollowTarget(engine::Ref<game::DrivableVehicle>) override;

private:
    engine::Routine DeferredInit();
    void OpenCabine(bool getIn) const;
    /// Keeps the point that the view follows while the cabin readies on the hero's body.
    void FollowSeat() const;
    void GroundCheck();
    void VerticalControl();
    void TiltControl();
    /// One level axis: the tilt and the acceleration build up with the input, and ease off without it.
    void Sway(float input, float& tiltAngle, float& force) const;
    void HorizontralRotateControl() const;
    /// The rotor takes a while to get up to speed, and nothing answers the sticks meanwhile: the climb button fills
    /// as it winds up, and the first press before it flies says why nothing happens.
    void ShowSpinUp(float share);

    bool toldOfSpinUp = false;
    engine::Ref<engine::Node> seatView;
    float seatViewSide = -1;  ///< The helicopter's left, -1, or right, 1.
    bool followsSeat = false;

    engine::Ref<DrivableHelicopter> currentHelicopter;
    float verticalForce = 0;
    float forwardTilt = 0;
    float forwardForce = 0;
    float rightTilt = 0;
    float rightForce = 0;
    bool isGrounded = true;
};

}  // namespace game

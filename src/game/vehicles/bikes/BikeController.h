#pragma once

#include "game/vehicles/VehicleController.h"
#include "game/vehicles/bikes/TwoWheeler.h"

namespace game {

/// Rides a bicycle on the hero's stamina.
class BikeController : public VehicleController {
public:
    float EngineTorque = 1500;  ///< Newton metres.
    float SteerAngle = 40;      ///< Degrees.
    float Brake = 2500;         ///< Newton metres.

    float Speed = 0;  ///< Kilometres per hour, like the next.
    float maxSpeed = 180;
    float MotorInput = 0;
    float steerInput = 0;
    bool reversing = false;
    bool crashed = false;  ///< It takes no input: the rider is falling, or not seated yet.

    game::VehicleType GetVehicleType() const override { return game::VehicleType::Bicycle; }
    void Init(engine::Ref<game::DrivableVehicle> drivableVehicle) override;
    void DeInit(Callback callbackAfterDeInit) override;
    void DropFrom() override;
    /// Throws the rider off after a hard impact, or after any with both wheels in the air.
    void DropFromSpeed(float relativeSpeed);

    void OnFrame() override;
    void OnStep() override;
    void OnAfterAnimation() override;

protected:
    bool RiderRests() const override { return MotorInput <= 0; }

private:
    void Inputs();
    void ProceedStamina();
    void Lean() const;
    void Jump();
    void Drive();
    engine::Routine DropFromDelay();

    WheelPair wheelPair;
    engine::TaskId dropping{};
};

/// Beside a `BikeController`: seats the hero and plays the pedalling on the bicycle's own animator.
class BikeAnimatorController : public engine::Component {
public:
    float TimeToSit = 0;  ///< Seconds from mounting until the hero may pedal.

    void Init(engine::Ref<engine::Animator> anim);
    void DeInit();

    void OnFrame() override;
    void OnAfterAnimation() override;

private:
    engine::Routine Sitting();

    engine::Ref<engine::Animator> animator;
    engine::Ref<BikeController> bikeController;
    float tweakingTimer = 0;
    bool sit = false;
    bool isTweaking = false;
};

}  // namespace game

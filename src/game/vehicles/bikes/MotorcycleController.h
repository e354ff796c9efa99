#pragma once

#include "game/vehicles/bikes/TwoWheeler.h"
#include "game/vehicles/cars/CarController.h"

namespace game {

class MotorcycleSpecific;

/// Rides a motorcycle. Its roll is frozen for physics and set here instead.
class MotorcycleController : public CarController {
public:
    float EngineTorque = 1500;  ///< Newton metres.
    float SteerAngle = 40;      ///< Degrees.
    float Brake = 2500;         ///< Newton metres.

    game::VehicleType GetVehicleType() const override { return game::VehicleType::Motorbike; }
    void Init(engine::Ref<game::DrivableVehicle> drivableVehicle) override;
    void DeInit(Callback callbackAfterDeInit) override;
    void DropFrom() override;
    /// Throws the rider off after a hard impact, or after any with both wheels in the air.
    void DropFromSpeed(float relativeSpeed);

    void OnStep() override;
    void OnFrame() override;
    void OnAfterAnimation() override;

private:
    void Inputs();
    void Steer() const;
    void Drive() const;
    void Braking();
    void PutHandsOnHelm() const;
    void ResetWheels() const;
    /// The share of the steering that is left at this speed.
    float SteerShare() const;

    engine::Ref<MotorcycleSpecific> motorcycleSpecific;
    WheelPair wheelPair;
    engine::Vec3 helmStartRotation{};
    engine::TaskId seating{};
    float maxSpeed = 180;
    float motorInput = 0;
    float steerInput = 0;
    float leanInput = 0;
    bool reversing = false;
};

}  // namespace game

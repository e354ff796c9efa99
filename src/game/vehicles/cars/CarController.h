#pragma once

#include <vector>

#include "game/vehicles/VehicleController.h"

namespace game {

class CarSpecific;

/// Drives a car, through a six-gear automatic gearbox.
class CarController : public VehicleController {
public:
    engine::Ref<engine::Node> ScratchParticles;  ///< A template of sparks.
    engine::SurfacePtr standartFrictionMaterial;

    /// 0 while standing or reversing.
    int CurrentGear() const { return currGear; }
    /// Every wheel is on the ground.
    bool OnGround() const;
    /// The sound and sparks of a hit.
    void OnHit(engine::Vec3 point) const;

    game::VehicleType GetVehicleType() const override { return game::VehicleType::Car; }
    void Init(engine::Ref<game::DrivableVehicle> drivableVehicle) override;
    void DeInit(Callback callbackAfterDeInit) override;
    void Animate(engine::Ref<game::DrivableVehicle> drivableVehicle) override;
    bool EnabledToExit() const override;
    void StopVehicle(bool inMoment) override;
    void Particles(const engine::Contact& collision) override;

    void OnStep() override;
    void OnFrame() override;

protected:
    void Drowning() override;
    void ShiftGears(float throttle);
    void ProceedEnginePitchSound(float throttle);
    void BrakeEffect() const;

    float speed = 0;            ///< Kilometres per hour, negative in reverse.
    float speedToNextGear = 0;  ///< The width of one gear's band.
    float gearEffect = 0;       ///< The share of the pull, which drops at each shift up.
    bool isBraking = false;

private:
    void ApplyThrottle(float throttle) const;
    void ProceedEngineSound(int id) const;
    void SetBrakes(float torque) const;

    engine::Ref<CarSpecific> carSpecific;
    std::vector<engine::Ref<engine::SprungWheel>> wheels;
    std::vector<engine::Ref<engine::SprungWheel>> steerWheels;
    int currGear = 0;
    float shiftGearTimer = 0;
    float averageSpeed = 0;
    bool reducePitch = false;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/math/Curve.h"
#include "game/vehicles/VehicleController.h"

namespace game {

class DrivableTank;
struct TankTrack;

/// Drives a tank by running its two tracks at different speeds. Its speeds are metres per second times three.
class TankController : public VehicleController {
public:
    float TrackOffset = 0;  ///< Metres from the ground up to a track's bones.
    float TrackScrollSpeedMultipler = 1;
    engine::Curve EngineTorqueCurve{{0, 1}};  ///< The share of the torque, by speed.
    float EngineTorque = 250;                 ///< Newton metres on each wheel, like the next.
    float BrakeTorque = 250;
    float MinEngineRPM = 1000;
    float MaxEngineRPM = 5000;
    float SteerTorque = 3;  ///< Radians per second squared.
    engine::Ref<engine::AudioSource> EngineRunningAudioSource;
    engine::AudioClipPtr EngineRunningAudioClip;
    engine::Ref<engine::Node> WheelSlipPrefab;  ///< Templates with a particle emitter, like the next two.
    engine::Ref<engine::Node> NormalExhaustGas;
    engine::Ref<engine::Node> HeavyExhaustGas;

    game::VehicleType GetVehicleType() const override { return game::VehicleType::Tank; }
    void Init(engine::Ref<game::DrivableVehicle> drivableVehicle) override;
    void DeInit(Callback callbackAfterDeInit) override;
    void EnableEngine() override;
    void DisableEngine() override;

    void OnStep() override;
    void OnFrame() override;

protected:
    void Drowning() override;

private:
    void Inputs();
    void Engine();
    void PowerTrack(const TankTrack& track, float side) const;
    void CutMotors() const;
    void Braking() const;
    void SetBrakes(float torque) const;
    void EngineSound() const;
    void UpdateSmoke() const;
    void ShowTrack(const TankTrack& track) const;
    void StartEngineEffects();
    void StopEngineEffects();

    engine::Ref<DrivableTank> tank;
    std::vector<engine::Ref<engine::SprungWheel>> allWheelColliders;
    std::vector<engine::Ref<engine::Node>> wheelParticles;  ///< By wheel, or none.
    engine::Ref<engine::Node> initedNormalExhaustGas;
    engine::Ref<engine::Node> initedHeavyExhaustGas;

    float speed = 0;
    float lastVelocity = 0;
    float motorInput = 0;
    float steerInput = 0;
    bool reversing = false;
};

}  // namespace game

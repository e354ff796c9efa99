#pragma once

#include "game/vehicles/VehicleController.h"
#include "game/vehicles/mechs/DrivableMech.h"

namespace game {

/// Pilots a mech, and plays its steps on the engine's audio source.
class MechController : public VehicleController {
public:
    engine::AudioClipPtr FootStepsClip;
    engine::AudioClipPtr IdleClip;
    engine::AudioClipPtr StadUp;
    engine::AudioClipPtr SitDown;
    float IdlePitch = 0.8f;
    float minMovePitch = 0.4f;
    float maxMovePitch = 1.2f;

    MechController() { VehicleType = game::VehicleType::Mech; }

    void Init(engine::Ref<game::DrivableVehicle> drivableVehicle) override;
    void DeInit(Callback callbackAfterDeInit) override;

    void OnStep() override;

protected:
    virtual void Footsteps();

    MechInputs inputs;
    float timerForSpecialSound = 0;  ///< Seconds for which the steps keep quiet.

private:
    void PlayOnce(const engine::AudioClipPtr& clip) const;

    engine::Ref<MechAnimationController> animationController;
};

/// A mech that turns on the spot, with buttons and sounds for it.
class MechBigfootController : public MechController {
public:
    engine::AudioClipPtr toSideRotation;
    engine::AudioClipPtr toBackRotation;

    void Init(engine::Ref<game::DrivableVehicle> drivableVehicle) override;

protected:
    void Footsteps() override;

private:
    void PlayTurn(const engine::AudioClipPtr& clip);
};

/// A mech that clings to the surface below it, and turns its upper body with the camera.
class MechSpiderController : public MechController {
public:
    engine::LayerMask GroundMask;

    void OnStep() override;
    void OnFrame() override;

private:
    engine::Quat targetRotation{};
};

}  // namespace game

#pragma once

#include <vector>

#include "game/core/IInitable.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

namespace game {

/// The detailed part of a car, with doors that open.
class CarSpecific : public VehicleSpecific, public IInitable {
public:
    engine::Ref<engine::Animator>
        CarAnimator;                ///< With the bool "EnterInCar" and the triggers "LeftOpen" and "RightOpen".
    float GetOutAnimationTime = 3;  ///< Seconds.
    float PitchOffset = 0;
    std::vector<engine::Ref<engine::Node>> Taillights;  ///< Without any there is no brake sound either.
    engine::AudioClipPtr GearShiftSound;
    std::vector<engine::AudioClipPtr> EngineSounds;  ///< By gear.
    engine::AudioClipPtr BrakeSound;
    std::vector<engine::Ref<engine::Renderer>> BodyRenderers;

    void OpenDoor(VehicleDoor door, bool isGettingIn) const;
    void ShowTaillights(bool lit) const;

    void Init() override {}
    /// Shuts the doors for its next use.
    void DeInit() override;
};

}  // namespace game

#pragma once

#include "game/vehicles/ArmedVehicle.h"

namespace game {

struct MechInputs {
    engine::Vec2 move{};  ///< x turns and y walks.
    bool right90 = false;
    bool left90 = false;
    bool fire = false;
};

/// On a mech's root: turns the pilot's inputs into the parameters of the animator that walks it.
class MechAnimationController : public engine::Component {
public:
    bool isSpider = false;  ///< It has neither turns on the spot nor a shooting pose.

    void Move(const MechInputs& inputs);
    void StandUp();
    /// The animator stops once it has sat down.
    void Down();

    void OnCreate() override;

private:
    void TurnOnTheSpot(const MechInputs& inputs);
    bool CanAim() const;

    engine::Ref<engine::Animator> animator;
    bool buttonsAvailableForUse = true;  ///< One press gives one turn.
};

/// A walking vehicle.
class DrivableMech : public ArmedVehicle {
public:
    engine::Ref<MechAnimationController> AnimationController;  ///< Its own node's when empty.
    engine::Ref<engine::Node> rotatedPart;                     ///< A spider's upper body, which faces -z.
    engine::Ref<engine::Node> LasergunPoint1;
    engine::Ref<engine::Node> LasergunPoint2;
    engine::Ref<engine::Node> LauncherPoint1;

    /// Frozen, it can only yaw.
    void FreezeRotation(bool freeze) const;

    VehicleType GetVehicleType() const override { return VehicleType::Mech; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    void Drive(engine::Ref<Player> driver) override;
    void GetOut() override;

    void Init() override;
    void DeInit() override;
};

}  // namespace game

/*
 * A car that can be entered, with enter and exit animations that can be turned off, and a variant
 * that answers those questions with fixed values. The borrowed door part and the entry lock are
 * set together when a door opens, and cleared together at the latest when the part goes back.
 */
#pragma once

#include "game/vehicles/DrivableVehicle.h"

namespace game {

class DrivableCar : public DrivableVehicle {
public:
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    // Filled in OnCreate from the node and its children, inactive ones included.
    std::vector<engine::Ref<engine::SprungWheel>> wheels;

    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool IsAbleToEnter() const override;
    /// For an NPC: the detailed part is borrowed just for the door's swing.
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;
    void Drive(engine::Ref<Player> driver) override;
    /// An anti-roll bar.
    void ApplyStabilization(float force) override;

    void DeInit() override;
    void OnCreate() override;

protected:
    void CheckLocationOnGround() override;

private:
    engine::Routine ReturnToPoolVehicleSpecific(float timeDelay);
    void ReturnDoorPart();

    engine::Ref<VehicleSpecific> vehicleSpecific;
    engine::TaskId doorRoutine{};
    // Bars entry for the first half of a swing.
    bool whileDoorOpenLock = false;
};

/// The hero's own car form.
class DrivableCarForTransformer : public DrivableCar {
public:
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    // Skips the base's tests, so neither deep water nor a door bars entry.
    bool IsAbleToEnter() const override { return true; }

    void OnStep() override;
};

}  // namespace game

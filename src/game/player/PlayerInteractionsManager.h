#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class DrivableVehicle;
class Player;

/// The get-in button's picture for each kind of vehicle.
struct SpritesForGetInButton {
    engine::SpritePtr Car, Motorbike, Bicycle, Tank, Copter, Mech, Boat;
};

/// Puts the hero into vehicles and takes it out again, and runs the buttons for that.
class PlayerInteractionsManager : public engine::Component {
public:
    float MovePlayerToVehicleSpeed = 10;   ///< Per second: the share of the way to the entry point.
    float RotatePlayerToVehicleSpeed = 1;  ///< Per frame: the share of the turn.
    /// It shows the vehicle's kind on its face, or else on its own node's image.
    engine::Ref<engine::ui::Button> GetInVehicleButton;
    SpritesForGetInButton GetInSprites;
    engine::Ref<engine::ui::Button> GetOutVehicleButton;
    engine::Ref<engine::ui::Button> GetInMetroButton;

    /// The vehicle that the buttons address, that is being entered, or that the hero drives or last drove.
    engine::Ref<DrivableVehicle> LastDrivableVehicle;
    bool InteractionsAllowed = true;
    bool MovePlayerToVehicle = false;  ///< The hero is sliding to the entry point.
    bool inVehicle = false;            ///< From the start of getting in to getting out.
    bool sitInVehicle = false;         ///< Posed on a seat inside, so not on a bicycle or a motorbike.

    static engine::Ref<PlayerInteractionsManager> Instance();

    /// The current hero; empty in a scene without one.
    engine::Ref<game::Player> Player() const;
    bool IsAbleToInteractWithVehicle() const;
    bool IsDrivingAVehicle() const;
    bool IsPossibleGetOut() const;
    bool IsReplaceOnRagdollAfterAnimation() const;

    // The vehicles around
    void NewNearestVehicle(engine::Ref<DrivableVehicle> vehicle);
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    /// Has the walk to a door go round this vehicle.
    void AddObstacle(engine::Ref<DrivableVehicle> vehicle);
    void RemoveObstacles();

    // The buttons
    /// With `wait`, or soon after getting out, the change comes five seconds late.
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait = false);
    void SwitchSpriteOnGetInButton(VehicleType type);
    /// Puts the buttons back on foot after the driven vehicle has blown up.
    void ResetGetInOutButtons();

    /// The get-in button's action: starts the walk to the door, or enters where there is none to walk to.
    void GetIntoVehicle();
    /// Enters `LastDrivableVehicle` now.
    void InteractionWithVehicle();
    /// The get-out button's action. `isRaggdol` says that the hero has already been thrown off.
    void GetOutFromVehicle(bool isRaggdol = false);
    void InstantEnterVehicle(engine::Ref<DrivableVehicle> vehicle, bool isTransformer = false);
    /// Gives the vehicle that was left. `crash` leaves it without the door's animation, as one that blows up.
    engine::Ref<DrivableVehicle> InstantExitVehicle(bool isTransformer = false, bool crash = false);
    void DieInCar();

    // The seated pose
    engine::Ref<engine::Node> SkeletonOfCharacter() const { return skeletonOfCharacter; }
    engine::Ref<engine::Node> CharacterHips() const { return characterHips; }
    engine::Ref<engine::Node> SkeletonInVehicle() const { return skeletonInVehicle; }
    engine::Ref<engine::Node> DriverHips() const { return driverHips; }
    /// Moves the hero's hips onto the seat, and its bones this share of the way into the seated pose.
    void PoseOnSeat(float tic);
    /// Returns the hero's hips from the seat to its own skeleton.
    void ResetCharacterHipsPlace();
    /// Lends the hero's whole skeleton to a bicycle's animator, or takes it back.
    void SwitchSkeletons(bool on, bool isAnimatorRebind);
    /// Makes a bone the sample's sibling and moves it this share of the way to it.
    void MoveCharacterToSitPosition(engine::Ref<engine::Node> character, engine::Ref<engine::Node> sample, float tic);
    /// Turns a bone, and all below it, this share of the way to the sample's bones of the same names.
    void TweakingSkeleton(engine::Ref<engine::Node> character, engine::Ref<engine::Node> sample, float tic);

    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnFrame() override;
    void OnAfterAnimation() override;

private:
    void ChooseVehicle();
    void ShowButtons();

    void StandMotorbikeUp();
    engine::Ref<engine::Node> EntryPoint(bool pullsDriverOut) const;
    void FindCharacterSkeleton();
    void FindSeatSkeleton();
    void AnnounceEntry();

    void CutEntryShort();
    void RestoreHeroModel();
    void LeaveCar();
    void LeaveMotorbike(bool isRaggdol);
    void LeaveHelicopter();
    void StepOut(bool crash = false);
    void ReleaseVehicle();

    SlowUpdateProc slowUpdateProc;
    std::vector<engine::Ref<DrivableVehicle>> nearestVehicles;
    std::vector<engine::Ref<DrivableVehicle>> vehiclesWithObstacles;
    bool forceEnter = false;  ///< A living driver has to be pulled out.
    bool outFromCar = false;
    bool radioOn = false;
    bool currentStateForGetInButton = false;
    bool currentStateForGetOutButton = false;
    engine::TaskId lateButtonChange{};

    engine::Ref<engine::Node> skeletonOfCharacter;
    engine::Ref<engine::Node> characterHips;
    engine::Ref<engine::Node> skeletonInVehicle;
    engine::Ref<engine::Node> driverHips;
    float tweakTimer = 0;
    float tweakTimeOut = 0;
};

}  // namespace game

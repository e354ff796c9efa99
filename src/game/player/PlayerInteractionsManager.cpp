/*
 * Finds an enterable vehicle near the hero, moves the hero to its door and onto the seat, and
 * takes the hero out again by a step, a jump or a fall. While on foot, a slow update picks
 * `LastDrivableVehicle` and shows the get-in button; `GetIntoVehicle` then either starts a walk to
 * the door or enters at once. After entry, the frame update slides the hero to the entry point,
 * and the update after animation bends the bones into the seated pose. `inVehicle`,
 * `MovePlayerToVehicle` and the locomotion's `tweakStart` guard these stages: a normal exit is
 * refused until the slide and the posing are over. Normal exit, instant exit and death all end in
 * `ReleaseVehicle`.
 */
#include "game/player/PlayerInteractionsManager.h"

#include <cctype>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Enum.h"
#include "engine/base/OrderedMap.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/powers/SuperKick.h"
#include "game/frontend/DangerIndicator.h"
#include "game/frontend/InGameLogManager.h"
#include "game/input/Controls.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/aircraft/DrivableHelicopter.h"
#include "game/vehicles/bikes/TwoWheeler.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/world/GameEventManager.h"
#include "game/world/map/MiniMap.h"
#include "game/world/sound/RadioManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float ChoicePeriod = 0.1f;          // Seconds.
constexpr float DistanceForDisableGetIn = 6;  // Metres.
// Seconds from getting in to the offer of a way out. The longest way in pulls a driver out, and the hero then takes
// his seat by 3.2.
constexpr float WaitingTimeForVehicleButtons = 3.5f;
// Seconds from getting out to the offer of a way in, to this vehicle or any other: time to stand up, and no more.
constexpr float WaitingTimeForGetInAgain = 1.5f;
// Compared with a squared length, so the hero snaps to the entry point from about 0.32 metres
// away.
constexpr float EntryReachedSquared = 0.1f;          // Square metres.
constexpr float PoseTransferTime = 1;                // Seconds: the seat draws him over within half of it.
constexpr float GetInMotorcycleAnimationLength = 2;  // Seconds.
// Compared with the height of the bike's up axis, which is the cosine of its tilt: 1 is upright, 0
// lies flat, and 0.2 is a lean of about 78 degrees.
constexpr float FallenBikeCosine = 0.2f;
constexpr float FallenBikeLift = 1;  // Metres.

// Metres per second from which the hero jumps instead of stepping out.
constexpr float DropFromSpeedCar = 15;
// Below this the bike is stopped and the hero steps off. From here up to the next limit he jumps
// and stays on his feet.
constexpr float DropFromSpeedMoto = 7;
// From this speed on, the jump ends in a ragdoll.
constexpr float DropFromSpeedFastMoto = 20;
// Seconds.
constexpr float JumpOutFromCarAnimationLenght = 1.05f;
constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;

// Places in a vehicle's list of entry points.
constexpr std::size_t DoorEntry = 0;
// Only two-wheelers are entered by this one.
constexpr std::size_t FarSideEntry = 1;
// Used when a living driver sits inside. A vehicle without this entry has the hero use the door
// instead.
constexpr std::size_t PullOutEntry = 3;

// Has no check for a missing hero, unlike `Player()`, so a caller that may run without one has to
// test that first, as `OnAfterAnimation` does.
Ref<AnimationController> Locomotion() { return PlayerManager::Instance()->AnimationController; }

// Takes the length of the whole velocity, so falling or sliding sideways counts as speed too when
// an exit chooses between a step and a jump.
float SpeedOf(DrivableVehicle& vehicle) { return Length(vehicle.MainRigidbody()->Velocity()); }

// Keeps the pitch and the heading and clears the third angle: (10, 90, 35) becomes (10, 90, 0).
void RemoveRoll(Node& node) { node.SetEuler(node.Euler() * Vec3(1, 1, 0)); }

/// A model's name as a player reads it: "BigfootMech" becomes "Bigfoot mech".
std::string SpokenName(VehicleList model) {
    const std::string name(EnumName(model));
    std::string words;
    for (const char letter : name) {
        // The casts matter because the character functions have undefined behaviour for negative
        // values, which a plain `char` can hold.
        const bool capital = std::isupper(static_cast<unsigned char>(letter));
        if (capital && !words.empty()) words += ' ';
        // The first letter keeps its case. Every later capital starts a word of its own, so a run
        // of capitals is split up: "ABCar" would give "A b car".
        words += words.empty() ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return words;
}
}  // namespace

Ref<PlayerInteractionsManager> PlayerInteractionsManager::Instance() {
    return SceneInstance<PlayerInteractionsManager>::GetOrFind();
}

// The first manager to be created keeps the place; a second one in the scene doesn't replace it.
void PlayerInteractionsManager::OnCreate() {
    if (!SceneInstance<PlayerInteractionsManager>::Get()) SceneInstance<PlayerInteractionsManager>::Set(this);
}

void PlayerInteractionsManager::OnStart() {
    slowUpdateProc = SlowUpdateProc([this] { ChooseVehicle(); }, ChoicePeriod);
}

void PlayerInteractionsManager::OnStep() { slowUpdateProc.ProceedOnFixedUpdate(); }

Ref<Player> PlayerInteractionsManager::Player() const {
    const auto heroes = PlayerManager::Instance();
    return heroes ? heroes->Player : nullptr;
}

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    return LastDrivableVehicle && LastDrivableVehicle->IsAbleToEnter();
}

// A vehicle keeps its place in `LastDrivableVehicle` after the hero has left it, so the reference
// alone doesn't mean driving. The controller has to be there as well.
bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    return LastDrivableVehicle && LastDrivableVehicle->controller;
}

// Refuses while the hero still slides to the entry point or is being bent into the seated pose.
// Code that must get him out sooner calls `CutEntryShort` first, which clears both conditions.
bool PlayerInteractionsManager::IsPossibleGetOut() const {
    return LastDrivableVehicle && inVehicle && !MovePlayerToVehicle && !Locomotion()->tweakStart;
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    return LastDrivableVehicle && LastDrivableVehicle->GetVehicleType() == VehicleType::Motorbike;
}

// The vehicles around

void PlayerInteractionsManager::NewNearestVehicle(Ref<DrivableVehicle> vehicle) {
    if (!Contains(nearestVehicles, vehicle)) nearestVehicles.push_back(vehicle);
}

// Only a vehicle that reports having become an obstacle is remembered, so that each removal in
// `RemoveObstacles` answers a successful addition.
void PlayerInteractionsManager::AddObstacle(Ref<DrivableVehicle> vehicle) {
    if (vehicle->AddObstacle()) vehiclesWithObstacles.push_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
    // The list is emptied before the loop runs over its old contents. A vehicle may have been
    // destroyed since it was added, hence the check on each reference.
    for (const auto& vehicle : std::exchange(vehiclesWithObstacles, {})) {
        if (vehicle) vehicle->RemoveObstacle();
    }
}

// Runs every tenth of a second and does nothing while the hero is in a vehicle, so
// `LastDrivableVehicle` can't be switched under a driver.
void PlayerInteractionsManager::ChooseVehicle() {
    if (inVehicle) return;
    std::erase_if(nearestVehicles,
                  [](const auto& vehicle) { return !vehicle || !vehicle->GetNode()->ActiveInScene(); });
    if (nearestVehicles.empty() || !InteractionsAllowed) return SwitchInOutVehicleButtons(false, false);

    // With several candidates, or one that can't be entered, a walk already under way keeps its
    // target. A single enterable candidate is still processed during the walk, so that its button
    // goes away once it is out of range.
    const bool onlyChoice = nearestVehicles.size() == 1 && nearestVehicles.front()->IsAbleToEnter();
    if (!onlyChoice && Player()->MoveToCar) return;

    const Vec3 hero = Player()->GetNode()->Position();
    const auto distanceTo = [&](const auto& vehicle) { return Distance(hero, vehicle->GetNode()->Position()); };
    // Has to be measured before the far vehicles are erased, because the front one may be among
    // them and the list may end up empty.
    const float firstDistance = distanceTo(nearestVehicles.front());
    std::erase_if(nearestVehicles, [&](const auto& vehicle) { return distanceTo(vehicle) >= DistanceForDisableGetIn; });
    if (onlyChoice && nearestVehicles.empty()) SwitchInOutVehicleButtons(false, false);
    for (const auto& vehicle : nearestVehicles) {
        if (distanceTo(vehicle) > firstDistance || !vehicle->IsAbleToEnter()) continue;
        LastDrivableVehicle = vehicle;
        SwitchInOutVehicleButtons(true, false);
    }
}

// The buttons

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait) {
    if (Player()->IsTransformer) return;
    if (!GetInVehicleButton || !GetOutVehicleButton) return Log::Warning("GetOutButton or GetInButton is not set");

    currentStateForGetInButton = vehicleIn;
    currentStateForGetOutButton = vehicleOut;
    if (LastDrivableVehicle) SwitchSpriteOnGetInButton(LastDrivableVehicle->GetVehicleType());
    if (wait || outFromCar) {
        if (wait) CancelCall(lateButtonChange);
        if (IsPending(lateButtonChange)) return;
        // Offering the way out marks an entry, which takes longer than standing up after an exit:
        // 3.5 seconds against 1.5.
        const float delay = vehicleOut ? WaitingTimeForVehicleButtons : WaitingTimeForGetInAgain;
        // Reads the stored state when it runs, not when it was scheduled. If the hero gets out
        // beside a car and walks off within the 1.5 seconds, the get-in button stays hidden at the
        // end of them. Clearing `outFromCar` lets later changes through at once.
        lateButtonChange = CallAfter(delay, [this] {
            ShowButtons();
            outFromCar = false;
        });
    } else {
        ShowButtons();
    }
}

void PlayerInteractionsManager::ShowButtons() {
    GetInVehicleButton->GetNode()->SetActive(currentStateForGetInButton);
    GetOutVehicleButton->GetNode()->SetActive(currentStateForGetOutButton);
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType type) {
    auto image = GetInVehicleButton->Face.As<ui::Image>();
    if (!image) image = GetInVehicleButton->GetNode()->Get<ui::Image>();
    if (!image) return;
    switch (type) {
        case VehicleType::Car: image->Picture = GetInSprites.Car; break;
        case VehicleType::Motorbike: image->Picture = GetInSprites.Motorbike; break;
        case VehicleType::Bicycle: image->Picture = GetInSprites.Bicycle; break;
        case VehicleType::Tank: image->Picture = GetInSprites.Tank; break;
        case VehicleType::Copter: image->Picture = GetInSprites.Copter; break;
        case VehicleType::Boat: image->Picture = GetInSprites.Boat; break;
        case VehicleType::Mech: image->Picture = GetInSprites.Mech; break;
        // Other kinds leave the picture that was there before.
        default: break;
    }
}

// The pending change started here also holds back the slow update: `outFromCar` sends its calls
// into the delayed branch, where they only store the state they want.
void PlayerInteractionsManager::ResetGetInOutButtons() {
    SwitchInOutVehicleButtons(true, false, true);
    outFromCar = true;
    inVehicle = false;
    sitInVehicle = false;
}

// Getting in

void PlayerInteractionsManager::GetIntoVehicle() {
    if (inVehicle || MovePlayerToVehicle || !IsAbleToInteractWithVehicle()) return;
    if (Locomotion()->tweakStart || !Locomotion()->AnimOnGround || SuperKick::IsInKickState()) return;
    if (!Player()->GetNode()->ActiveInScene()) return;  // Lying as a ragdoll.

    const auto vehicle = LastDrivableVehicle;
    switch (vehicle->GetVehicleType()) {
        case VehicleType::Car:
            if (Player()->IsDoorBlocked(vehicle)) return InteractionWithVehicle();
            break;
        case VehicleType::Motorbike: StandMotorbikeUp(); break;
        case VehicleType::Bicycle:
            RemoveRoll(*vehicle->GetNode());
            // Together with removing the roll, this keeps the bicycle from tipping over while the
            // hero walks up to it. `StandMotorbikeUp` does the same for a motorbike.
            vehicle->MainRigidbody()->SetFrozen(Freeze::RotationZ);
            break;
        case VehicleType::Copter: RemoveRoll(*vehicle->GetNode()); break;
        case VehicleType::Tank:
        case VehicleType::Mech:
            // The model is hidden only when the entry will go through. `InteractionWithVehicle`
            // returns early without permission, which would leave the hero on foot and invisible.
            // `RestoreHeroModel` shows the model again on exit.
            if (InteractionsAllowed) Player()->rootModel->SetActive(false);
            return InteractionWithVehicle();
        default: return;
    }
    // Where another vehicle or a crate stands at the door, the walk could only end on top of it, over the door's
    // place, until it ran out of time: the hero gets in from where he is, as by a door that a wall blocks.
    const Ref<Node> entry = EntryPoint(false);
    if (Player()->IsEntryTaken(vehicle, entry)) return InteractionWithVehicle();
    // The helicopter's seat takes as long to draw the hero over as a car's: with no time for it, he was left standing
    // at the door while he flew.
    tweakTimeOut = PoseTransferTime;
    Player()->MoveToCar = true;
    Player()->CarToMove = entry;
    AddObstacle(vehicle);
}

void PlayerInteractionsManager::StandMotorbikeUp() {
    Node& bike = *LastDrivableVehicle->GetNode();
    // A bike lying on its side is raised first, to give its wheels room when it is turned upright.
    if (bike.Up().y <= FallenBikeCosine) bike.Move(axis::Up * FallenBikeLift);
    for (const auto& wheel : bike.GetAllInChildren<SimpleWheelController>()) wheel->ResetWheelCollider();
    bike.SetForward(bike.Forward());
    LastDrivableVehicle->MainRigidbody()->SetFrozen(Freeze::RotationZ);
    // Drops whatever speed is left from the fall, so the bike doesn't roll away from the hero.
    LastDrivableVehicle->MainRigidbody()->SetVelocity({});
}

// Chooses where the hero gets in. Cars and the like use the door or the pull-out place; a
// two-wheeler ignores `pullsDriverOut` and chooses by side. The vehicle's list must hold a door
// entry, since every gap falls back to it.
Ref<Node> PlayerInteractionsManager::EntryPoint(bool pullsDriverOut) const {
    const auto& entries = LastDrivableVehicle->VehiclePoints.EnterFromPositions;
    const auto entry = [&](std::size_t index) {
        return index < entries.size() && entries[index] ? entries[index] : entries.at(DoorEntry);
    };
    const VehicleType type = LastDrivableVehicle->GetVehicleType();
    if (type != VehicleType::Motorbike && type != VehicleType::Bicycle)
        return entry(pullsDriverOut ? PullOutEntry : DoorEntry);
    // Either side of a two-wheeler will do, and the hero takes his own: on his way to the other, past a bicycle's
    // wheels, he only pushed against its frame until the walk ran out of time. His own is passed over when another
    // bike or a wall stands there.
    const bool onTheLeft = LastDrivableVehicle->PointOnTheLeft(Player()->GetNode()->Position());
    const Ref<Node> near = entry(onTheLeft ? DoorEntry : FarSideEntry);
    const Ref<Node> far = entry(onTheLeft ? FarSideEntry : DoorEntry);
    // The far side wins only if the near one is taken and the far one is free. For a hero on the
    // left that means entry 0, or entry 1 when only entry 0 is blocked; with both blocked he still
    // gets entry 0.
    return Player()->IsEntryTaken(LastDrivableVehicle, near) && !Player()->IsEntryTaken(LastDrivableVehicle, far)
               ? far
               : near;
}

void PlayerInteractionsManager::InteractionWithVehicle() {
    // Comes before the permission check, so the obstacles set up for the walk are lifted even when
    // the entry is refused.
    RemoveObstacles();
    if (!InteractionsAllowed) return;

    const auto vehicle = LastDrivableVehicle;
    const auto hero = Player();
    const auto dummy = vehicle->GetNode()->GetInChildren<DummyDriver>();
    // Has to be known before the hero is moved: it selects the entry point in `OnFrame` and the
    // animation in `GetInOutVehicle`.
    forceEnter = dummy && !dummy->DriverDead && dummy->HaveDriver();
    MovePlayerToVehicle = true;
    // Comes before the skeleton search, which for anything but a bicycle goes through the
    // vehicle's controller.
    vehicle->Drive(hero);
    FindCharacterSkeleton();
    FindSeatSkeleton();
    hero->GetNode()->SetParent(vehicle->GetNode());
    hero->GetInOutVehicle(true, forceEnter, vehicle, false);
    vehicle->controller->Animate(vehicle);
    // On a motorcycle with a dummy driver the hero's driver status gets a delay of 2 seconds, the
    // length of that animation; otherwise the delay is 0.
    const bool throwsRiderOff = dummy && vehicle.Is<DrivableMotorcycle>();
    hero->ProceedDriverStatus(vehicle, true, throwsRiderOff ? GetInMotorcycleAnimationLength : 0);
    if (dummy) dummy->InitOutOfVehicle(forceEnter, hero, IsReplaceOnRagdollAfterAnimation());
    AnnounceEntry();
}

// Enters without a walk or an entry animation. The hips go straight under the seat's skeleton
// instead of being drawn there over time. A transformer has no seated pose, so its seat bones stay
// empty, which makes `PoseOnSeat` do nothing.
void PlayerInteractionsManager::InstantEnterVehicle(Ref<DrivableVehicle> vehicle, bool isTransformer) {
    const auto hero = Player();
    LastDrivableVehicle = vehicle;
    forceEnter = false;
    MovePlayerToVehicle = true;
    vehicle->Drive(hero);
    FindCharacterSkeleton();
    skeletonInVehicle = driverHips = nullptr;
    if (!isTransformer) {
        FindSeatSkeleton();
        hero->GetNode()->SetParent(vehicle->GetNode());
        characterHips->SetParent(skeletonInVehicle);
    }
    hero->GetInOutVehicle(true, forceEnter, vehicle, false);
    hero->ProceedDriverStatus(vehicle, true);
    AnnounceEntry();
}

void PlayerInteractionsManager::FindCharacterSkeleton() {
    skeletonOfCharacter = Player()->GetMetarig();
    characterHips = Player()->GetHips();
}

// Finds the bones that serve as the sample for the seated pose. A bicycle carries them itself;
// other vehicles reach them through the controller, which must exist by then. The skeleton must
// contain nodes named "metarig" and "hips".
void PlayerInteractionsManager::FindSeatSkeleton() {
    if (const auto bicycle = LastDrivableVehicle.As<DrivableBike>()) {
        skeletonInVehicle = bicycle->metarig;
    } else {
        skeletonInVehicle = LastDrivableVehicle->controller->VehicleSpecific->PlayerSkeleton()->Find("metarig");
    }
    driverHips = skeletonInVehicle->Find("hips");
}

void PlayerInteractionsManager::AnnounceEntry() {
    const auto model = LastDrivableVehicle->controller->VehicleSpecific;
    // Remembers whether this entry turned the radio on, so that `ReleaseVehicle` turns off only
    // what was turned on here.
    radioOn = model->HasRadio && RadioManager::Instance();
    if (radioOn) RadioManager::Instance()->EnableRadio();
    // The candidates of the walk are stale once the hero drives; the list has to be filled again
    // after he gets out.
    nearestVehicles.clear();
    SwitchInOutVehicleButtons(false, true, true);
    InGameLogManager::Instance()->RegisterNewMessage(MessageType::SitInCar, SpokenName(model->Name));
    if (const auto map = SceneInstance<MiniMap>::Get()) map->Target = LastDrivableVehicle->GetNode();
    inVehicle = true;
    GameEventManager::Instance()->RefreshQwestArrow();
}

void PlayerInteractionsManager::OnFrame() {
    // Without this a vehicle destroyed during the slide would be dereferenced below.
    if (!LastDrivableVehicle) MovePlayerToVehicle = false;
    if (!MovePlayerToVehicle) return;

    const Ref<Node> entry = EntryPoint(forceEnter);
    Node& hero = *Player()->GetNode();
    hero.SetPose(Lerp(hero.Position(), entry->Position(), Time::Delta() * MovePlayerToVehicleSpeed),
                 Slerp(hero.Rotation(), entry->Rotation(), RotatePlayerToVehicleSpeed));
    if (LengthSquared(hero.Position() - entry->Position()) >= EntryReachedSquared) return;
    MovePlayerToVehicle = false;
    hero.SetPose(entry->Position(), entry->Rotation());
    // The navigation agent would otherwise go on steering the hero while the vehicle carries him.
    if (Player()->agent) Player()->agent->SetEnabled(false);
}

// The seated pose

void PlayerInteractionsManager::OnAfterAnimation() {
    if (!Player() || !Locomotion()->tweakStart) return;
    // An exit that overtook the entry animation leaves nothing to sit on.
    const bool seatGone = !inVehicle || !LastDrivableVehicle;
    if (seatGone || tweakTimer > tweakTimeOut) {
        Locomotion()->tweakStart = false;
        tweakTimer = 0;
    } else {
        tweakTimer += Time::Delta();
    }
    if (seatGone) return;
    Locomotion()->MainAnimator->SetEnabled(false);
    PoseOnSeat(LastDrivableVehicle->ToSitPositionLerpTic);
}

void PlayerInteractionsManager::PoseOnSeat(float tic) {
    if (!driverHips) return;
    MoveCharacterToSitPosition(characterHips, driverHips, tic);
    TweakingSkeleton(characterHips, driverHips, tic);
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(Ref<Node> character, Ref<Node> sample, float tic) {
    if (character->Parent() != sample->Parent()) character->SetParent(sample->Parent());
    character->SetPose(Lerp(character->Position(), sample->Position(), tic),
                       Slerp(character->Rotation(), sample->Rotation(), tic));
}

// Turns the parent before its children, because turning a bone carries along all below it. A child
// with no counterpart in the sample is skipped with its whole branch.
void PlayerInteractionsManager::TweakingSkeleton(Ref<Node> character, Ref<Node> sample, float tic) {
    character->SetRotation(Slerp(character->Rotation(), sample->Rotation(), tic));
    for (const Ref<Node>& child : character->Children()) {
        if (const Ref<Node> match = sample->Find(child->Name())) TweakingSkeleton(child, match, tic);
    }
    // Riders of other vehicles are posed through here too, while the hero may be on foot.
    if (character != characterHips || !LastDrivableVehicle) return;
    const VehicleType type = LastDrivableVehicle->GetVehicleType();
    if (type != VehicleType::Bicycle && type != VehicleType::Motorbike) sitInVehicle = true;
}

void PlayerInteractionsManager::ResetCharacterHipsPlace() {
    if (characterHips) characterHips->SetParent(skeletonOfCharacter);
}

// Lending puts the skeleton beside the bicycle's own, in the same local pose, so that the
// bicycle's animator can drive it. A rebind makes the animator look up its bones again after the
// hierarchy has changed. With `on` and a rebind, the current vehicle must be a `DrivableBike`.
void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
    if (on) {
        skeletonOfCharacter->SetParent(skeletonInVehicle->Parent());
        skeletonOfCharacter->SetLocalPose(skeletonInVehicle->LocalPosition(), skeletonInVehicle->LocalRotation());
        skeletonOfCharacter->SetSiblingIndex(0);  // So that the animator finds it before the vehicle's own.
        if (isAnimatorRebind) LastDrivableVehicle.As<DrivableBike>()->animator()->Rebind();
    } else {
        skeletonOfCharacter->SetParent(Player()->rootModel);
        if (isAnimatorRebind) Locomotion()->MainAnimator->Rebind();
        skeletonOfCharacter->SetLocalPose({}, {});
    }
}

// Getting out

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    if (!IsPossibleGetOut()) return;
    const auto vehicle = LastDrivableVehicle;
    RestoreHeroModel();
    if (vehicle->DeepInWater) {
        StepOut(true);
        if (const auto danger = DangerIndicator::Instance()) danger->Deactivate(DangerReason::Drowning);
    } else {
        switch (vehicle->GetVehicleType()) {
            case VehicleType::Car: LeaveCar(); break;
            case VehicleType::Motorbike: LeaveMotorbike(isRaggdol); break;
            case VehicleType::Copter: LeaveHelicopter(); break;
            case VehicleType::Bicycle:
            case VehicleType::Tank:
            case VehicleType::Mech: StepOut(); break;
            default: break;
        }
    }

    hero_camera::ResetMode();
    hero_camera::SetSubMode("Default");
    if (!isRaggdol) hero_camera::Follow(Player()->GetNode());
    Player::ShowOnFootControls();
    ReleaseVehicle();
    SwitchInOutVehicleButtons(vehicle->IsAbleToEnter(), false, true);
}

void PlayerInteractionsManager::RestoreHeroModel() {
    // The hips go back first, so that they travel with the skeleton when `SwitchSkeletons` returns
    // it to the hero's model.
    ResetCharacterHipsPlace();
    const VehicleType type = LastDrivableVehicle->GetVehicleType();
    if (type == VehicleType::Bicycle) SwitchSkeletons(false, true);
    if (type == VehicleType::Tank || type == VehicleType::Mech) Player()->rootModel->SetActive(true);
}

void PlayerInteractionsManager::StepOut(bool crash) {
    Player()->GetInOutVehicle(false, false, LastDrivableVehicle, crash);
}

void PlayerInteractionsManager::LeaveCar() {
    const auto car = LastDrivableVehicle;
    // A missing controller counts as a crash, as does one that doesn't allow the exit.
    const bool crash = !car->controller || !car->controller->EnabledToExit();
    // Both conditions are needed for the jump. At 15 metres per second the hero jumps and ends as
    // a ragdoll; at 14.9, or from a car without an exit animation, the car is stopped and he steps
    // out.
    if (SpeedOf(*car) >= DropFromSpeedCar && car->HasExitAnimation()) {
        if (Player()->Dead) return;  // `DieInCar` throws the body out.
        Player()->JumpOutFromVehicle({.AnimationTimeLength = JumpOutFromCarAnimationLenght, .ReplaceOnRagdoll = true},
                                     car);
    } else {
        if (car->controller) car->controller->StopVehicle(true);
        StepOut(crash);
    }
}

void PlayerInteractionsManager::LeaveMotorbike(bool isRaggdol) {
    const auto bike = LastDrivableVehicle;
    const auto hero = Player();
    // Read before anything stops the bike. At 5 metres per second the hero steps off, at 12 he
    // jumps and lands on his feet, at 25 he tumbles. A rider already thrown off takes the first
    // way at any speed.
    const float speed = SpeedOf(*bike);
    hero->ResetRotation();
    if (speed < DropFromSpeedMoto || isRaggdol) {
        bike->StopVehicle();
        return StepOut(isRaggdol);
    }
    hero->GetNode()->SetParent({});
    // Undoes the freeze from `StandMotorbikeUp`, so that the riderless bike can fall over.
    bike->MainRigidbody()->SetFrozen(Freeze::None);
    if (hero->Dead) return bike->ResetDriver();  // `DieInCar` throws the body off.
    const bool tumbles = speed >= DropFromSpeedFastMoto;
    hero->JumpOutFromVehicle({.AnimationTimeLength = JumpOutFromMotoAnimationLenght, .ReplaceOnRagdoll = tumbles},
                             bike);
}

void PlayerInteractionsManager::LeaveHelicopter() {
    if (LastDrivableVehicle.As<DrivableHelicopter>()->IsGrounded()) return StepOut();
    if (Player()->Dead) return LastDrivableVehicle->ResetDriver();  // `DieInCar` drops the body.
    Player()->JumpOutFromVehicle(
        {.AnimationTimeLength = JumpOutFromHelicopterAnimationLenght, .JumpInAir = true, .RevertYRotateOnFinish = true},
        LastDrivableVehicle);
}

// The common end of every exit. `LastDrivableVehicle` is kept on purpose: it is still used here
// and by `InstantExitVehicle`, and the get-in button can address it again. `outFromCar` makes the
// next change of the buttons a delayed one.
void PlayerInteractionsManager::ReleaseVehicle() {
    if (std::exchange(radioOn, false)) RadioManager::Instance()->DisableRadio();
    if (const auto map = SceneInstance<MiniMap>::Get()) map->ResetTarget();
    LastDrivableVehicle->GetOut();
    Player()->ProceedDriverStatus(LastDrivableVehicle, false);
    Player()->ResetRotation();
    outFromCar = true;
    inVehicle = false;
    sitInVehicle = false;
    GameEventManager::Instance()->RefreshQwestArrow();
}

void PlayerInteractionsManager::CutEntryShort() {
    MovePlayerToVehicle = false;
    Locomotion()->tweakStart = false;
    tweakTimer = 0;
}

// Skips the checks of `IsPossibleGetOut` and ends any entry in progress instead, so it also works
// halfway through getting in. The first parameter has no effect.
Ref<DrivableVehicle> PlayerInteractionsManager::InstantExitVehicle(bool, bool crash) {
    const Ref<Node> hero = Player()->GetNode();
    // The vehicle that the hero is actually attached to takes precedence over the remembered one.
    if (const auto carrier = hero->GetInParents<DrivableVehicle>()) LastDrivableVehicle = carrier;
    CutEntryShort();
    if (LastDrivableVehicle->controller) LastDrivableVehicle->controller->StopVehicle(true);
    RestoreHeroModel();
    hero->SetParent({});
    StepOut(crash);

    hero_camera::ResetMode();
    hero_camera::Follow(hero);
    Controls::SetControlsByType(ControlsType::Character);
    ReleaseVehicle();
    return LastDrivableVehicle;
}

void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) return;
    const auto deaths = PlayerDieManager::Instance();
    // Set before the death is reported, so that the flag is already there when the death screen
    // starts.
    deaths->dieInCar = true;
    deaths->OnPlayerDie();
    hero_camera::UseDeadMode();

    const auto hero = Player();
    if (hero->IsTransformer) {
        InstantExitVehicle(true);
        return;
    }
    const auto vehicle = LastDrivableVehicle;
    // A death during the entry would otherwise be refused by `IsPossibleGetOut`, leaving the dead
    // hero in the vehicle.
    CutEntryShort();
    // Frees the vehicle first; the switch below then deals with the body. This is why the exits
    // for a fast car, a fast motorbike and a flying helicopter return early for a dead hero: a
    // jump there would be a second one.
    GetOutFromVehicle(false);
    switch (vehicle->GetVehicleType()) {
        case VehicleType::Car: {
            // Without an exit animation the length is 0, which leaves no animation time before the
            // ragdoll.
            const float length = vehicle->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0;
            hero->JumpOutFromVehicle({.AnimationTimeLength = length, .ReplaceOnRagdoll = true}, vehicle);
            break;
        }
        case VehicleType::Motorbike:
        case VehicleType::Copter:
        case VehicleType::Bicycle:
            hero->GetNode()->SetParent({});
            hero->ReplaceOnRagdoll(false);
            break;
        default: break;
    }
}

}  // namespace game

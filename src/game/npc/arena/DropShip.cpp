/*
 * Flies the hero in a straight, level line between two points and brings him down by parachute.
 * StartDropFlight puts him in the hold. Drop, called by the button or on reaching the end point,
 * lets him out and sets readyToReturn; from then on OnStep sends the ship away while OnFrame waits
 * for ground or water and calls Land. GameplayFlowManager reads Landed and holds its match clock
 * until it is set.
 */
#include "game/npc/arena/DropShip.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraModeType.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/world/map/MiniMap.h"

using namespace engine;

namespace game {

namespace {

constexpr float EndPointReach = 1;
constexpr float ParachuteDrag = 1;
constexpr float ReturnTime = 10;
constexpr float SpeedGainPerStep = 1.002f;
constexpr float VolumeKeptPerStep = 0.99f;
constexpr float QuietestVolume = 0.05f;

void Show(Ref<Node> node, bool show) {
    if (node) node->SetActive(show);
}

void Follow(Ref<Node> onMap, Ref<Node> withCamera, CameraModeType mode) {
    if (const auto map = SceneInstance<MiniMap>::Get()) map->SetTarget(onMap);
    CameraManager::Instance()->SetCameraTarget(withCamera);
    CameraManager::Instance()->SetMode(mode, false);
}

}  // namespace

void DropShip::StartDropFlight(Ref<Player> playerScript, Vec3 startPos, Vec3 endPos) {
    Show(Plane, true);
    Landed = readyToReturn = false;
    // Both ends get the same altitude, so the constant velocity set below leads to the end point
    // with no steering on the way.
    endPoint = WithY(endPos, FlightAltitude);
    GetNode()->SetPosition(WithY(startPos, FlightAltitude));
    GetNode()->LookAt(endPoint);
    Follow(GetNode(), CameraPoint, CameraModeType::ThirdPersonBig);
    for (const auto& control : UIElementsForDisable) Show(control, false);
    ShowFlightControls(true);

    player = playerScript;
    // Must be read before GetInOutPlayer moves the hero under the hold, as Drop gives him back to
    // this parent.
    oldParent = player->GetNode()->Parent();
    GetInOutPlayer(true);
    rbody = GetNode()->Get<RigidBody>();
    rbody->SetVelocity(GetNode()->Forward() * FlightVelocity);
}

void DropShip::GetInOutPlayer(bool getIn) {
    playerInCargo = getIn;
    const Ref<Node> hero = player->GetNode();
    const Ref<Node> hold = CargoHold ? CargoHold : GetNode();
    // The hero is switched off before the move into the hold and switched on after the move out,
    // so he is not active while being moved.
    if (getIn) hero->SetActive(false);
    hero->SetParent(getIn ? hold : oldParent);
    player->TeleportTo((getIn || !DropPoint ? hold : DropPoint)->Position(), LookRotation(Flat(GetNode()->Forward())));
    if (!getIn) hero->SetActive(true);
}

void DropShip::Drop() {
    // The button and the end of the route both lead here; whichever comes second finds the hold
    // empty and does nothing.
    if (!playerInCargo) return;
    GetInOutPlayer(false);
    // What it last reported is from before the flight.
    PlayerManager::Instance()->AnimationController->AnimOnGround = false;
    Follow(player->GetNode(), player->GetNode(), CameraModeType::ThirdPerson);
    hero_camera::SetSubMode("Parachute");
    ShowFlightControls(false);
    if (Parachute) {
        Parachute->SetActive(true);
        player->rigidbody->SetDrag(ParachuteDrag);
    }
    // Starts both the ship's departure in OnStep and the watch for the landing in OnFrame.
    readyToReturn = true;
    returnTimer = ReturnTime;
    GameplayFlowManager::Instance()->EquipSuperSuit();
    if (isDebug) Log::Info("первый пошел!");
}

void DropShip::ShowFlightControls(bool inFlight) const {
    Show(ParachuteButton, inFlight);
    Show(MoveJoystick, !inFlight);
}

void DropShip::OnStep() {
    if (playerInCargo && Distance(GetNode()->Position(), endPoint) <= EndPointReach) Drop();
    if (readyToReturn && returnTimer > 0) FlyAway();
}

void DropShip::FlyAway() {
    rbody->SetVelocity(rbody->Velocity() * SpeedGainPerStep);
    // Each step keeps 99% of the volume, and at 0.05 or less the sound is cut to 0. From a volume
    // of 1 that happens on the 300th step.
    if (const auto engineSound = Plane ? Plane->GetInChildren<AudioSource>() : nullptr) {
        engineSound->Volume = engineSound->Volume > QuietestVolume ? engineSound->Volume * VolumeKeptPerStep : 0;
    }
    returnTimer -= Time::Step;
    // At zero or below OnStep stops calling this, so the hiding and halting below happen once per
    // flight.
    if (returnTimer > 0) return;
    Show(Plane, false);
    rbody->SetVelocity({});
}

void DropShip::OnFrame() {
    if (!readyToReturn || Landed || !player) return;
    if (PlayerManager::Instance()->AnimationController->AnimOnGround || player->IsInWater || player->IsSwiming) Land();
}

void DropShip::Land() {
    for (const auto& control : UIElementsForDisable) Show(control, true);
    Show(Parachute, false);
    hero_camera::SetSubMode("Default");
    player->rigidbody->SetDrag(0);
    // Stops OnFrame from landing the hero again and lets the match clock run.
    Landed = true;
    if (isDebug) Log::Info("приземлился");
}

}  // namespace game

/*
 * Keeps one hero in play and lets other code reach him, his weapon and his animation through a
 * single scene instance. The hero placed in the scene is found and initialised first, and his
 * helper, ragdoll and camera mode are put aside. A swap runs in two halves: RetireCurrentHero
 * takes the old hero out, then PutInPlay points the shared fields, the interface and the camera at
 * the new one. The placed hero is switched off but not destroyed, because later heroes take their
 * widgets from him and ResetPlayer brings him back.
 */
#include "game/player/PlayerManager.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraManager.h"
#include "game/combat/powers/Transformer.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/npc/DriverStatus.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerSetuper.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/GameEventManager.h"

using namespace engine;

namespace game {

Ref<PlayerManager> PlayerManager::Instance() { return SceneInstance<PlayerManager>::GetOrFind(); }

Player& PlayerManager::Hero() { return *Instance()->Player; }

void PlayerManager::OnCreate() {
    SceneInstance<PlayerManager>::Set(this);
    // GetDefaultHelper may already have run the set-up, since Instance can find this component
    // before OnCreate. A second run would repeat the initialisation.
    if (!defaultHelper) SetDefualtPlayer();
}

void PlayerManager::SetDefualtPlayer() {
    Player = DefaulPlayer = Scenes::Find<game::Player>();
    const Ref<Node> hero = Player->GetNode();
    AnimationController = DefaulAnimationController = hero->Get<game::AnimationController>();
    WeaponController = DefaultWeaponController = hero->Get<game::WeaponController>();
    CurrentStuffHelper = DefaultStuffHelper = hero->Get<StuffHelper>();

    // Needs Player to be set, because PlayerRagdoll spawns the ragdoll of whichever hero that
    // field holds.
    defaultRagdollInstance = PlayerRagdoll();
    DefaultRagdollStuffHelper = defaultRagdollInstance->Get<StuffHelper>();
    DefaultRagdollStuffHelper->DefaultClotheses = DefaultStuffHelper->DefaultClotheses;

    defaultHelper = hero->Get<PlayerSetuperHelper>();
    defaultHelper->Initializer->Initialaize();
    // Remembered now because PutInPlay overwrites ActivateModeOnStart at each swap.
    defaulCameraMode = CameraManager::Instance()->ActivateModeOnStart;
}

Ref<PlayerSetuperHelper> PlayerManager::GetDefaultHelper() {
    if (!defaultHelper) SetDefualtPlayer();
    return defaultHelper;
}

Ref<Node> PlayerManager::PlayerRagdoll() {
    if (!playerRagdollInstance) {
        playerRagdollInstance = Spawn(Player->Ragdoll);
        playerRagdollInstance->SetActive(false);
    }
    return playerRagdollInstance;
}

Ref<HitEntity> PlayerManager::PlayerAsTarget() const {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (interactions->inVehicle && interactions->LastDrivableVehicle) {
        // A vehicle with no driver proxy falls through to the ragdoll check and then to the hero
        // himself.
        if (const auto seat = interactions->LastDrivableVehicle->CurrentDriver) return seat;
    }
    if (const Ref<Node> ragdoll = Player->CurrentRagdoll()) {
        if (const auto lying = ragdoll->GetInChildren<RagdollStatus>()) return lying;
    }
    return Player;
}

bool PlayerManager::IsGettingInOrOut() const { return AnimationController->IsGettingInOrOut(); }

bool PlayerManager::OnPlayerSignline(Ref<Node> target) const {
    return !Physics::Linecast(Player->GetNode()->Position(), target->Position(), PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(Ref<HitEntity> target, float maxDistance) const {
    const Vec3 eye = Player->AimPoint();
    // The cast runs for maxDistance along the line, not up to the target: with a radius of 50, a
    // wall 60 metres away does not count even if the target stands behind it.
    return !Physics::Raycast({eye, target->AimPoint() - eye}, maxDistance, PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(Ref<HitEntity> target) const {
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

void PlayerManager::SwitchPlayer(Ref<Node> heroTemplate) {
    const Ref<Node> previous = RetireCurrentHero();
    // The pose is read from a node that may already be marked for destruction, so this must stay
    // in the same frame as the retirement.
    const auto hero = Spawn(heroTemplate, previous->Position(), previous->Rotation())->Get<PlayerSetuperHelper>();
    const auto cameras = CameraManager::Instance();
    PutInPlay(hero, {}, cameras->GetCameraModeByType(hero->CameraModeType));
}

void PlayerManager::ResetPlayer() {
    if (Player == DefaulPlayer) return;
    const Ref<Node> previous = RetireCurrentHero();
    DefaulPlayer->TeleportTo(previous->Position(), LookRotation(previous->Forward()));
    DefaulPlayer->GetNode()->SetActive(true);
    PutInPlay(defaultHelper, defaultRagdollInstance, defaulCameraMode);
}

Ref<Node> PlayerManager::RetireCurrentHero() {
    const Ref<Node> hero = Player->GetNode();
    const auto transformer = hero->Get<Transformer>();
    if (transformer && transformer->currentForm == TransformerForm::Car) transformer->ResetToRobotForm();
    if (const auto interactions = PlayerInteractionsManager::Instance(); interactions->inVehicle) {
        interactions->InstantExitVehicle();
        interactions->SwitchInOutVehicleButtons(false, false);
    }
    Player->StopRagdollWakingUp();
    Player->ClearCurrentRagdoll();

    if (Player != DefaulPlayer) {
        if (const auto weapons = WeaponManager::Instance()) weapons->ResetShootSFX();
        Destroy(hero);
        // The default hero's ragdoll is spared along with him, as ResetPlayer hands
        // defaultRagdollInstance back to PutInPlay.
        Destroy(playerRagdollInstance);
    }
    // Takes a hero marked for destruction out of the scene at once, so that he does not share the
    // rest of the frame with his successor.
    hero->SetActive(false);
    return hero;
}

void PlayerManager::PutInPlay(Ref<PlayerSetuperHelper> hero, Ref<Node> ragdoll, Ref<CameraMode> cameraMode) {
    Player = hero->PlayerScript;
    WeaponController = hero->WeaponController;
    AnimationController = hero->AnimationController;
    CurrentStuffHelper = hero->GetNode()->Get<StuffHelper>();
    // An empty ragdoll makes the next call spawn the new hero's own. ResetPlayer passes the kept
    // one, so nothing is spawned.
    playerRagdollInstance = ragdoll;
    PlayerRagdoll();

    PlayerSetuper::SetUpManagers(hero);
    // Comes before Initialaize, so that the parts start with their widgets in place. For the
    // default hero the hand-over copies his references onto themselves.
    PlayerSetuper::SetUpUI(hero, defaultHelper);
    hero->Initializer->Initialaize();

    const auto cameras = CameraManager::Instance();
    cameras->ActivateModeOnStart = cameraMode;
    cameras->ResetCameraMode();
    GameEventManager::Instance()->RefreshQwestArrow();
}

}  // namespace game

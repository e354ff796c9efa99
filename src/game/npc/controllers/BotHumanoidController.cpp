/*
 * Feeds an arena bot its targets and chooses between fight and flight. Each slow update runs the
 * base controller's pass and then adds the hero, or the driver standing in for him, and the living
 * enemies. An aggressive bot flees when badly hurt or outgunned and otherwise leaves the fight to
 * the base class.
 */
#include "game/npc/controllers/BotHumanoidController.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/combat/Targets.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

bool BotHumanoidController::CanBeSighted(const HitEntity& target) const { return !target.Dead; }

void BotHumanoidController::SlowUpdate() {
    SmartHumanoidController::SlowUpdate();
    UpdateEnemyList();
}

void BotHumanoidController::ActAggressively() {
    if (IsBadlyHurt() || IsOutgunned()) {
        RunAwayFromTarget();
    } else {
        UpdateEnemyState();
    }
}

bool BotHumanoidController::IsOutgunned() const {
    // Having a ranged weapon is enough for the bot, in hand or not, whereas the rival counts only
    // with one as its current weapon.
    if (WeaponController->HaveWeaponArchetype(WeaponArchetype::Ranged)) return false;
    const auto rival = SmartHumanoidWeaponController::Of(EnemyTarget()->GetNode());
    return rival && rival->CurrentArchetype() == WeaponArchetype::Ranged;
}

void BotHumanoidController::UpdateEnemyList() {
    const auto interactions = SceneInstance<PlayerInteractionsManager>::Get();
    const auto vehicle = interactions ? interactions->LastDrivableVehicle : nullptr;
    const Ref<HitEntity> seat = vehicle ? vehicle->CurrentDriver : nullptr;
    const Ref<HitEntity> hero = CurrentHero();
    const bool heroDrives = interactions && interactions->inVehicle;
    // Hero and driver stand for the same opponent, so one is added and the other removed;
    // otherwise the bot could go after the one not in play.
    AddTarget(heroDrives ? seat : hero);
    RemoveTarget(heroDrives ? hero : seat);

    for (const auto& bot : GameplayFlowManager::AliveEnemies()) AddTarget(bot);
}

}  // namespace game

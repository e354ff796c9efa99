/*
 * Carries out the cheat panel's actions by calling the managers and the hero that the game itself
 * uses, with amounts taken from the public fields.
 */
#include "game/devtools/CheatManager.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/map/MiniMap.h"
#include "game/world/quests/BaseTask.h"
#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {
namespace {

constexpr float TeleportProbeHeight = 1000;  ///< Metres.

/// Asked for at each use, as the hero may be switched.
Player& Hero() { return *PlayerInteractionsManager::Instance()->Player(); }

}  // namespace

void CheatManager::OnCreate() { cheatPanel->SetActive(Platform::Device().DevelopmentBuild); }

void CheatManager::AddExperience() { LevelManager::Instance()->AddExperience(expForAdd); }
void CheatManager::AddHealth() { Hero().Health.Setup(healthForAdd, healthForAdd); }
// Fills the stamina up to the hero's present maximum, whereas `AddHealth` replaces the maximum
// too.
void CheatManager::ResetStamina() { Hero().stats.stamina.Set(Hero().stats.stamina.Max); }
void CheatManager::AddMoney() { PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, moneyForAdd); }
void CheatManager::AddGems() { PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Gems, GemsForAdd); }

void CheatManager::CompleteTask() {
    const Ref<Qwest> marked = GameEventManager::Instance()->MarkedQwest;
    if (marked && marked->GetCurrentTask()) {
        // Moves the quest on whether or not the current task's goal has been met.
        marked->MoveToTask(marked->GetCurrentTask()->NextTask);
    } else if (GameManager::ShowDebugs()) {
        Log::Info("no marked qwest");
    }
}

void CheatManager::Teleport() {
    // The ray starts far above the mark, so it meets a roof or bridge before the ground. With the
    // mark at height 0 it starts at 1000; a bridge at 20 over a road at 5 puts the hero at 20.
    const Vec3 above = MiniMap::Instance()->UserMark->Position() + axis::Up * TeleportProbeHeight;
    const auto hit = Physics::Raycast({above, axis::Down}, Infinity, {LayerMask::Castable(), false});
    if (hit) Hero().TeleportTo(hit->Point, Hero().GetNode()->Rotation());
}

}  // namespace game

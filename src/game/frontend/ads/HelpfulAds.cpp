/*
 * Pays out the reward for each kind of watched ad, straight into the game's state: the hero's
 * health, stamina or ammunition, his last vehicle, the quest clock, or his money and experience.
 * Each class overrides the same hook and reads its amount from its own fields. Shares are
 * fractions, so 0.25 means a quarter of the maximum.
 */
#include "game/frontend/ads/HelpfulAds.h"

#include "game/frontend/InGameLogManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/quests/QwestTimerManager.h"

using namespace engine;

namespace game {

void HealingAds::HelpAccepted() {
    Player& hero = PlayerManager::Hero();
    // A negative balance would swallow part of the share, so it is lifted to 1 before healing.
    if (hero.Health.Current < 0) hero.Health.Current = 1;
    hero.AddHealth(hero.Health.Max * HealProcent);
    // The fraction becomes a whole percentage: 0.25 is announced as 25%.
    InGameLogManager::Announce(MessageType::HealthPack, fmt::format("{}% ", TruncateToInt(HealProcent * 100)));
}

void TimeAds::HelpAccepted() { QwestTimerManager::Instance()->AddAdditionalTimeOfProcentMaxTime(ProcentTime); }

void SecondBreathAds::HelpAccepted() {
    CharacterStat& stamina = PlayerManager::Hero().stats.stamina;
    stamina.SetAmount(stamina.Max * RecoveryProcent);
}

void RepairAds::HelpAccepted() {
    const auto vehicle = PlayerInteractionsManager::Instance()->LastDrivableVehicle;
    // Without a last vehicle there is nothing to repair, and the help ends silently.
    if (!vehicle) return;
    const auto status = vehicle->GetVehicleStatus();
    status->Repair(status->Health.Max * RepairProcent);
}

void MoneyAds::HelpAccepted() {
    PlayerInfoManager::Instance()->ChangeInfoValue(ByGems ? PlayerInfoType::Gems : PlayerInfoType::Money, AddedMoney);
    // Gems are paid without a message from here.
    if (!ByGems) InGameLogManager::Announce(MessageType::Money, std::to_string(AddedMoney));
}

void AmmoAds::HelpAccepted() { PlayerManager::Hero().AddAmmoForCurrentWeapon(); }

void ExperienceAds::HelpAccepted() {
    LevelManager::Instance()->AddExperience(Value, false);
    InGameLogManager::Announce(MessageType::Experience, std::to_string(Value));
}

}  // namespace game

/*
 * Pays out money or gems, experience, an item and faction standing, and builds the texts that
 * announce the amounts. GiveReward goes through the parts in turn and skips those that are empty,
 * while MoneyText and ExperienceText share WithVipBonus.
 */
#include "game/world/UniversalReward.h"

#include "engine/base/Text.h"
#include "game/combat/weapons/Weapon.h"
#include "game/frontend/InGameLogManager.h"
#include "game/npc/FactionsManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemWeapon.h"

using namespace engine;

namespace game {

namespace {

std::string WithVipBonus(int amount, PlayerInfoType type) {
    if (PlayerInfoManager::VipLevel() < 1) return std::to_string(amount);
    // The multiplier is a percentage: 10 on an amount of 500 gives 50, shown as "500 + 50".
    const float bonus = PlayerInfoManager::Instance()->GetVipMult(type) * float(amount) / 100;
    return fmt::format("{} + {}", amount, FloatText(bonus));
}

void GiveItem(Ref<GameItem> item) {
    InGameLogManager::Announce(MessageType::Item, item->ShopVariables.Name);
    const auto shop = ShopManager::Instance();
    // A weapon the player already owns is paid as ammunition of its type instead of a second copy.
    if (const auto weapon = item.As<GameItemWeapon>(); weapon && shop->BoughtAlredy(item)) {
        ConsumablesManager::Instance()->AddAmmo(weapon->Weapon->AmmoType);
    } else {
        shop->Give(item);
    }
}

}  // namespace

std::string UniversalReward::MoneyText() const {
    // Gems are shown without a bonus at any VIP level.
    return RewardInGems ? std::to_string(MoneyReward) : WithVipBonus(MoneyReward, PlayerInfoType::Money);
}

std::string UniversalReward::ExperienceText() const {
    return WithVipBonus(ExperienceReward, PlayerInfoType::Experience);
}

void UniversalReward::GiveReward() const {
    // Zero and negative amounts are neither paid nor announced.
    if (MoneyReward >= 1) {
        InGameLogManager::Announce(RewardInGems ? MessageType::Gems : MessageType::Money, MoneyText());
        const auto currency = RewardInGems ? PlayerInfoType::Gems : PlayerInfoType::Money;
        // The plain amount is passed, without the bonus from the text. The last argument is true
        // for money only, the same case in which MoneyText can show a bonus.
        PlayerInfoManager::Instance()->ChangeInfoValue(currency, MoneyReward, !RewardInGems);
    }
    if (ExperienceReward >= 1) {
        // Built before the experience is added, so the text shows the bonus as it stood before
        // that change.
        const std::string text = ExperienceText();
        LevelManager::Instance()->AddExperience(ExperienceReward, true);
        InGameLogManager::Announce(MessageType::Experience, text);
    }
    if (const auto item = ItemsManager::Find(ItemRewardID)) GiveItem(item);
    for (const FactionRelationReward& relation : RelationRewards) {
        FactionsManager::Instance()->ChangePlayerRelations(relation.Faction, relation.ChangeRelationValue);
        FactionsManager::Instance()->SavePlayerRelations();
    }
}

}  // namespace game

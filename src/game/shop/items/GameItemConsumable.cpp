/*
 * Asks for a container when the catalogue takes a consumable in, and turns a health pack's size
 * into a share of the hero's health and stamina. `OnUse` ends in the static `Apply`, which works
 * from the size alone and so needs no item.
 */
#include "game/shop/items/GameItemConsumable.h"

#include "engine/base/Log.h"
#include "game/frontend/InGameLogManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ConsumablesManager.h"

using namespace engine;

namespace game {

namespace {

/// The percentage of the maximum that a pack restores.
std::optional<int> HealingPercent(ConsumablesTypes size) {
    switch (size) {
        case ConsumablesTypes::SmallHealthPack: return 20;
        case ConsumablesTypes::MediumHealthPack: return 40;
        case ConsumablesTypes::LargeHealthPack: return 80;
        // `None` ends here, and `Apply` then logs an error and changes nothing.
        default: return std::nullopt;
    }
}

}  // namespace

void GameItemConsumable::Init() { ConsumablesManager::Instance()->CreateContainer(Ref(this)); }

bool GameItemConsumable::SameParametrWithOther(const ItemParameters& parametrs) const {
    return ParameterIs(parametrs, 0, ConsumablesType);
}

bool GameItemHealthPack::Apply(ConsumablesTypes size) {
    const auto percent = HealingPercent(size);
    if (!percent) {
        Log::Error("Wrong Consumables Type");
        return false;
    }
    const Ref<Player> hero = PlayerManager::Instance()->Player;
    CharacterStat& stamina = hero->stats.stamina;
    // The share is of the maximum, not of what is missing, and is cut to a whole number: 40
    // percent of 33 is 13.2 and gives 13.
    const auto shareOf = [&](const CharacterStat& stat) { return std::trunc(stat.Max * float(*percent) / 100); };
    // Both are read before anything is restored, so the result tells what he lacked on entry.
    const bool hurt = hero->Health.Current < hero->Health.Max;
    const bool tired = stamina.Current < stamina.Max;
    if (hurt) {
        InGameLogManager::Announce(MessageType::HealthPack, std::to_string(*percent));
        hero->AddHealth(shareOf(hero->Health));
    }
    if (tired) {
        InGameLogManager::Announce(MessageType::Stamina, std::to_string(*percent));
        stamina.Change(shareOf(stamina));
    }
    return hurt || tired;
}

}  // namespace game

/*
 * Decides whether a bonus can still be bought, and matches bonuses and packs against a look-up.
 */
#include "game/shop/items/GameItemBonus.h"

#include "game/player/stats/PlayerInfoManager.h"

using namespace engine;

namespace game {

bool GameItemBonus::CanBeBought() const {
    switch (BonusType) {
        case BonusTypes::VIP: return PlayerInfoManager::VipLevel() < BonusValue;
        case BonusTypes::Money:
            // Widened before adding, so that two large sums cannot overflow an `int`. Reaching the
            // maximum exactly is allowed: with 900 of 1000 held, 100 can be bought and 101 cannot.
            return std::int64_t(PlayerInfoManager::Money()) + BonusValue <=
                   PlayerInfoManager::Instance()->GetMaxValue(PlayerInfoType::Money);
        default: return true;
    }
}

bool GameItemBonus::SameParametrWithOther(const ItemParameters& parametrs) const {
    if (!ParameterIs(parametrs, 0, BonusType)) return false;
    return parametrs.size() == 1 || (parametrs.size() == 2 && ParameterIs(parametrs, 1, BonusValue));
}

bool GameItemPack::SameParametrWithOther(const ItemParameters& parametrs) const {
    // Compares addresses, so a copy of the list with equal contents does not match.
    return ParameterIs(parametrs, 0, &PackedItems);
}

}  // namespace game

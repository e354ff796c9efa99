#pragma once

#include <string>
#include <vector>

#include "engine/base/Record.h"

namespace game {

enum class Faction;

struct FactionRelationReward {
    game::Faction Faction{};
    float ChangeRelationValue = 0;  ///< Added to the player's standing.
};
ENGINE_STRUCT_MEMBERS(FactionRelationReward, (), (Faction, ChangeRelationValue))

/// What a quest or an achievement pays.
struct UniversalReward {
    int ExperienceReward = 0;
    int MoneyReward = 0;  ///< Gems with `RewardInGems`.
    bool RewardInGems = false;
    int ItemRewardID = 0;  ///< 0 for none.
    std::vector<FactionRelationReward> RelationRewards{};

    /// Pays each part and announces it in the feed.
    void GiveReward() const;

    /// The amounts as they are announced: "500", or "500 + 50" with a VIP bonus.
    std::string MoneyText() const;
    std::string ExperienceText() const;
};
ENGINE_STRUCT_MEMBERS(UniversalReward, (), (ExperienceReward, MoneyReward, RewardInGems, ItemRewardID, RelationRewards))

}  // namespace game

#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace game {

class GameItemAbility;
class GameItemSkin;

/// The hero's two rows of superpower slots. A power is enabled while it holds a slot; every change is stored at once.
class PlayerAbilityManager {
public:
    using Row = std::vector<engine::Ref<GameItemAbility>>;

    static constexpr int NoSlot = -1;

    static const Row& ActiveAbilities();
    static const Row& PasiveAbilities();

    /// Fills the rows from the loadout, without enabling anything.
    static void LoadAbilities();
    static void EnableEbilities();
    static void SaveAbilities();

    static bool IsAbilityAdded(engine::Ref<GameItemAbility> ability) { return GetSlotIndex(ability) != NoSlot; }
    static int GetSlotIndex(engine::Ref<GameItemAbility> ability);
    static int GetFreeIndexActiveAbilities();
    static int GetFreeIndexPassiveAbilities();

    /// Replaces what the slot holds. A power that is in another slot moves.
    static void AddAbility(engine::Ref<GameItemAbility> ability, int slot);
    /// Into the first free slot. Tells whether the power holds a slot afterwards.
    static bool AddAbility(engine::Ref<GameItemAbility> ability);
    static void RemoveAbility(engine::Ref<GameItemAbility> ability);
    /// No slotted power other than this one comes with the skin.
    static bool SkinCanBeRemoved(engine::Ref<GameItemSkin> skin, engine::Ref<GameItemAbility> ability);
};

}  // namespace game

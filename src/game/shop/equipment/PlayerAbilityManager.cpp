/*
 * Keeps the hero's superpowers in two rows of fixed length, active and passive, where an empty
 * reference is a free slot. LoadAbilities fills the rows from the current loadout without enabling
 * anything, which is left to EnableEbilities. Adding and removing change a row, switch the
 * abilities concerned on or off, and write both rows back through SaveAbilities.
 */
#include "game/shop/equipment/PlayerAbilityManager.h"

#include "engine/base/ProcessState.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/shop/items/GameItemAbility.h"

using namespace engine;

namespace game {

namespace {

using Row = PlayerAbilityManager::Row;

struct AbilityRows {
    Row Active = Row(Loadout::ActiveSlotCount);
    Row Passive = Row(Loadout::PassiveSlotCount);
};

AbilityRows& Rows() { return ProcessState<AbilityRows>(); }

Row& RowOf(const GameItemAbility& ability) { return ability.IsActive ? Rows().Active : Rows().Passive; }

int IdOf(Ref<GameItemAbility> ability) { return ability ? ability->ID : 0; }

/// Id 0 finds an empty slot.
int IndexOf(const Row& row, int id) {
    // Compares ids, and IdOf gives 0 for an empty slot. In a row with ids {5, 0, 8}, looking for 0
    // returns 1.
    const auto found = std::ranges::find(row, id, IdOf);
    return found == row.end() ? PlayerAbilityManager::NoSlot : int(found - row.begin());
}

// Returns a copy without the empty slots, so callers can call each entry unchecked.
Row AllSlotted() {
    Row all = Rows().Active;
    all.insert(all.end(), Rows().Passive.begin(), Rows().Passive.end());
    std::erase(all, nullptr);
    return all;
}

void LoadRow(Row& row, const std::vector<int>& ids) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto ability = ItemsManager::Find(ids.at(i)).As<GameItemAbility>();
        // An id that is unknown, belongs in the other row or is already present leaves its slot
        // empty; the others keep their positions. Ids {4, 4, 0} fill just the first slot.
        if (ability && &RowOf(*ability) == &row && !Contains(row, ability)) row[i] = ability;
    }
}

}  // namespace

const Row& PlayerAbilityManager::ActiveAbilities() { return Rows().Active; }

const Row& PlayerAbilityManager::PasiveAbilities() { return Rows().Passive; }

void PlayerAbilityManager::LoadAbilities() {
    // LoadRow writes just the slots it can fill, so old entries have to be cleared first.
    Rows() = {};
    LoadRow(Rows().Active, PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers);
    LoadRow(Rows().Passive, PlayerStoreProfile::CurrentLoadout().PasiveSuperpowers);
}

void PlayerAbilityManager::EnableEbilities() {
    for (const auto& ability : AllSlotted()) ability->Enable();
}

void PlayerAbilityManager::SaveAbilities() {
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    // Writes over the existing elements, so the loadout's lists must be at least as long as the
    // rows.
    std::ranges::transform(Rows().Active, loadout.ActiveSuperpowers.begin(), IdOf);
    std::ranges::transform(Rows().Passive, loadout.PasiveSuperpowers.begin(), IdOf);
    PlayerStoreProfile::SaveLoadout();
}

int PlayerAbilityManager::GetSlotIndex(Ref<GameItemAbility> ability) { return IndexOf(RowOf(*ability), ability->ID); }

int PlayerAbilityManager::GetFreeIndexActiveAbilities() { return IndexOf(Rows().Active, 0); }

int PlayerAbilityManager::GetFreeIndexPassiveAbilities() { return IndexOf(Rows().Passive, 0); }

void PlayerAbilityManager::AddAbility(Ref<GameItemAbility> ability, int slot) {
    Row& row = RowOf(*ability);
    // Checked before anything changes, so a bad slot leaves the row as it was.
    if (slot < 0 || slot >= std::ssize(row)) throw Error(fmt::format("There is no superpower slot {}", slot));
    // An ability already in the row is moved, not doubled: putting 5 into slot 2 of {5, 8, 0}
    // gives {0, 8, 5}. Clearing first also keeps it from being disabled as its own replacement
    // when the slot stays the same.
    if (const int old = GetSlotIndex(ability); old != NoSlot) row[old] = nullptr;
    if (const auto replaced = std::exchange(row[slot], ability)) replaced->Disable();
    ability->Enable();
    SaveAbilities();
}

// Takes the first free slot of the ability's row. False means that the row is full; an ability
// already in place counts as success.
bool PlayerAbilityManager::AddAbility(Ref<GameItemAbility> ability) {
    if (IsAbilityAdded(ability)) return true;
    const int slot = IndexOf(RowOf(*ability), 0);
    if (slot != NoSlot) AddAbility(ability, slot);
    return slot != NoSlot;
}

void PlayerAbilityManager::RemoveAbility(Ref<GameItemAbility> ability) {
    if (const int slot = GetSlotIndex(ability); slot != NoSlot) {
        RowOf(*ability)[slot] = nullptr;
        ability->Disable();
    }
    SaveAbilities();
}

// A skin must stay while another slotted ability names it in RelatedSkins. The given ability is
// left out of the search, so its own claim does not hold the skin.
bool PlayerAbilityManager::SkinCanBeRemoved(Ref<GameItemSkin> skin, Ref<GameItemAbility> ability) {
    return std::ranges::none_of(
        AllSlotted(), [&](const auto& other) { return other != ability && Contains(other->RelatedSkins, skin); });
}

}  // namespace game

#include "game/shop/equipment/PlayerStoreProfile.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"
#include "game/shop/ShopManager.h"

using namespace engine;

namespace game {

namespace {

constexpr char LoadoutKey[] = "Loadout";
constexpr char WornSuitKey[] = "WornSuit";

}  // namespace

Ref<PlayerStoreProfile> PlayerStoreProfile::Instance() {
    return SceneInstance<PlayerStoreProfile>::Require("PlayerStoreProfile");
}

void PlayerStoreProfile::OnCreate() {
    // A hero that is swapped in for a while must not take the place of the scene's own.
    if (!SceneInstance<PlayerStoreProfile>::Get()) SceneInstance<PlayerStoreProfile>::Set(this);
}

Loadout& PlayerStoreProfile::CurrentLoadout() { return ProcessState<Loadout>(); }

void PlayerStoreProfile::LoadLoadout() {
    std::optional<Loadout> stored;
    if (!BaseProfile::HasValue(LoadoutKey)) {
        // A profile that has never equipped anything.
        Log::Info("Cant find saved loadout. Creating new one.");
    } else {
        Guarded("Reading the loadout", [&] { stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(LoadoutKey); });
        if (!stored) Log::Warning("Cant find saved loadout. Creating new one.");
    }
    CurrentLoadout() = stored.value_or(Loadout{});
    CurrentLoadout().Repair();
}

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue(CurrentLoadout(), LoadoutKey); }

void PlayerStoreProfile::ClearLoadout() {
    // A new run takes off only what the profile no longer owns: what gems bought stays where the player put it.
    const std::vector<int> owned = ShopManager::StoredItemIds();
    if (!Contains(owned, WornSuit())) SetWornSuit(0);

    std::optional<Loadout> stored;
    if (BaseProfile::HasValue(LoadoutKey)) {
        try {
            stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(LoadoutKey);
        } catch (const Error&) {
            // Another type under the key: nothing of it can be kept.
        }
    }
    if (!stored) return BaseProfile::ClearValue(LoadoutKey);

    const auto emptyUnlessOwned = [&](int& id) {
        if (!Contains(owned, id)) id = 0;
    };
    stored->Repair();
    for (Loadout::Slots* slots : {&stored->Weapons, &stored->Skin}) {
        for (auto& [key, id] : *slots) emptyUnlessOwned(id);
    }
    std::ranges::for_each(stored->ActiveSuperpowers, emptyUnlessOwned);
    std::ranges::for_each(stored->PasiveSuperpowers, emptyUnlessOwned);
    CurrentLoadout() = std::move(*stored);
    SaveLoadout();
}

bool PlayerStoreProfile::HasStoredLoadout() {
    return BaseProfile::HasValue(LoadoutKey) && BaseProfile::ResolveValueWitoutDefault<Loadout>(LoadoutKey).has_value();
}

int PlayerStoreProfile::WornSuit() {
    if (!BaseProfile::HasValue(WornSuitKey)) return 0;
    return BaseProfile::ResolveValueWitoutDefault<int>(WornSuitKey).value_or(0);
}

void PlayerStoreProfile::SetWornSuit(int id) {
    if (id == 0) return BaseProfile::ClearValue(WornSuitKey);
    BaseProfile::StoreValue(id, WornSuitKey);
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) const {
    return BaseProfile::ResolveValue(weaponName, false);
}

}  // namespace game

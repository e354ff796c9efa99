#include "game/shop/equipment/PlayerStoreProfile.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Scenes.h"
#include "game/core/BaseProfile.h"

using namespace engine;

namespace game {

namespace {

constexpr char LoadoutKey[] = "Loadout";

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
    Guarded("Reading the loadout", [&] { stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(LoadoutKey); });
    if (!stored) Log::Warning("Cant find saved loadout. Creating new one.");
    CurrentLoadout() = stored.value_or(Loadout{});
    CurrentLoadout().Repair();
}

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue(CurrentLoadout(), LoadoutKey); }

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(LoadoutKey); }

bool PlayerStoreProfile::HasStoredLoadout() {
    return BaseProfile::ResolveValueWitoutDefault<Loadout>(LoadoutKey).has_value();
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) const {
    return BaseProfile::ResolveValue(weaponName, false);
}

}  // namespace game

#pragma once

#include "engine/scene/Component.h"
#include "game/shop/equipment/Loadout.h"

namespace game {

/// Keeps the loadout in the profile. It sits on the hero.
class PlayerStoreProfile : public engine::Component {
public:
    /// Throws when the scene has none.
    static engine::Ref<PlayerStoreProfile> Instance();

    static Loadout& CurrentLoadout();
    static void LoadLoadout();
    static void SaveLoadout();
    /// For a new run: empties the slots of everything that the stored ownership tables no longer hold, in the
    /// stored record and in memory. A record that cannot be read is deleted.
    static void ClearLoadout();
    /// Whether the profile holds a loadout, which it does once the player has equipped anything.
    static bool HasStoredLoadout();
    /// The id of the super suit that the hero wears, 0 for none. A suit takes no body slot of the loadout, so it is
    /// kept beside it, and a new run keeps it on the same terms as the loadout's items.
    static int WornSuit();
    static void SetWornSuit(int id);

    /// Whether a profile of an earlier version owned this weapon.
    bool GetOldWeapon(const std::string& weaponName) const;

    void OnCreate() override;
};

}  // namespace game

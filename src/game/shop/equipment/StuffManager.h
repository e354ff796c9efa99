#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/shop/equipment/SkinSlot.h"

namespace game {

class GameItem;
class GameItemAbility;
class GameItemAccessory;
class GameItemClothes;
class GameItemPowerUp;
class GameItemSkin;
class GameItemSuperSuit;
class GameItemWeapon;
class StuffHelper;
struct Loadout;

/// Puts items on the hero and takes them off, and keeps the loadout in step.
/// Wherever `equipOnly` is false, an item that is already on comes off.
class StuffManager : public engine::Component {
public:
    std::vector<engine::Ref<GameItemClothes>> DefaultClotheses;  ///< The hero's look without a super suit.

    /// For wiring a scene: with the id of each item that `EquipItem` has handled.
    engine::Event<int> ItemEquiped;

    /// Empty when the scene has none.
    static engine::Ref<StuffManager> Instance();
    /// The running power-ups of this scene.
    static std::vector<engine::Ref<GameItemPowerUp>>& ActivePowerUps();
    /// The default hero's holder and his ragdoll's.
    static engine::Ref<StuffHelper> CurrentHelper();
    static engine::Ref<StuffHelper> CurrentHelperRagdoll();

    /// Loads the loadout and puts it on.
    void Init();
    void EquipAll();
    void EquipItem(engine::Ref<GameItem> item, bool equipOnly = false);
    /// Whether a granted item goes onto the hero at once.
    bool CanEquipInstantly(engine::Ref<GameItem> item, bool onBuy = false) const;
    static bool AlredyEquiped(engine::Ref<GameItem> item);
    /// Also gives the loadout key of a weapon or wearable.
    static bool AlredyEquiped(engine::Ref<GameItem> item, std::string& key);

    // Weapons and superpowers

    void EquipWeapon(engine::Ref<GameItemWeapon> item, int slot, bool equipOnly);
    void UnequipWeapon(const std::string& slotKey);
    static bool WeaponSlotIsEmpty(int slot);
    /// Into the first free slot. With a full row the open shop asks which power to replace.
    void EquipAbility(engine::Ref<GameItemAbility> ability);
    void EquipAbility(engine::Ref<GameItemAbility> ability, int slot);
    void UnequipAbility(engine::Ref<GameItemAbility> ability, bool withSkins);

    // The wardrobe. `withoutUpdate` leaves the rebuilding of the look to the caller.

    void EquipSkin(engine::Ref<GameItemSkin> skin, bool withoutUpdate = false);
    void UnequipSkin(engine::Ref<GameItemSkin> skin, bool withAbilities, bool withoutUpdate = false);
    void EquipSuperSuit(engine::Ref<GameItemSuperSuit> suit, bool withAbilities, bool withoutUpdate = false);
    void UnequipSuperSuit(engine::Ref<GameItemSuperSuit> suit, bool withAbilities, bool withoutUpdate = false);

    /// These two dress a holder from a loadout: the hero's and the current one, unless given.
    static void UpdateClothes(engine::Ref<StuffHelper> holder = {}, const Loadout* loadout = nullptr);
    static void UpdateAllAccesories(engine::Ref<StuffHelper> holder = {}, const Loadout* loadout = nullptr);
    static void UpdateOneAccesory(const StuffHelper& holder, const Loadout& loadout, SkinSlot slot);
    static void ClotheAnAccessory(engine::Ref<GameItemAccessory> accessory, engine::Ref<engine::Node> placeholder);
    static void ClearSkinSlot(SkinSlot slot, const StuffHelper& holder);
    /// Destroys its children.
    static void ClearPlaceholder(engine::Ref<engine::Node> placeholder);
    /// Shows the same armour parts on the holder as on the hero.
    static void UpdateArmor(const StuffHelper& holder);

    static bool SkinSlotIsEmpty(SkinSlot slot) { return IDInSkinSlot(slot) == 0; }
    static int IDInSkinSlot(SkinSlot slot);
    static engine::Ref<GameItem> ItemInSkinSlot(SkinSlot slot);
    /// What is worn in the item's further slots and would have to go.
    static std::vector<engine::Ref<GameItemSkin>> GetSkinConflicts(engine::Ref<GameItem> item);

private:
    void ProceedWeapon(engine::Ref<GameItem> item, bool equipOnly);
    void ProceedSkin(engine::Ref<GameItem> item, bool equipOnly);
    void ProceedSuperSuit(engine::Ref<GameItem> item);
    void ProceedAbility(engine::Ref<GameItem> item);
    void ProceedPack(engine::Ref<GameItem> item);

    engine::Ref<GameItemSuperSuit> wornSuit;       ///< Kept in the profile beside the loadout.
    std::vector<engine::Ref<GameItem>> openPacks;  ///< Being unpacked right now, so that none can contain itself.
};

}  // namespace game

/*
 * Stocks the health packs, a starter kit and the bank, where gems buy money, VIP levels and weapon
 * slots. Every item goes through a Shelf, and the helpers then set how it is bought and shown.
 * StockSupplies has to run after the weapons and ammunition are stocked, because the kit is put
 * together from items found in the catalogue. StockBonuses needs a hero whose weapon slots are
 * already laid out, as it ties a purchasable key to each locked one.
 */
#include "content/items/ItemModels.h"
#include "content/items/Shelf.h"
#include "content/scenes/PlayScene.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/items/GameItemBonus.h"
#include "game/shop/items/GameItemConsumable.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

// The price step: the first locked slot costs 10 gems, the second 20, the third 30.
constexpr int SlotKeyGems = 10;

/// Takes effect when it is bought, and can be bought again and again.
void MakeRepeatable(GameItem& item) {
    item.ShopVariables.InstantEquip = true;
    item.ShopVariables.MaxAmount = 0;
}

// What value means depends on the type: a sum of money, a VIP level or the index of a weapon slot.
// MaxAmount is left alone, so a bonus that can be bought repeatedly has to go through
// MakeRepeatable as well.
Ref<GameItemBonus> AddBonus(const Shelf& shelf, const Listing& listing, BonusTypes type, int value, MeshPtr mesh) {
    const auto bonus = shelf.Add<GameItemBonus>(listing);
    bonus->BonusType = type;
    bonus->BonusValue = value;
    bonus->ShopVariables.InstantEquip = true;
    ShowOnCounter(*bonus, std::move(mesh));
    return bonus;
}

/// The first slot of each type is free, and the universal ones and all further ones are locked.
void LockExtraSlots(const Shelf& shelf, WeaponSet& weapons) {
    // Two counters run here: index passes over all slots, while keys counts the locked ones. With
    // two slots of one type followed by a universal one, the first stays free, the second gets id
    // 841 for 10 gems and the third gets 842 for 20.
    for (int index = 0, keys = 0; index < std::ssize(weapons.Slots); ++index) {
        WeaponSlot& slot = weapons.Slots[index];
        if (slot.WeaponSlotType != WeaponSlotTypes::Universal && weapons.FirstSlotOfType(slot.WeaponSlotType) == index)
            continue;
        ++keys;
        // The id follows the slot's index, not the key's number, because ids are stored in
        // profiles. Moving a slot within the set would make a bought key open another one.
        const Listing listing{items::SlotKey + index, fmt::format("Extra slot {}", keys), Gems(SlotKeyGems * keys),
                              "Carry one more weapon, for good."};
        slot.BuyToUnlock = AddBonus(shelf, listing, BonusTypes::WeaponSlot, index, KeyMesh());
    }
}

}  // namespace

void StockSupplies(Ref<Node> catalogue, Ref<Node> holder) {
    const Shelf shelf(catalogue, items::SuppliesCategory, ItemsTypes::Consumables, "Supplies", "hospital");
    const Listing packs[] = {
        {items::SmallHealthPack, "Small health pack", Money(40), "Restores a fifth of your health and stamina."},
        {items::MediumHealthPack, "Medium health pack", Money(70), "Restores two fifths of your health and stamina."},
        {items::LargeHealthPack, "Large health pack", Money(120), "Restores four fifths of your health and stamina."},
    };
    // The index also serves as the consumable type and as the mesh size, so the packs must stay in
    // the order of the enum, from small to large.
    for (int size = 0; size < std::ssize(packs); ++size) {
        const auto pack = shelf.Add<GameItemHealthPack>(packs[size]);
        pack->ConsumablesType = static_cast<ConsumablesTypes>(size);
        MakeRepeatable(*pack);
        ShowOnCounter(*pack, HealthPackMesh(size));
        holder->AddChild(EnumName(pack->ConsumablesType))->Add<JointConsumableContainer>()->GameItemConsumable = pack;
    }

    // Bought one by one, the contents cost 200 + 20 + 20 + 120 + 120 = 480, so the kit saves 100.
    // Check this price when any of those change.
    const auto kit = shelf.Add<GameItemPack>({items::StarterPack, "Night shift kit", Money(380),
                                              "A pistol with two packs of rounds, a bat and a large health pack."});
    // The shelf was opened for consumables, so the type is set by hand.
    kit->Type = ItemsTypes::Pack;
    kit->ShopVariables.InstantEquip = true;
    const int rounds = items::AmmoId(AmmoTypes::mm9);
    // Rounds are listed twice to give two packs, 60 rounds in all. The cast to int is needed
    // because a braced list in a loop must have a single type, and the last id is an enum value.
    for (const int id : {items::WeaponId(WeaponNameList::Glock), rounds, rounds, items::WeaponId(WeaponNameList::Bat),
                         int(items::LargeHealthPack)}) {
        kit->PackedItems.push_back(Stocked(catalogue, id));
    }
    ShowOnCounter(*kit, GiftMesh());
}

void StockBonuses(Ref<Node> catalogue, const PlayScene& scene) {
    const Shelf shelf(catalogue, items::BonusesCategory, ItemsTypes::Bonus, "Bank", "bank");
    const std::tuple<items::Id, const char*, int, int> sums[] = {
        {items::MoneyPouch, "Pocket money", 5, 600},
        {items::MoneyCase, "Case of money", 20, 3000},
        {items::MoneyVault, "Heap of money", 60, 12000},
    };
    // Larger trades give a better rate: 120, 150 and then 200 money for a gem. The counter picks
    // the mesh, so the heap grows with the sum.
    for (int size = 1; const auto& [id, name, gems, money] : sums) {
        const Listing listing{id, name, Gems(gems), fmt::format("Trade gems for {} money.", money)};
        MakeRepeatable(*AddBonus(shelf, listing, BonusTypes::Money, money, MoneyMesh(size++)));
    }
    for (int level = 1; level <= 3; ++level) {
        // The id is computed, so Vip1 to Vip3 must stay consecutive: level 3 gives 822, for 75
        // gems.
        const Listing listing{items::Vip1 + level - 1, fmt::format("VIP {}", level), Gems(25 * level),
                              "More money and experience from everything, and the run of the back shelves."};
        AddBonus(shelf, listing, BonusTypes::VIP, level, VipMesh(level));
    }
    // The set is passed by reference, so the locks are put on the hero's own slots.
    LockExtraSlots(shelf, scene.Hero->Get<WeaponController>()->WeaponSet);
}

}  // namespace content

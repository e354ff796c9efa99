/*
 * Decides what the hero wears and draws it on his model and his ragdoll. The equip methods first
 * write item ids into the loadout, then rebuild the look from it, so drawing never depends on what
 * was visible before the change. An item's id fills all its slots, but its first slot alone shows
 * the mesh or model; the further ones are hidden or left bare. The update methods also accept
 * another holder or loadout. A super suit works differently: it replaces the default clothes,
 * which show through wherever no slot is taken.
 */
#include <ranges>

#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/equipment/PlayerStoreProfile.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/preview/PreviewManager.h"

using namespace engine;

namespace game {

namespace {

/// The holsters are not among them.
constexpr SkinSlot AccessorySlots[] = {SkinSlot::Hat,          SkinSlot::Mask,          SkinSlot::Glass,
                                       SkinSlot::LeftBracelet, SkinSlot::RightBracelet, SkinSlot::LeftHuckle,
                                       SkinSlot::RightHuckle,  SkinSlot::LeftPalm,      SkinSlot::RightPalm,
                                       SkinSlot::LeftToe,      SkinSlot::RightToe,      SkinSlot::Chest};

// Skips a missing holder, so callers also work in a scene without a hero or ragdoll.
void ForHeroAndRagdoll(auto action) {
    for (const auto& holder : {StuffManager::CurrentHelper(), StuffManager::CurrentHelperRagdoll()}) {
        if (holder) action(holder);
    }
}

void RebuildLook() {
    ForHeroAndRagdoll([](Ref<StuffHelper> holder) {
        StuffManager::UpdateAllAccesories(holder);
        StuffManager::UpdateClothes(holder);
    });
}

// Only stores the list. Nothing is redrawn on the hero until RebuildLook runs, so call this before
// it.
void SetDefaultClothes(const std::vector<Ref<GameItemClothes>>& clothes) {
    ForHeroAndRagdoll([&](Ref<StuffHelper> holder) { holder->DefaultClotheses = clothes; });
    if (const auto preview = PreviewManager::Instance()) preview->SetDefaultClothes(clothes);
}

// The first slot is where the item itself shows, hence the drop of one. An item with no slots or a
// single one hides nothing.
void ClearFurtherSlots(const GameItemSkin& skin, const StuffHelper& holder) {
    for (const SkinSlot slot : std::views::drop(skin.OccupiedSlots, 1)) StuffManager::ClearSkinSlot(slot, holder);
}

// The mesh goes to the renderer of the first slot. Clothes over Body and Arms are drawn whole by
// the Body renderer, and the Arms renderer is switched off so that it doesn't show through.
void ShowClothes(const GameItemClothes& clothes, const StuffHelper& holder, bool visible) {
    if (clothes.OccupiedSlots.empty()) return;
    if (const auto renderer = holder.SlotRenderers.GetRenderer(clothes.OccupiedSlots.front())) {
        renderer->Shape = clothes.SkinMesh;
        renderer->Materials = clothes.SkinMaterials;
        renderer->GetNode()->SetActive(visible);
    }
    ClearFurtherSlots(clothes, holder);
}

}  // namespace

Ref<StuffHelper> StuffManager::CurrentHelper() {
    const auto heroes = PlayerManager::Instance();
    return heroes ? heroes->DefaultStuffHelper : nullptr;
}

Ref<StuffHelper> StuffManager::CurrentHelperRagdoll() {
    const auto heroes = PlayerManager::Instance();
    return heroes ? heroes->DefaultRagdollStuffHelper : nullptr;
}

// Empties the slots, fills them, adds related accessories and only then redraws, so the nested
// calls pass true and leave a single rebuild to the outer one.
void StuffManager::EquipSkin(Ref<GameItemSkin> skin, bool withoutUpdate) {
    if (!skin) return;
    for (const SkinSlot slot : skin->OccupiedSlots) {
        // An item already on is left alone, which matters when EquipAll comes to it once for each
        // of its slots. Another item loses all its slots, not just the shared one: a coat over
        // Body and Arms that gives way to a shirt on Body also frees Arms for the default clothes.
        if (const auto worn = ItemInSkinSlot(slot).As<GameItemSkin>(); worn != skin) UnequipSkin(worn, true, true);
    }
    // Must follow the loop above, which finds the old items by the ids still in these slots.
    for (const SkinSlot slot : skin->OccupiedSlots) PlayerStoreProfile::CurrentLoadout().SetIdIn(slot, skin->ID);
    if (const auto clothes = skin.As<GameItemClothes>()) {
        for (const auto& accessory : clothes->RelatedAccesories) EquipSkin(accessory, true);
    }
    if (!withoutUpdate) RebuildLook();
    skin->OnEquip();
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::UnequipSkin(Ref<GameItemSkin> skin, bool withAbilities, bool withoutUpdate) {
    if (!skin) return;
    for (const SkinSlot slot : skin->OccupiedSlots) {
        // A slot may have passed to another item since. If this skin is 12 and the slot now holds
        // 30, the 30 stays.
        if (IDInSkinSlot(slot) == skin->ID) PlayerStoreProfile::CurrentLoadout().SetIdIn(slot, 0);
    }
    if (const auto clothes = skin.As<GameItemClothes>()) {
        for (const auto& accessory : clothes->RelatedAccesories) UnequipSkin(accessory, true, true);
    }
    if (!withoutUpdate) RebuildLook();
    if (withAbilities) {
        // The false leaves the power's other skins on and keeps UnequipAbility from calling back
        // here.
        for (const auto& ability : skin->RelatedAbilitys) UnequipAbility(ability, false);
    }
    skin->OnUnequip();
    PlayerStoreProfile::SaveLoadout();
}

// The suit is kept beside the loadout's slots, so it pushes nothing out by itself; only its
// accessories and the skins of its powers take slots. EquipAll passes false for withAbilities
// because the power rows are restored separately.
void StuffManager::EquipSuperSuit(Ref<GameItemSuperSuit> suit, bool withAbilities, bool withoutUpdate) {
    if (!suit) return;
    wornSuit = suit;
    PlayerStoreProfile::SetWornSuit(suit->ID);
    SetDefaultClothes(suit->NewDefaultClotheses);
    for (const auto& accessory : suit->RelatedAccesories) EquipSkin(accessory, true);
    if (!withoutUpdate) RebuildLook();
    if (withAbilities) {
        for (const auto& ability : suit->RelatedAbilitys) EquipAbility(ability);
    }
    suit->OnEquip();
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::UnequipSuperSuit(Ref<GameItemSuperSuit> suit, bool withAbilities, bool withoutUpdate) {
    if (!suit) return;
    wornSuit = nullptr;
    PlayerStoreProfile::SetWornSuit(0);
    // Back to the manager's own list, before the rebuild, which would otherwise draw the suit's
    // clothes again.
    SetDefaultClothes(DefaultClotheses);
    if (!withoutUpdate) RebuildLook();
    if (withAbilities) {
        for (const auto& ability : suit->RelatedAbilitys) UnequipAbility(ability, false);
    }
    suit->OnUnequip();
    PlayerStoreProfile::SaveLoadout();
}

// Draws worn clothes first, then defaults. Clothes in several slots are listed under each of them
// and simply drawn again with the same result. Without a given holder the scene must have a hero.
void StuffManager::UpdateClothes(Ref<StuffHelper> holder, const Loadout* loadout) {
    if (!holder) holder = CurrentHelper();
    if (!loadout) loadout = &PlayerStoreProfile::CurrentLoadout();
    for (const auto& [key, id] : loadout->Skin) {
        if (const auto clothes = ItemsManager::Find(id).As<GameItemClothes>()) ShowClothes(*clothes, *holder, true);
    }
    const auto isFree = [&](SkinSlot slot) { return loadout->IdIn(slot) == 0; };
    for (const auto& clothes : holder->DefaultClotheses) {
        // A default shows only if all its slots are free: one over Body and Arms is left out as
        // soon as Arms is taken. One marked HideByDefault switches its renderer off instead, so
        // that clothes taken off don't stay visible in a slot that is normally bare.
        if (clothes && std::ranges::all_of(clothes->OccupiedSlots, isFree))
            ShowClothes(*clothes, *holder, !clothes->HideByDefault);
    }
}

void StuffManager::UpdateAllAccesories(Ref<StuffHelper> holder, const Loadout* loadout) {
    if (!holder) holder = CurrentHelper();
    if (!loadout) loadout = &PlayerStoreProfile::CurrentLoadout();
    for (const SkinSlot slot : AccessorySlots) UpdateOneAccesory(*holder, *loadout, slot);
}

// The placeholder is emptied before the lookup, so an accessory that was taken off disappears even
// when nothing replaces it.
void StuffManager::UpdateOneAccesory(const StuffHelper& holder, const Loadout& loadout, SkinSlot slot) {
    const Ref<Node> placeholder = holder.GetPlaceholder(slot);
    ClearPlaceholder(placeholder);
    const auto accessory = ItemsManager::Find(loadout.IdIn(slot)).As<GameItemAccessory>();
    if (!accessory || accessory->OccupiedSlots.empty()) return;
    // An accessory over Hat and Mask comes by twice, but its model is spawned for Hat only; the
    // Mask pass just leaves that point empty.
    if (accessory->OccupiedSlots.front() == slot) ClotheAnAccessory(accessory, placeholder);
    // Affects mesh slots only, such as hair under a hat, because attachment points have no
    // renderer.
    ClearFurtherSlots(*accessory, holder);
}

void StuffManager::ClotheAnAccessory(Ref<GameItemAccessory> accessory, Ref<Node> placeholder) {
    if (!accessory || !placeholder) return;
    if (!accessory->ModelPrefab) return Log::Error("Accesorry model doesn't exist.");
    const Ref<Node> model = Spawn(accessory->ModelPrefab, placeholder);
    // The whole model takes the placeholder's layer, so it is treated like the body it hangs on,
    // whichever holder that is.
    model->SetLayerOfTree(placeholder->Layer());
    model->SetLocalPose({}, {});
    model->SetLocalScale(Vec3(1));
}

// Hides the slot's renderer without touching the loadout; the next rebuild may show it again.
void StuffManager::ClearSkinSlot(SkinSlot slot, const StuffHelper& holder) {
    if (const auto renderer = holder.SlotRenderers.GetRenderer(slot)) renderer->GetNode()->SetActive(false);
}

void StuffManager::ClearPlaceholder(Ref<Node> placeholder) {
    if (!placeholder) return;
    for (const Ref<Node>& child : placeholder->Children()) DestroyNow(child);
}

// Parts are matched by index, so both lists must be in the same order. With three parts on the
// hero, a fourth on the holder is switched off. Needs a hero in the scene.
void StuffManager::UpdateArmor(const StuffHelper& holder) {
    const auto& onHero = CurrentHelper()->ArmorSkinnedMeshRenderers;
    for (std::size_t i = 0; i < holder.ArmorSkinnedMeshRenderers.size(); ++i) {
        holder.ArmorSkinnedMeshRenderers[i]->SetActive(i < onHero.size() && onHero[i]->ActiveInScene());
    }
}

int StuffManager::IDInSkinSlot(SkinSlot slot) { return PlayerStoreProfile::CurrentLoadout().IdIn(slot); }

Ref<GameItem> StuffManager::ItemInSkinSlot(SkinSlot slot) { return ItemsManager::Find(IDInSkinSlot(slot)); }

// The first slot is left out, since whatever is there is plainly being replaced. For a new item
// over Body and Arms, a worn item whose first slot is Arms is a conflict, while one over Body and
// Arms is not. A worn item that covers two of the further slots is returned twice.
std::vector<Ref<GameItemSkin>> StuffManager::GetSkinConflicts(Ref<GameItem> item) {
    const auto skin = item.As<GameItemSkin>();
    if (!skin) {
        Log::Warning("Trying to proceed unknown item as skin or accessory.");
        return {};
    }
    std::vector<Ref<GameItemSkin>> conflicts;
    for (const SkinSlot slot : std::views::drop(skin->OccupiedSlots, 1)) {
        const auto worn = ItemInSkinSlot(slot).As<GameItemSkin>();
        if (!worn || worn->OccupiedSlots.empty()) continue;
        if (worn->OccupiedSlots.front() != skin->OccupiedSlots.front()) conflicts.push_back(worn);
    }
    return conflicts;
}

}  // namespace game

/*
 * Implements quest tasks that count something and move on when the number is reached: visits,
 * collected items, kills or a combo. The massacre and combo tasks subscribe to an event in
 * TaskStart and unsubscribe in Finished, so the two must stay paired. The massacre task also lends
 * the hero a weapon and blocks his interactions until it is finished.
 */
#include "game/world/quests/CountingTasks.h"

#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/PoolManager.h"
#include "game/npc/EntityManager.h"
#include "game/npc/FactionsManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/GameEventManager.h"
#include "game/world/pickups/PickUp.h"
#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {

void CounterTask::Init(Ref<Qwest> qwest) {
    BaseTask::Init(qwest);
    // Reset here and not in TaskStart, which runs again on each visit and would lose the count.
    checkedCount = 0;
}

void CounterTask::TaskStart() {
    // With TaskChecksCount 3, visits 1 and 2 play the dialog and lead to ReturnTask; visit 3 moves
    // on without the dialog.
    if (++checkedCount >= TaskChecksCount) return MoveOn();
    BaseTask::TaskStart();
    CurrentQwest->MoveToTask(ReturnTask);
}

void CollectItemsTask::TaskStart() {
    BaseTask::TaskStart();
    itemsCollected = 0;
}

std::string CollectItemsTask::TaskStatus() const {
    return fmt::format("{}\nItem collected {}/{}", TaskText, itemsCollected, InitialCountToCollect);
}

void CollectItemsTask::NpcKilledEvent(Vec3 position, Faction faction, Ref<HitEntity>, Ref<HitEntity>) {
    if (faction != TargetFaction) return;
    const auto hub = GameEventManager::Instance();
    const auto prefab = std::ranges::find(hub->questPickUps, PickupType, [](const auto& item) { return item->type; });
    if (prefab == hub->questPickUps.end()) return;

    const Ref<QuestPickUp> item = PoolManager::Instance()->GetFromPool(*prefab);
    // Clears the link to this task on return, so that a reused item does not count for an old
    // task.
    PoolManager::Instance()->AddBeforeReturnEvent(item->GetNode(), [item](Ref<Node>) { item->DeInit(); });
    item->RelatedTask = this;
    item->GetNode()->SetParent(hub->GetNode());
    const Vec2 scatter = Random().InUnitDisc();
    // A kill at (10, 0, 5) with a scatter of (0.5, -0.5) puts the item at (10.5, 1, 4.5).
    item->GetNode()->SetPosition(position + Vec3(scatter.x, QuestPickUp::QuestItemSpawnY, scatter.y));
}

void CollectItemsTask::PickedQwestItemEvent(Vec3, QwestPickupType kind, Ref<BaseTask> task) {
    // The count comes last in the condition, so items of another task or kind do not raise it.
    if (task == this && kind == PickupType && ++itemsCollected >= InitialCountToCollect) MoveOn();
}

void MassacreTask::TaskStart() {
    BaseTask::TaskStart();
    PlayerInteractionsManager::Instance()->InteractionsAllowed = false;
    if (const auto item = ItemsManager::Find(WeaponItemID).As<GameItemWeapon>()) {
        borrower = PlayerManager::Instance()->WeaponController;
        slot = borrower->WeaponSet.FirstSlotOfType(WeaponController::GetTargetSlot(item->Weapon));
        // Keeps the id of the weapon that was in the slot, for Finished to put back. The lock
        // comes last, once the lent weapon is equipped and chosen.
        defaultWeaponID = borrower->EquipWeapon(item, slot, true);
        borrower->ChooseSlot(slot);
        borrower->LockWeponSet();
    }
    EntityManager::Instance()->PlayerKillEvent.Subscribe(this, &MassacreTask::OnPlayerKill);
}

void MassacreTask::OnPlayerKill(Ref<HitEntity> victim) {
    // Destroyed vehicles leave the count untouched, as the first test ends the condition before
    // the increment.
    if (victim.Is<VehicleStatus>() || ++currVictimsCount < RequiredVictimsCount) return;
    MoveOn();
    const auto factions = FactionsManager::Instance();
    // The change is the negated present value: a relation of -40 gets +40 and ends at 0.
    factions->ChangePlayerRelations(Faction::Police, -factions->GetPlayerRelationsValue(Faction::Police));
}

void MassacreTask::Finished() {
    BaseTask::Finished();
    EntityManager::Instance()->PlayerKillEvent.Unsubscribe(this);
    PlayerInteractionsManager::Instance()->InteractionsAllowed = true;
    // Empty when WeaponItemID named no weapon, so there is nothing to give back.
    if (!borrower) return;
    borrower->UnlockWeponSet();
    borrower->UnEquipWeapon(slot);
    if (const auto own = ItemsManager::Find(defaultWeaponID).As<GameItemWeapon>()) borrower->EquipWeapon(own, slot);
    borrower = nullptr;
}

std::string MassacreTask::TaskStatus() const {
    return fmt::format("{}\nKilled  {}/{}", TaskText, currVictimsCount, RequiredVictimsCount);
}

// TaskStart and Finished both pick the event here, so WeaponDependent must not change while the
// task runs.
ComboManager::ComboDelegate& ComboTask::ComboEvent() const {
    const auto combos = ComboManager::Instance();
    return WeaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
}

void ComboTask::TaskStart() {
    BaseTask::TaskStart();
    ComboEvent().Subscribe(this, &ComboTask::CheckForComplite);
}

void ComboTask::CheckForComplite(const ComboManager::ComboInfo& combo) {
    // A combo with the wrong weapon hides the meter and does not reach the maximum below. Any
    // accepts every weapon.
    if (WeaponDependent && RequiredWeapon != WeaponNameList::Any && combo.WeaponNameInList != RequiredWeapon) {
        return ComboManager::Instance()->HideComboMeter();
    }
    ComboManager::Instance()->UpdateComboMeter(combo.ComboMultiplier, EnumName(combo.WeaponNameInList));
    maxComboAchieved = std::max(maxComboAchieved, combo.ComboMultiplier);
    if (combo.ComboMultiplier == RequiredComboCount) MoveOn();
}

void ComboTask::Finished() {
    BaseTask::Finished();
    ComboEvent().Unsubscribe(this);
    ComboManager::Instance()->HideComboMeter();
}

std::string ComboTask::TaskStatus() const {
    return fmt::format("{}\nMax combo achieved with {}: X{}/{}", TaskText, EnumName(RequiredWeapon), maxComboAchieved,
                       RequiredComboCount);
}

}  // namespace game

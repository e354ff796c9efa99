#pragma once

#include "game/combat/combos/ComboManager.h"
#include "game/npc/Faction.h"
#include "game/world/quests/BaseTask.h"

namespace game {

class WeaponController;

/// Sends the chain back over a stretch until it has been reached often enough.
class CounterTask : public BaseTask {
public:
    int TaskChecksCount = 0;
    engine::Ref<BaseTask> ReturnTask;

    void Init(engine::Ref<Qwest> qwest) override;
    void TaskStart() override;

private:
    int checkedCount = 0;
};

/// Collect what the members of a faction drop, whoever kills them.
class CollectItemsTask : public BaseTask {
public:
    int InitialCountToCollect = 0;
    QwestPickupType PickupType = QwestPickupType::Phone;
    Faction TargetFaction = Faction::NoneFaction;

    void TaskStart() override;
    std::string TaskStatus() const override;
    void NpcKilledEvent(engine::Vec3 position, Faction faction, engine::Ref<HitEntity> victim,
                        engine::Ref<HitEntity> killer) override;
    void PickedQwestItemEvent(engine::Vec3 position, QwestPickupType kind, engine::Ref<BaseTask> task) override;
    void PlayerDeadEvent(DethType) override { itemsCollected = 0; }

private:
    int itemsCollected = 0;
};

/// Kill so many, on foot, with a lent weapon that cannot be put away. The count outlasts a failure of the quest.
class MassacreTask : public BaseTask {
public:
    int WeaponItemID = 0;
    int RequiredVictimsCount = 50;

    void TaskStart() override;
    void Finished() override;
    std::string TaskStatus() const override;

private:
    void OnPlayerKill(engine::Ref<HitEntity> victim);

    int currVictimsCount = 0;
    engine::Ref<WeaponController> borrower;  ///< Holds the lent weapon,
    int slot = 0;                            ///< in this slot,
    int defaultWeaponID = 0;                 ///< in place of this item.
};

/// Reach a kill combo of exactly a given length.
class ComboTask : public BaseTask {
public:
    bool WeaponDependent = true;  ///< Only kills with one weapon count.
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int RequiredComboCount = 10;

    void TaskStart() override;
    void Finished() override;
    std::string TaskStatus() const override;

private:
    ComboManager::ComboDelegate& ComboEvent() const;
    void CheckForComplite(const ComboManager::ComboInfo& combo);

    int maxComboAchieved = 0;
};

}  // namespace game

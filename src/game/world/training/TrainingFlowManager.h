#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace game {

class BaseTask;

/// Keeps a node hidden until it is set off.
class Trigger : public engine::Component {
public:
    engine::Ref<engine::Node> ObjectToEnable;

    virtual void TriggerActivated();

    void OnCreate() override;
};

/// Set off by equipping an item, or by reaching a quest point.
class TriggerByEvent : public Trigger {
public:
    int ItemIndex = 0;  ///< An item id.
    bool PointReachTrigger = false;

    void ItemEquiped(int itemId);
    void PointReach(engine::Vec3 position, engine::Ref<BaseTask> task);
};

/// Leads through the training room, by making the next button to press blink. The scene binds its operations.
class TrainingFlowManager : public engine::Component {
public:
    std::vector<engine::Ref<TriggerByEvent>> TriggersByEvent;
    // Each blinks while its bool "NewTransformer!" is set.
    engine::Ref<engine::Animator> InventoryButtonAnimator;
    engine::Ref<engine::Animator> TransformersCategoryButtonAnimator;
    engine::Ref<engine::Animator> TankItemButtonAnimator;
    engine::Ref<engine::Animator> EquipButtonAnimator;

    /// Empty outside the training room.
    static engine::Ref<TrainingFlowManager> Instance();

    void ScanningEvent();
    void OpenInventory();
    void OpenTransformersCategory();
    void SelectTankItem();
    void ItemEquipedEvent(int itemId);
    void PointReachEvent(engine::Vec3 position, engine::Ref<BaseTask> task);
    /// Leaves the room.
    void QwestResolvedEvent();

private:
    bool tankWasEquiped = false;
};

/// On the very first start, sends the scene loader on its node to the training room. Bind it ahead of the loader.
class TrainingRoomSceneController : public engine::Component {
public:
    void Load();
};

}  // namespace game

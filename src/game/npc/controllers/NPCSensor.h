#pragma once

#include "game/npc/controllers/SmartHumanoidController.h"

namespace game {

/// The trigger volume in which a fighting NPC notices targets.
class NPCSensor : public engine::Component {
public:
    engine::Ref<SmartHumanoidController> SmartNpcController;
    bool DebugLog = false;

    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTriggerExit(engine::Ref<engine::Collider> other) override;
};

/// One of the three small triggers with which a fighting NPC feels for obstacles.
class SmartHumanoidCollisionTrigger : public engine::Component {
public:
    game::SensorType SensorType = game::SensorType::Front;
    engine::Ref<SmartHumanoidController> HumanoidController;

    void OnTriggerStay(engine::Ref<engine::Collider> other) override;
};

using BotHumanoidCollisionTrigger = SmartHumanoidCollisionTrigger;

}  // namespace game

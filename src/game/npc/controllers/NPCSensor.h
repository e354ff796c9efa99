#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "game/npc/controllers/SmartHumanoidController.h"

namespace game {

/// The sphere in which a fighting NPC notices targets. Rather than a trigger volume, which in a crowd would meet every
/// other fighter's in every physics step, it looks about itself each time its controller chooses a target, and tells
/// the controller who has come into the sphere or left it since the last look.
class NPCSensor : public engine::Component {
public:
    engine::Ref<SmartHumanoidController> SmartNpcController;
    bool DebugLog = false;
    float Radius = 25;  ///< Metres around the sensor's node.
    /// What it can see: bodies on these layers, triggers not included.
    engine::LayerMask SensedLayers = engine::LayerMask::Castable();

    void Refresh();
    /// Forgets what it saw, so that at the controller's next start all within reach count as newcomers.
    void Forget() { sensed.clear(); }

private:
    void Entered(engine::Ref<engine::Collider> other);
    void Left(engine::Ref<engine::Collider> other);

    std::vector<engine::Ref<engine::Collider>> sensed;  ///< In the order in which they came.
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

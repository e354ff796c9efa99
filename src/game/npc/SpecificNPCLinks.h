#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace game {

class WeaponForSmartHumanoidNPC;

/// What an NPC does about an enemy: flee, fight until badly hurt, or fight to the end.
enum class ActionType { Coward, Neutral, Agressive };

/// The body parts, the weapons and the temper of one kind of NPC.
class SpecificNPCLinks : public engine::Component {
public:
    engine::Ref<engine::Node> Hips;
    engine::Ref<engine::Node> Head;
    engine::Ref<engine::Node> LeftHand;
    engine::Ref<engine::Node> RightHand;
    std::vector<engine::Ref<engine::Collider>> ModelColliders;
    engine::Ref<WeaponForSmartHumanoidNPC> UsingWeapons;  ///< A template.
    ActionType SmartActionType = ActionType::Coward;
    float SmartSprintTime = 2;  ///< Seconds of sprint at the start of a flight.
};

}  // namespace game

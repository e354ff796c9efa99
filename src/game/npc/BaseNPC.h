#pragma once

#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/npc/TalkingObject.h"

namespace game {

class BaseControllerNPC;
class BaseStatusNPC;
class HitEntity;
class SmartHumanoidController;
class SpecificNPCLinks;
class WaterSensor;

/// The pooled body of an NPC. It borrows one controller at a time from the pools.
class BaseNPC : public engine::Component, public IInitable {
public:
    enum class NPCControllerType { None = -1, Simple, Smart, Pedestrian, Bot };
    ENGINE_NESTED_ENUM_MEMBERS(NPCControllerType, None, Simple, Smart, Pedestrian, Bot)

    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        engine::Ref<BaseControllerNPC> Controller{};  ///< A template.
    };

    std::vector<NPCControllerLink> Controllers;
    NPCControllerType QuietControllerType = NPCControllerType::Simple;  ///< The one it starts with and calms down to.
    engine::Ref<engine::RigidBody> NPCRigidbody;
    engine::Ref<engine::Animator> NPCAnimator;
    engine::Ref<engine::Node> RootModel;  ///< Carries the main collider.
    engine::Ref<SpecificNPCLinks> SpecificNpcLinks;
    engine::Ref<BaseStatusNPC> StatusNpc;
    engine::Ref<TalkingObject> NPCPhrases;       ///< Optional.
    engine::Ref<game::WaterSensor> WaterSensor;  ///< Looked up among the children when empty.

    engine::Ref<BaseControllerNPC> CurrentController() const { return currentNpcController; }
    NPCControllerType CurrentControllerType() const { return currentControllerType; }
    /// Gives the controller now in charge. For a kind that it lacks it throws, and is left without any.
    virtual engine::Ref<BaseControllerNPC> ChangeController(NPCControllerType newControllerType);
    /// Switches to the combat controller, which will calm down again by itself. Empty if that kind is something else.
    engine::Ref<SmartHumanoidController> Provoke();
    virtual void OnAlarm(engine::Ref<HitEntity> disturber);
    void TryTalk(PhraseType type) const;

    void Init() override;
    void DeInit() override;
    void OnCreate() override;
    void OnStep() override;

private:
    void ReleaseController();
    void CheckSector();

    NPCControllerType currentControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> currentNpcController;
    SlowUpdateProc slowUpdateProc;
    float toCheckSectorTimer = 0;
};

class HumanoidNPC : public BaseNPC {
public:
    /// A fighting robot's blast, at the animation event "Smash".
    void Smash();

    void OnMessage(std::string_view name) override;
};

}  // namespace game

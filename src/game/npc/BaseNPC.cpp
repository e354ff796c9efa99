/*
 * Runs an NPC's pooled body and the controller it borrows. Init starts the quiet controller,
 * ChangeController swaps it for another, and DeInit gives it back. Meanwhile a slow update returns
 * the whole body to the pool once it is outside the active sectors. Alarms and the smash event
 * reach the combat controller through casts that come back empty when another kind is in charge.
 */
#include "game/npc/BaseNPC.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/combat/Targets.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/controllers/BaseControllerNPC.h"
#include "game/npc/controllers/SmartHumanoidAnimationController.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/HitEntity.h"
#include "game/player/sensors/WaterSensor.h"

using namespace engine;

namespace game {

namespace {
constexpr float ToCheckSectorTime = 1;  // Seconds of grace for an NPC that has just been placed.
}  // namespace

void BaseNPC::OnCreate() {
    if (!WaterSensor) WaterSensor = GetNode()->GetInChildren<game::WaterSensor>();
    slowUpdateProc = SlowUpdateProc([this] { CheckSector(); }, 1);
}

void BaseNPC::Init() {
    // Set on every Init, because a pooled body is used again and needs its grace each time.
    toCheckSectorTimer = ToCheckSectorTime;
    // This relies on DeInit having cleared the type; otherwise a body that left the pool with the
    // same kind would keep its old controller.
    ChangeController(QuietControllerType);
}

void BaseNPC::DeInit() { ReleaseController(); }

void BaseNPC::OnStep() { slowUpdateProc.ProceedOnFixedUpdate(); }

void BaseNPC::CheckSector() {
    if (toCheckSectorTimer > 0) {
        toCheckSectorTimer -= slowUpdateProc.DeltaTime();
    } else if (!SectorManager::Instance()->IsInActiveSector(GetNode()->Position())) {
        PoolManager::Instance()->ReturnToPool(GetNode());
    }
}

Ref<BaseControllerNPC> BaseNPC::ChangeController(NPCControllerType newControllerType) {
    // Asking for the kind already in charge gives the running controller as it is, without a
    // second Init, so repeated alarms don't restart a fight.
    if (newControllerType == currentControllerType) return currentNpcController;
    ReleaseController();

    const Ref<Node> body = GetNode();
    // The first entry of a kind wins. An entry with an empty template counts as missing.
    const auto link = std::ranges::find(Controllers, newControllerType, &NPCControllerLink::ControllerType);
    if (link == Controllers.end() || !link->Controller) {
        throw Error(
            fmt::format("Controller type '{}' for NPC '{}' not assigned!", EnumName(newControllerType), body->Name()));
    }
    currentNpcController = PoolManager::Instance()->GetFromPool(link->Controller, body->Position(), body->Rotation());
    currentControllerType = newControllerType;
    currentNpcController->GetNode()->SetParent(body);
    // A robot may have left it disabled.
    currentNpcController->SetEnabled(true);
    // Comes last, so that Init finds the controller parented and enabled, and the body already
    // naming it as current.
    currentNpcController->Init(this);
    return currentNpcController;
}

void BaseNPC::ReleaseController() {
    // Both fields are cleared before DeInit runs, so a call back into this body sees no
    // controller, and a nested release stops at the empty check instead of returning the node
    // twice.
    currentControllerType = NPCControllerType::None;
    const auto controller = std::exchange(currentNpcController, nullptr);
    if (!controller) return;
    controller->DeInit();
    PoolManager::Instance()->ReturnToPool(controller->GetNode());
}

Ref<SmartHumanoidController> BaseNPC::Provoke() {
    const auto fighter = ChangeController(NPCControllerType::Smart).As<SmartHumanoidController>();
    if (fighter) fighter->InitBackToDummyLogic();
    return fighter;
}

void BaseNPC::OnAlarm(Ref<HitEntity> disturber) {
    // Friends are ignored before Provoke, so they don't even switch the controller.
    if (IsFriendOf(*disturber, *StatusNpc)) return;
    if (const auto fighter = Provoke()) fighter->AddPersonalTarget(disturber);
}

void BaseNPC::TryTalk(PhraseType type) const {
    if (NPCPhrases) NPCPhrases->TalkPhraseOfType(type);
}

void HumanoidNPC::Smash() {
    // The event does nothing unless the combat controller is in charge at that moment.
    if (const auto fighter = CurrentController().As<SmartHumanoidController>())
        fighter->AnimationController->Smash(StatusNpc, {GetNode()});
}

void HumanoidNPC::OnMessage(std::string_view name) {
    if (name == "Smash") Smash();
}

}  // namespace game

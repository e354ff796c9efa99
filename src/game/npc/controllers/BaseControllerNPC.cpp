/*
 * Ties a controller to one NPC and releases it; the reference and the flag change together, while
 * the NPC keeps the graph it was given.
 */
#include "game/npc/controllers/BaseControllerNPC.h"

#include "engine/animation/Animator.h"
#include "game/npc/BaseNPC.h"

using namespace engine;

namespace game {

void BaseControllerNPC::Init(Ref<BaseNPC> controlledNPC) {
    CurrentControlledNpc = controlledNPC;
    IsInited = true;
    if (AnimatorWithController) controlledNPC->NPCAnimator->SetGraph(AnimatorWithController->Graph());
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc = nullptr;
    IsInited = false;
}

}  // namespace game

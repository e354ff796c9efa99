/*
 * Keeps the Cape off while this component is enabled, checking every frame, and turns it on again
 * afterwards.
 */
#include "game/npc/arena/ParachuteHarness.h"

#include "engine/animation/Cape.h"

namespace game {

void ParachuteHarness::OnEnable() { OnFrame(); }

void ParachuteHarness::OnFrame() {
    if (Cape && Cape->Enabled()) Cape->SetEnabled(false);
}

void ParachuteHarness::OnDisable() {
    if (Cape) Cape->SetEnabled(true);
}

}  // namespace game

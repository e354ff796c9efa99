#include "game/combat/powers/PowerSlots.h"

#include "game/combat/Targets.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

void PowerSlots::OnFrame() {
    const Ref<Player> hero = CurrentHero();
    if (!hero) return;
    for (const Slot& slot : Slots) {
        const bool has = slot.Has(*hero->GetNode());
        if (slot.Place && slot.Place->ActiveSelf() != has) slot.Place->SetActive(has);
    }
}

}  // namespace game

#include "game/combat/powers/PowerSlots.h"

#include "game/combat/Targets.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {
void Show(Ref<Node> node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
}  // namespace

void PowerSlots::OnFrame() {
    const Ref<Player> hero = CurrentHero();
    if (!hero) return;
    for (const Slot& slot : Slots) {
        const bool has = slot.Has(*hero->GetNode());
        Show(slot.Place, has);
        Show(slot.Socket, has && !(slot.Button && slot.Button->ActiveSelf()));
    }
}

}  // namespace game

#include "game/combat/powers/PowerSlots.h"

#include "engine/ui/Graphic.h"
#include "game/combat/Targets.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {
void Show(Ref<Node> node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

/// A cooling button fills in as a wedge, which only reads as a clock over the dim disc behind it.
bool Covers(Ref<Node> button) {
    if (!button || !button->ActiveSelf()) return false;
    const auto disc = button->Get<ui::Image>();
    return !disc || disc->Type != ui::Image::Style::Filled || disc->FillAmount >= 1;
}
}  // namespace

void PowerSlots::OnFrame() {
    const Ref<Player> hero = CurrentHero();
    if (!hero) return;
    for (const Slot& slot : Slots) {
        const bool has = slot.Has(*hero->GetNode());
        Show(slot.Place, has);
        Show(slot.Socket, has && !Covers(slot.Button));
    }
}

}  // namespace game

/*
 * Matches the slots of the power bar to the current hero's powers, frame by frame.
 * OnAfterAnimation looks the powers up again when the hero or the number of slots changes, then
 * derives what each slot shows from its power and its button. Explain reads the same list, so it
 * stays silent until a frame has filled it.
 */
#include "game/combat/powers/PowerSlots.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "game/combat/Targets.h"
#include "game/frontend/InGameLogManager.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {
void Show(Ref<Node> node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

/// A button that fills in as a wedge while it cools down, which only reads as a clock over the dim disc behind it.
bool CoolingDown(const Node& button) {
    const auto disc = button.Get<ui::Image>();
    return disc && disc->Type == ui::Image::Style::Filled && disc->FillAmount < 1;
}
}  // namespace

void PowerSlots::FindPowers(Ref<Player> hero) {
    powersOf = hero;
    powers.clear();
    // Empty results are pushed too, so that one index means the same slot in both lists. Each slot
    // must have its Find set.
    for (const Slot& slot : Slots) powers.push_back(slot.Find(*hero->GetNode()));
}

void PowerSlots::OnAfterAnimation() {
    const Ref<Player> hero = CurrentHero();
    if (!hero) return;
    if (hero != powersOf || powers.size() != Slots.size()) FindPowers(hero);
    for (std::size_t index = 0; index < Slots.size(); ++index) {
        const Slot& slot = Slots[index];
        const Ref<Power>& power = powers[index];
        const bool has = power && power->Enabled();
        const bool shown = slot.Button && slot.Button->ActiveSelf();
        // For a power the hero has, a shown button filled to 0.4 gets the socket beneath it and a
        // picture at 0.45 alpha; at a fill of 1 the socket goes and the picture is opaque.
        const bool cooling = shown && CoolingDown(*slot.Button);
        Show(slot.Place, has);
        Show(slot.Socket, has && (!shown || cooling));
        Show(slot.SocketIcon, !shown);
        Show(slot.SocketKey, !shown);
        Show(slot.Press, !shown);
        if (slot.ButtonIcon) slot.ButtonIcon->Tint.A = cooling ? CoolingIconAlpha : 1;
    }
}

void PowerSlots::Explain(std::size_t index) const {
    if (index >= Slots.size() || index >= powers.size() || !powers[index]) return;
    if (Slots[index].Button && Slots[index].Button->ActiveSelf()) return;
    const std::string_view why = powers[index]->WhyNotNow();
    const auto feed = SceneInstance<InGameLogManager>::Get();
    if (!why.empty() && feed) feed->RegisterNewMessage(MessageType::Item, std::string(why));
}

}  // namespace game

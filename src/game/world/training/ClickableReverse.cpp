/*
 * Takes the pointer events that land on its panel and repeats them to the handlers found below the
 * same point. Presses and drags that it passes on are noted in two lists, so that a control still
 * gets its ending when the finger has moved elsewhere. OnPointerExit settles the presses,
 * OnDragEnd the drags, and OnDisable whatever is left of both.
 */
#include "game/world/training/ClickableReverse.h"

#include "engine/base/OrderedMap.h"
#include "game/world/training/TrainingBase.h"
#include "game/world/training/TrainingManager.h"

using namespace engine;

namespace game {

// For each node under the point, takes the closest node at or above it that has a handler, and
// collects the live handlers there.
std::vector<Ref<ui::PointerHandler>> ClickableReverse::HandlersAt(Vec2 point) const {
    std::vector<Ref<ui::PointerHandler>> handlers;
    for (const Ref<Node>& hit : ui::Interface::NodesAt(point)) {
        const auto nearest = hit->GetInParents<ui::PointerHandler>().As<Component>();
        // Leaving out the panel's own nodes keeps an event from coming back to this handler
        // without end.
        if (!nearest || nearest->GetNode()->IsWithin(GetNode())) continue;
        for (const auto& handler : nearest->GetNode()->GetAll<ui::PointerHandler>()) {
            // A label and the button round it can both be hit and lead to the same handler, which
            // must hear the event once.
            if (handler.As<Component>()->IsLive() && !Contains(handlers, handler)) handlers.push_back(handler);
        }
    }
    return handlers;
}

std::vector<ClickableReverse::Hold> ClickableReverse::Release(std::vector<Hold>& holds, int pointerId) {
    // Holds of pointers 1, 2, 1 become 2, 1, 1 when 1 is released: the tail is given back, in its
    // old order, and 2 stays.
    const auto tail =
        std::ranges::stable_partition(holds, [&](const Hold& hold) { return hold.Pointer.Id != pointerId; });
    std::vector<Hold> released(tail.begin(), tail.end());
    holds.erase(tail.begin(), tail.end());
    return released;
}

bool ClickableReverse::LetsKeysThrough() const {
    const auto manager = TrainingManager::Instance();
    return manager && manager->CurrentTraining().Is<TrainingInput>();
}

void ClickableReverse::OnPointerDown(const ui::Pointer& pointer) {
    for (const auto& handler : HandlersAt(pointer.Position)) {
        // A handler called earlier in this loop may have destroyed this one.
        if (!handler) continue;
        // Noted before the call, so that the hold is already in the list if the control's reaction
        // disables this panel.
        pressed.push_back({handler, pointer});
        handler->OnPointerDown(pointer);
    }
}

void ClickableReverse::OnPointerUp(const ui::Pointer& pointer) {
    for (const auto& handler : HandlersAt(pointer.Position)) {
        if (handler) handler->OnPointerUp(pointer);
    }
}

void ClickableReverse::OnPointerExit(const ui::Pointer& pointer) {
    // What was pressed through the panel hears of the lift here, even when the finger has left it by then.
    for (const Hold& hold : Release(pressed, pointer.Id)) {
        if (hold.Handler) hold.Handler->OnPointerUp(hold.Pointer);
    }
}

void ClickableReverse::OnClick(const ui::Pointer& pointer) {
    for (const auto& handler : HandlersAt(pointer.Position)) {
        if (handler) handler->OnClick(pointer);
    }
}

void ClickableReverse::OnDrag(const ui::Pointer& pointer) {
    for (const auto& handler : HandlersAt(pointer.Position)) {
        if (!handler) continue;
        // Drag events keep coming while the finger moves, but one hold for each pointer and
        // handler is enough for a single OnDragEnd.
        const bool known = std::ranges::any_of(
            dragged, [&](const Hold& hold) { return hold.Pointer.Id == pointer.Id && hold.Handler == handler; });
        if (!known) dragged.push_back({handler, pointer});
        handler->OnDrag(pointer);
    }
}

void ClickableReverse::OnDragEnd(const ui::Pointer& pointer) {
    for (const Hold& hold : Release(dragged, pointer.Id)) {
        if (hold.Handler) hold.Handler->OnDragEnd(pointer);
    }
}

void ClickableReverse::OnDisable() {
    // A finger still down on a control that it reached through the panel keeps it, as one pressed on the control
    // itself would: a player who holds the stick on through the end of a lesson runs on.
    std::vector<std::pair<int, Ref<Node>>> handedOver;
    // The list is emptied before anything is called, so a call that leads back here finds no holds
    // to end twice.
    for (const Hold& hold : std::exchange(pressed, {})) {
        if (!hold.Handler) continue;
        const Ref<Node> control = hold.Handler.As<Component>()->GetNode();
        const auto same = [&](const auto& given) { return given.first == hold.Pointer.Id && given.second == control; };
        // Several handlers on one node each have a hold, but the finger is handed to the node
        // once.
        if (std::ranges::any_of(handedOver, same)) continue;
        if (ui::Interface::HandOver(hold.Pointer.Id, GetNode(), control)) {
            handedOver.emplace_back(hold.Pointer.Id, control);
        } else {
            hold.Handler->OnPointerUp(hold.Pointer);
        }
    }
    for (const Hold& hold : std::exchange(dragged, {})) {
        if (!hold.Handler) continue;
        const Ref<Node> control = hold.Handler.As<Component>()->GetNode();
        const auto same = [&](const auto& given) { return given.first == hold.Pointer.Id && given.second == control; };
        // A control that was given the finger goes on being dragged, so its drag is not ended
        // here.
        if (!std::ranges::any_of(handedOver, same)) hold.Handler->OnDragEnd(hold.Pointer);
    }
}

}  // namespace game

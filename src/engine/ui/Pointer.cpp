#include "engine/ui/Pointer.h"

#include "engine/scene/Lifecycle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InterfaceState.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Overlay.h"

namespace engine::ui {
namespace {

using HeldPointer = InterfaceState::HeldPointer;

/// Pixels that a press on a list's item must travel before it scrolls the list.
constexpr float ScrollThreshold = 12;

void Send(Ref<Node> node, void (PointerHandler::*callback)(const Pointer&), const Pointer& pointer) {
    if (!node) return;
    for (const Ref<PointerHandler>& handler : node->GetAll<PointerHandler>()) {
        const Ref<Component> component = handler.As<Component>();
        // Checked just before each call, since an earlier handler's callback may have switched
        // this one off.
        if (component && component->IsLive()) Notify(*component, [&] { (*handler.*callback)(pointer); });
    }
}

void MoveOver(Ref<Node>& over, Ref<Node> node, const Pointer& pointer) {
    if (over == node) return;
    // `over` already holds the new node when the callbacks run, and the old node hears its exit
    // before the new one hears its entry. Either may be null.
    Send(std::exchange(over, node), &PointerHandler::OnPointerExit, pointer);
    Send(node, &PointerHandler::OnPointerEnter, pointer);
}

void HandOverToScrollList(Pointer& pointer) {
    // Measured from where the press began, so a slow drag adds up over several frames.
    if (!pointer.Pressed || Distance(pointer.Position, pointer.PressPosition) < ScrollThreshold) return;
    const Ref<ScrollList> list = pointer.Pressed->GetInParents<ScrollList>();
    if (!list || list->GetNode() == pointer.Pressed) return;
    for (const Ref<PointerHandler>& handler : pointer.Pressed->GetAll<PointerHandler>()) {
        // One handler that keeps its drags is enough to hold the finger on the item.
        if (handler->KeepsDrags()) return;
    }
    // The item is released now, without a click, because later drags and the lift go to the list.
    Send(pointer.Pressed, &PointerHandler::OnPointerUp, pointer);
    pointer.Pressed = list->GetNode();
}

void Press(const Touch& touch) {
    if (touch.FingerId == Devices::CursorFingerId && Overlay::WantsMouse()) return;
    const Ref<Node> node = Interface::HandlerAt(touch.Position);
    // Recorded even when no handler was hit, so that the finger can still be found by id and can
    // enter nodes as it moves. It is in the list before the callbacks run, which lets them hand it
    // over.
    HeldPointer& held = InterfaceState::Get().Pointers.emplace_back(
        HeldPointer{{touch.FingerId, touch.Position, {}, touch.Position, node}});
    MoveOver(held.Over, node, held.Data);
    Send(node, &PointerHandler::OnPointerDown, held.Data);
}

void Drag(HeldPointer& held) {
    held.Dragged = true;
    // Comes before OnDrag, so the motion that crosses the threshold already scrolls the list.
    HandOverToScrollList(held.Data);
    MoveOver(held.Over, Interface::HandlerAt(held.Data.Position), held.Data);
    Send(held.Data.Pressed, &PointerHandler::OnDrag, held.Data);
}

void Release(HeldPointer held, bool mayClick) {
    const Pointer& pointer = held.Data;
    // Decided before OnPointerUp, whose handler may hide or move the control and so change what
    // lies under the finger.
    const bool clicks = mayClick && Interface::HandlerAt(pointer.Position) == pointer.Pressed;
    Send(pointer.Pressed, &PointerHandler::OnPointerUp, pointer);
    if (clicks) Send(pointer.Pressed, &PointerHandler::OnClick, pointer);
    if (held.Dragged) Send(pointer.Pressed, &PointerHandler::OnDragEnd, pointer);
    MoveOver(held.Over, nullptr, pointer);
}

void FollowHeldPointers() {
    auto& pointers = InterfaceState::Get().Pointers;
    for (std::size_t i = 0; i < pointers.size();) {
        const auto& touches = Devices::Touches();
        const auto found = std::ranges::find(touches, pointers[i].Data.Id, &Touch::FingerId);
        // A stand-in finger that lifted after the last dispatch is gone already.
        const bool gone = found == touches.end() || found->Phase == TouchPhase::Began;
        // A touch that begins under an id still held is a new press: the old pointer is canceled
        // where it was, and DispatchInput presses the new one afterwards.
        const Touch touch = gone ? Touch{.Position = pointers[i].Data.Position, .Phase = TouchPhase::Canceled} : *found;
        pointers[i].Data.Position = touch.Position;
        pointers[i].Data.Delta = touch.Delta;
        // Motion that arrives together with the lift is delivered before the release.
        if (touch.Delta != Vec2(0)) Drag(pointers[i]);
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
            // Copied and erased first, so callbacks of the release no longer find this finger. The
            // index stays, as the next pointer has moved into its place.
            const HeldPointer lifted = pointers[i];
            pointers.erase(pointers.begin() + std::ptrdiff_t(i));
            Release(lifted, touch.Phase == TouchPhase::Ended);
        } else {
            ++i;
        }
    }
}

void FollowCursor() {
    // A pressed cursor is itself a touch, so nothing counts as hovered while it is down.
    const bool isFree = Devices::Cursor() != CursorMode::Locked && Devices::Touches().empty() && !Overlay::WantsMouse();
    const Ref<Node> hovered = isFree ? Interface::HandlerAt(Devices::PointerPosition()) : nullptr;
    InterfaceState::Get().Hovered = hovered;
    if (!hovered || Devices::WheelDelta() == 0) return;
    if (const Ref<ScrollList> list = hovered->GetInParents<ScrollList>()) list->ScrollByWheel(Devices::WheelDelta());
}

}  // namespace

const Pointer* Interface::FindPointer(int id) {
    for (const HeldPointer& held : InterfaceState::Get().Pointers) {
        if (held.Data.Id == id) return &held.Data;
    }
    return nullptr;
}

bool Interface::HandOver(int id, Ref<Node> from, Ref<Node> to) {
    for (HeldPointer& held : InterfaceState::Get().Pointers) {
        // `from` must still hold the press, so a control cannot pass on a finger it has lost. A
        // null `from` would match pointers that pressed nothing, so it is refused. No callbacks
        // are sent.
        if (held.Data.Id != id || held.Data.Pressed != from || !from) continue;
        held.Data.Pressed = to;
        return true;
    }
    return false;
}

void Interface::DispatchInput() {
    for (const Ref<Canvas>& canvas : InterfaceState::Get().Canvases) canvas->GetNode()->Get<Rect>()->Refresh();
    // Runs before the presses below, so a cursor finger that it cancels to capture the mouse has
    // pressed nothing yet.
    StandIn::UpdateAll();
    // Lifts come before presses, so that a control which a lift brings back can be pressed in the same frame.
    FollowHeldPointers();
    // Loops over a copy, because callbacks may change the touches meanwhile.
    for (const Touch& touch : std::vector(Devices::Touches())) {
        if (touch.Phase == TouchPhase::Began) Press(touch);
    }
    FollowCursor();
}

}  // namespace engine::ui

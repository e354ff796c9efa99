#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Node.h"

namespace engine::ui {

/// A finger or the mouse. Positions are pixels from the bottom left.
struct Pointer {
    int Id = 0;  ///< The finger's id in `Devices::Touches`.
    Vec2 Position{};
    Vec2 Delta{};  ///< Since the frame before.
    Vec2 PressPosition{};
    Ref<Node> Pressed;
};

/// Implemented by components that answer to pointers. A press goes to the enabled handlers on the nearest node, at or
/// above the graphic that was hit, that has any; that node keeps the pointer until it lifts. A `ScrollList` further up
/// takes it over once it is dragged, unless a handler says `KeepsDrags`.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const Pointer&) {}
    virtual void OnPointerUp(const Pointer&) {}
    /// After the up, when that happens over the pressed node.
    virtual void OnClick(const Pointer&) {}
    /// In every frame in which a held pointer has moved.
    virtual void OnDrag(const Pointer&) {}
    virtual void OnDragEnd(const Pointer&) {}
    virtual void OnPointerEnter(const Pointer&) {}
    virtual void OnPointerExit(const Pointer&) {}
    virtual bool KeepsDrags() const { return false; }
    /// For a panel that passes pointers on to what it covers: bound keys then still press the controls under it.
    virtual bool LetsKeysThrough() const { return false; }
};

/// Turns pointer callbacks into events, for wiring a scene without a class of its own.
class EventRelay final : public Component, public PointerHandler {
public:
    Event<const Pointer&> Down;
    Event<const Pointer&> Up;
    Event<const Pointer&> Clicked;
    Event<const Pointer&> Dragged;
    Event<const Pointer&> DragEnded;
    Event<const Pointer&> Exited;

    void OnPointerDown(const Pointer& pointer) override { Down.Raise(pointer); }
    void OnPointerUp(const Pointer& pointer) override { Up.Raise(pointer); }
    void OnClick(const Pointer& pointer) override { Clicked.Raise(pointer); }
    void OnDrag(const Pointer& pointer) override { Dragged.Raise(pointer); }
    void OnDragEnd(const Pointer& pointer) override { DragEnded.Raise(pointer); }
    void OnPointerExit(const Pointer& pointer) override { Exited.Raise(pointer); }
};

/// Who looks for a control. Keys see past the panels that let them through.
enum class Seeker { Finger, Key };

class Interface {
public:
    /// The nodes whose graphics take pointers at a screen point, topmost first.
    static std::vector<Ref<Node>> NodesAt(Vec2 point, Seeker seeker = Seeker::Finger);
    /// The node whose handlers a press at this point would reach.
    static Ref<Node> HandlerAt(Vec2 point, Seeker seeker = Seeker::Finger);
    /// A point where a press reaches the control: its middle or, for a pad with buttons on it, somewhere else.
    static std::optional<Vec2> ReachablePoint(Ref<Node> control);
    /// A pointer that is down now, by id; null once it has lifted.
    static const Pointer* FindPointer(int id);
    /// Gives a held pointer that `from` keeps to `to`, which hears of it from then on as if it had been pressed there.
    /// False when the pointer has lifted or another node keeps it.
    static bool HandOver(int id, Ref<Node> from, Ref<Node> to);

    // For the `Engine`
    /// Lets bound keys press their controls, then sends this frame's pointer events.
    static void DispatchInput();
    static void UpdateLayout();
    static void Draw();
};

}  // namespace engine::ui

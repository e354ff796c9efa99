#include "engine/ui/KeyBinding.h"

#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Time.h"
#include "engine/ui/InterfaceState.h"
#include "engine/ui/Overlay.h"

namespace engine::ui {
namespace {

/// Real seconds of rest after which the look finger lifts.
constexpr float LookRestTime = 0.5f;
constexpr float PinchStartSpread = 100;  ///< Pixels from the middle to each finger.
constexpr float PinchMinSpread = 20;
constexpr float PinchPixelsPerFrame = 12;
/// The most that is kept for later frames, so that a spun wheel does not go on zooming.
constexpr float PinchBacklog = 8 * PinchPixelsPerFrame;

constexpr std::array MouseButtons{Key::MouseLeft, Key::MouseRight, Key::MouseMiddle};

struct Bindings {
    std::vector<Ref<StandIn>> Live;
    /// From a press of the mouse off the controls until its last button is up: meanwhile its buttons work like keys.
    bool MouseIsHeld = false;
    Ref<StandIn> LookPad;  ///< The one that has the mouse captured.
    Vec2 LookPoint{};
    bool MouseIsTaken = false;  ///< By a key's finger that it drags.
};

Bindings& State() { return ProcessState<Bindings>(); }

/// Asked of every binding twice a frame, so by its exact class rather than a cast.
bool IsLook(const Ref<StandIn>& binding) { return binding && binding->IsExactly<MouseLookBinding>(); }

bool IsMouseButton(Key key) { return key >= Key::MouseLeft; }

bool AnyKey(const std::vector<Key>& keys, bool (*test)(Key)) {
    // Otherwise the buttons belong to the cursor, which is a finger of its own.
    return std::ranges::any_of(keys,
                               [&](Key key) { return test(key) && (!IsMouseButton(key) || State().MouseIsHeld); });
}

bool IsCoveredAt(Ref<Node> control, Vec2 point) {
    if (!PointerGetsThrough(control, point)) return true;
    const std::vector<Ref<Node>> nodes = Interface::NodesAt(point, Seeker::Key);
    return !nodes.empty() && !nodes.front()->IsWithin(control) && DrawsBefore(control, nodes.front());
}

bool IsLookPad(const Bindings& state, Ref<Node> node) {
    return std::ranges::any_of(
        state.Live, [&](const Ref<StandIn>& binding) { return IsLook(binding) && node->IsWithin(binding->GetNode()); });
}

/// Whether the node lies on a control that the left button presses and the mouse then drags, as a fire button that
/// aims: pressed with the cursor, its finger would follow the cursor's pixels rather than the mouse's counts, and so
/// turn the view further than the same drag anywhere else.
bool IsDraggedByTheMouse(const Bindings& state, Ref<Node> node) {
    return std::ranges::any_of(state.Live, [&](const Ref<StandIn>& binding) {
        const Ref<KeyBinding> keys = binding.As<KeyBinding>();
        return keys && keys->MouseDrags && std::ranges::count(keys->Keys, Key::MouseLeft) > 0 &&
               node->IsWithin(binding->GetNode());
    });
}

/// Whether a binding would answer the mouse: a reachable look pad, or a control bound to a button just pressed.
bool MouseHasUse(const Bindings& state) {
    return std::ranges::any_of(state.Live, [](const Ref<StandIn>& binding) {
        const Ref<KeyBinding> keys = binding.As<KeyBinding>();
        const bool wanted = IsLook(binding) || (keys && std::ranges::any_of(keys->Keys, [](Key key) {
                                                    return IsMouseButton(key) && Devices::WentDown(key);
                                                }));
        return wanted && Interface::ReachablePoint(binding->GetNode());
    });
}

/// A press of the left button that lands on a control goes to the control, as a finger would; one that lands elsewhere,
/// or on a control that it presses through its binding and drags, holds the mouse for the bindings, so that its
/// buttons press what they are bound to and its motion looks around. The
/// other buttons make no finger, so they hold the mouse wherever they land: a look that starts over the stick or a
/// button turns the view like any other. A cover that lets keys through to the controls under it lets the mouse's
/// buttons through as well.
void FollowMousePress(Bindings& state) {
    if (!Devices::HasFocus()) {
        state.MouseIsHeld = false;
    } else if (state.MouseIsHeld) {
        state.MouseIsHeld = std::ranges::any_of(MouseButtons, Devices::IsHeld);
    } else if (std::ranges::any_of(MouseButtons, Devices::WentDown) &&
               !Interface::FindPointer(Devices::CursorFingerId)) {
        const Ref<Node> target =
            Devices::IsHeld(Key::MouseLeft) ? Interface::HandlerAt(Devices::CursorPosition(), Seeker::Key) : nullptr;
        const bool onControl = target && !IsLookPad(state, target) && !IsDraggedByTheMouse(state, target);
        if (onControl || Overlay::WantsMouse() || !MouseHasUse(state)) return;
        state.MouseIsHeld = true;
        // The cursor's finger, begun in this frame, gives way before it presses anything.
        DeviceFeed::LiftStandIn(Devices::CursorFingerId, TouchPhase::Canceled);
    }
}

void ChooseLookPad(Bindings& state) {
    const Ref<StandIn> previous = std::exchange(state.LookPad, nullptr);
    if (!state.MouseIsHeld) return;
    // The pad's handler may be switched off for a while, as during firing: only hiding or covering it frees the mouse.
    if (previous && previous->IsLive() && !IsCoveredAt(previous->GetNode(), state.LookPoint)) {
        state.LookPad = previous;
        return;
    }
    for (const Ref<StandIn>& binding : state.Live) {
        const auto point = IsLook(binding) ? Interface::ReachablePoint(binding->GetNode()) : std::nullopt;
        if (!point) continue;
        state.LookPad = binding;
        state.LookPoint = *point;
    }
}

Vec2 LookMotion() {
    const Ref<MouseLookBinding> pad = State().LookPad.As<MouseLookBinding>();
    return pad ? Devices::MouseDelta() * pad->Sensitivity : Vec2(0);
}

}  // namespace

void StandIn::OnEnable() { State().Live.emplace_back(this); }

void StandIn::OnDisable() {
    Lift(TouchPhase::Canceled);
    RemoveFirst(State().Live, this);
}

void StandIn::UpdateAll() {
    Bindings& state = State();
    FollowMousePress(state);
    ChooseLookPad(state);
    DeviceFeed::CaptureMouse(bool(state.LookPad));
    state.MouseIsTaken = false;
    // Look pads go last: they give way to a key whose finger the mouse drags.
    for (const bool lookPads : {false, true}) {
        for (const Ref<StandIn>& binding : state.Live) {
            if (IsLook(binding) != lookPads) continue;
            Notify(*binding, [&] {
                if (binding->finger && binding->IsHidden()) binding->Lift(TouchPhase::Canceled);
                binding->Update();
            });
        }
    }
}

bool StandIn::Press() {
    const std::optional<Vec2> point = Interface::ReachablePoint(GetNode());
    if (point) finger = Finger{DeviceFeed::PressStandIn(*point), *point, *point};
    return point.has_value();
}

void StandIn::MoveTo(Vec2 position) { DeviceFeed::MoveStandIn(finger->Id, finger->Position = position); }

void StandIn::Lift(TouchPhase phase) {
    if (finger) DeviceFeed::LiftStandIn(finger->Id, phase);
    finger.reset();
}

bool StandIn::IsHidden() const { return IsCoveredAt(GetNode(), finger->PressedAt); }

void KeyBinding::Update() {
    if (!finger) {
        if (AnyKey(Keys, TakesHeldKey ? Devices::IsHeld : Devices::WentDown) && Press())
            stepAtPress = Time::OfLastStep();
    } else if (!AnyKey(Keys, Devices::IsHeld) && (Time::OfLastStep() > stepAtPress || Time::Scale() == 0)) {
        Lift(TouchPhase::Ended);
        State().MouseIsTaken |= MouseDrags;
    } else if (MouseDrags && !State().MouseIsTaken) {
        MoveTo(finger->Position + LookMotion());
    }
    State().MouseIsTaken |= finger && MouseDrags;
}

bool StickBinding::KeysSteer() {
    return std::ranges::any_of(State().Live, [](const Ref<StandIn>& binding) {
        if (!binding || !binding->IsExactly<StickBinding>()) return false;
        const auto& stick = static_cast<const StickBinding&>(*binding);
        return stick.finger && !stick.IsHidden();
    });
}

void StickBinding::Update() {
    const auto held = [](const std::vector<Key>& keys) { return float(AnyKey(keys, Devices::IsHeld)); };
    const Vec2 direction = Normalized(Vec2(held(Right) - held(Left), held(Up) - held(Down)));
    if (direction == Vec2(0)) {
        Lift(TouchPhase::Ended);
        drawn = {};
    } else if (!finger) {
        Press();
    } else {
        const Vec2 left = direction - drawn;
        const float most = RampTime > 0 ? Time::Delta() / RampTime : 2;
        drawn += Length(left) > most ? Normalized(left) * most : left;
        MoveTo(finger->PressedAt + drawn * Reach * GetNode()->GetInParents<Canvas>()->ScaleFactor());
    }
}

void MouseLookBinding::Update() {
    if (State().LookPad != this || State().MouseIsTaken) {
        unsentMotion = {};
        return Lift(TouchPhase::Ended);
    }
    if (LookMotion() != Vec2(0)) lastMotionAt = Time::RealNow();
    unsentMotion += LookMotion();
    if (!finger) {
        if (unsentMotion != Vec2(0) && !Press()) unsentMotion = {};
    } else if (Time::RealNow() - lastMotionAt > LookRestTime) {
        Lift(TouchPhase::Ended);
    } else {
        MoveTo(finger->Position + std::exchange(unsentMotion, {}));
    }
}

void PinchBinding::Update() {
    unsentPixels = Clamp(unsentPixels + Devices::WheelDelta() * PixelsPerNotch / 2, -PinchBacklog, PinchBacklog);
    if (unsentPixels == 0) return Lift(TouchPhase::Canceled);
    if (!finger) {
        const Vec2 middle = GetNode()->Get<Rect>()->ScreenRect().Center();
        if (!Devices::Touches().empty() || IsCoveredAt(GetNode(), middle)) {
            // Its own fingers need a frame to go; anything else drops the turn of the wheel.
            if (spread == 0) unsentPixels = 0;
            spread = 0;
            return;
        }
        spread = PinchStartSpread;
        finger = Finger{DeviceFeed::PressStandIn(middle - Vec2(spread, 0)), middle};
        secondFinger = DeviceFeed::PressStandIn(middle + Vec2(spread, 0));
        return;
    }
    const float step = Clamp(unsentPixels, -PinchPixelsPerFrame, PinchPixelsPerFrame);
    if (spread + step < PinchMinSpread) return Lift(TouchPhase::Canceled);
    unsentPixels -= step;
    spread += step;
    // The later finger rests, as a pad on the same node follows that one and would pan.
    MoveTo(finger->PressedAt + Vec2(PinchStartSpread - 2 * spread, 0));
}

void PinchBinding::Lift(TouchPhase phase) {
    if (finger) DeviceFeed::LiftStandIn(secondFinger, phase);
    StandIn::Lift(phase);
}

}  // namespace engine::ui

#include "engine/platform/Devices.h"

#include <bitset>
#include <deque>

#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

// Measured from one landing to the next, not from the lift.
constexpr float DoubleTapTime = 0.3f;
constexpr float DoubleTapDistance = 40;

struct KeyReport {
    Key Which;
    bool Down;
};

struct FingerReport {
    int Id;
    TouchPhase Phase;
    Vec2 Position{};
};

struct Motion {
    Vec2 Mouse{};
    float Wheel = 0;
    std::string Text;
};

struct DeviceState {
    std::deque<KeyReport> KeyReports;
    std::deque<FingerReport> FingerReports;
    Motion Reported;
    // Kept apart from `Reported`, which is emptied each frame, so that the cursor stays put when
    // nothing moves it.
    Vec2 ReportedCursor{};

    KeySet Held;
    // The keys that flipped in this frame. Together with `Held` it tells a press from a release.
    KeySet Changed;
    std::vector<Touch> Touches;
    Motion Current;
    Vec2 Cursor{};
    Vec3 Acceleration{};
    // The count starts at 0 so that an early first tap near the origin, which passes for a repeat,
    // still counts as 0 + 1 = 1.
    Touch LastTap{.TapCount = 0};
    float LastTapTime = 0;
    CursorMode Mode = CursorMode::Free;
    bool CursorVisible = true;
    bool Captured = false;
    bool Focused = true;
};

DeviceState& State() { return ProcessState<DeviceState>(); }

std::size_t Bit(Key key) { return static_cast<std::size_t>(key); }
bool HasLifted(const Touch& touch) { return touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled; }

// The pointer goes into a vector, so it holds only until a touch is added or erased.
Touch* FindTouch(int id) {
    auto& touches = State().Touches;
    const auto found = std::ranges::find(touches, id, &Touch::FingerId);
    return found != touches.end() ? &*found : nullptr;
}

// Does not look for a finger with the same id; callers do. Each landing is compared with the one
// just before it, whichever finger made it, so three quick taps on one spot count 1, 2, 3.
void BeginTouch(int id, Vec2 position) {
    DeviceState& state = State();
    const bool again = Time::RealNow() - state.LastTapTime < DoubleTapTime &&
                       Distance(position, state.LastTap.Position) < DoubleTapDistance;
    state.LastTap = {id, position, {}, Time::RealDelta(), again ? state.LastTap.TapCount + 1 : 1};
    state.LastTapTime = Time::RealNow();
    state.Touches.push_back(state.LastTap);
}

void MoveTouch(Touch& touch, Vec2 position) {
    if (position == touch.Position || HasLifted(touch)) return;
    // Several moves in one frame add up here, and a finger that has just landed keeps its `Began`
    // phase.
    touch.Delta += position - touch.Position;
    touch.Position = position;
    if (touch.Phase == TouchPhase::Stationary) touch.Phase = TouchPhase::Moved;
}

/// A second change of the same key waits for the next frame, and with it all later reports.
void ApplyKeyReports(DeviceState& state) {
    state.Changed.reset();
    for (; !state.KeyReports.empty(); state.KeyReports.pop_front()) {
        const auto [key, down] = state.KeyReports.front();
        // A report that changes nothing, such as a repeated press, is dropped and does not hold up
        // the queue.
        if (state.Held[Bit(key)] == down) continue;
        // Returns without popping, so the report comes first in the next frame. Down, up, down
        // reported together thus takes three frames.
        if (state.Changed[Bit(key)]) return;
        state.Held[Bit(key)] = down;
        state.Changed[Bit(key)] = true;
    }
}

/// Likewise, nothing more happens to a finger in the frame in which it lands or lifts.
void ApplyFingerReports(DeviceState& state) {
    for (; !state.FingerReports.empty(); state.FingerReports.pop_front()) {
        const FingerReport& report = state.FingerReports.front();
        Touch* touch = FindTouch(report.Id);
        // The report stays queued. By the next frame `BeginFrame` has made a landed finger
        // stationary or erased a lifted one, so the queue moves on.
        if (touch && (touch->Phase == TouchPhase::Began || HasLifted(*touch))) return;
        if (!touch) {
            // Moves and lifts of an unknown finger are dropped, as happens to those that follow a
            // cancelled touch.
            if (report.Phase == TouchPhase::Began) BeginTouch(report.Id, report.Position);
        } else if (report.Phase == TouchPhase::Moved) {
            MoveTouch(*touch, report.Position);
        } else if (report.Phase != TouchPhase::Began) {
            touch->Phase = report.Phase;
        }
    }
}

// Needs this frame's keys and cursor, so it runs last. A touch that was already cancelled keeps
// that phase.
void UpdateCursorFinger(DeviceState& state) {
    if (Touch* touch = FindTouch(Devices::CursorFingerId)) {
        MoveTouch(*touch, state.Cursor);
        if (!Devices::IsHeld(Key::MouseLeft) && !HasLifted(*touch)) touch->Phase = TouchPhase::Ended;
    } else if (Devices::WentDown(Key::MouseLeft) && Devices::Cursor() != CursorMode::Locked) {
        BeginTouch(Devices::CursorFingerId, state.Cursor);
    }
}

}  // namespace

std::string KeyLabel(Key key) {
    constexpr std::array Named{"Space", "Enter", "Esc",   "Tab", "Back", "Shift", "Ctrl",  "Alt", "Up",
                               "Down",  "Left",  "Right", "[",   "]",    "Num 0", "Num .", "F1",  "F2",
                               "F3",    "F4",    "-",     "+",   "LMB",  "RMB",   "MMB"};
    // Catches a missing label but not a wrong order: the labels must follow the order of `Key`
    // from `Space` on.
    static_assert(Named.size() == std::size_t(Key::Count) - std::size_t(Key::Space));
    if (key <= Key::Z) return {static_cast<char>('A' + Bit(key))};
    // `Digit7` is 33 and `Digit0` is 26, which gives '0' + 7.
    if (key <= Key::Digit9) return {static_cast<char>('0' + Bit(key) - Bit(Key::Digit0))};
    return Named.at(Bit(key) - Bit(Key::Space));
}

const std::vector<Touch>& Devices::Touches() { return State().Touches; }
Vec3 Devices::Acceleration() { return State().Acceleration; }
bool Devices::IsHeld(Key key) { return State().Held[Bit(key)]; }
bool Devices::WentDown(Key key) { return State().Changed[Bit(key)] && IsHeld(key); }
bool Devices::WentUp(Key key) { return State().Changed[Bit(key)] && !IsHeld(key); }
Vec2 Devices::PointerPosition() { return Touches().empty() ? State().Cursor : Touches().front().Position; }
Vec2 Devices::CursorPosition() { return State().Cursor; }
Vec2 Devices::MouseDelta() { return State().Current.Mouse; }
float Devices::WheelDelta() { return State().Current.Wheel; }
const std::string& Devices::TypedText() { return State().Current.Text; }
bool Devices::HasFocus() { return State().Focused; }

CursorMode Devices::Cursor() {
    // Lost focus outranks capture, and capture outranks the set mode. `Mode` itself is untouched,
    // so it applies again afterwards.
    return !HasFocus() ? CursorMode::Free : State().Captured ? CursorMode::Locked : State().Mode;
}

void Devices::SetCursor(CursorMode mode) { State().Mode = mode; }
bool Devices::CursorVisible() { return State().CursorVisible; }
void Devices::SetCursorVisible(bool visible) { State().CursorVisible = visible; }

void DeviceFeed::SetKey(Key key, bool down) { State().KeyReports.push_back({key, down}); }
void DeviceFeed::MoveCursorTo(Vec2 position) { State().ReportedCursor = position; }
void DeviceFeed::MoveMouseBy(Vec2 counts) { State().Reported.Mouse += counts; }
void DeviceFeed::TurnWheel(float notches) { State().Reported.Wheel += notches; }
void DeviceFeed::TypeText(std::string_view text) { State().Reported.Text += text; }
void DeviceFeed::FingerDown(int id, Vec2 position) {
    State().FingerReports.push_back({id, TouchPhase::Began, position});
}
void DeviceFeed::FingerMove(int id, Vec2 position) {
    State().FingerReports.push_back({id, TouchPhase::Moved, position});
}
void DeviceFeed::FingerUp(int id) { State().FingerReports.push_back({id, TouchPhase::Ended}); }
void DeviceFeed::SetAcceleration(Vec3 value) { State().Acceleration = value; }

void DeviceFeed::SetFocus(bool focused) {
    DeviceState& state = State();
    state.Focused = focused;
    if (focused) return;
    // Waiting reports go first, since a queued press would be applied ahead of its release and
    // delay it by a frame.
    state.KeyReports.clear();
    state.FingerReports.clear();
    // Releases go through the queue so that `WentUp` shows them; those for keys not held are
    // dropped there.
    for (std::size_t key = 0; key < state.Held.size(); ++key) SetKey(static_cast<Key>(key), false);
    for (const Touch& touch : state.Touches) {
        if (touch.FingerId <= Devices::CursorFingerId)
            state.FingerReports.push_back({touch.FingerId, TouchPhase::Canceled});
    }
}

void DeviceFeed::BeginFrame() {
    DeviceState& state = State();
    // Lifted fingers stay listed until here, so the frame in which they lift can still see them.
    std::erase_if(state.Touches, HasLifted);
    for (Touch& touch : state.Touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
        touch.DeltaTime = Time::RealDelta();
    }
    state.Current = std::exchange(state.Reported, {});
    state.Cursor = state.ReportedCursor;
    ApplyKeyReports(state);
    ApplyFingerReports(state);
    UpdateCursorFinger(state);
}

int DeviceFeed::PressStandIn(Vec2 position) {
    int id = Devices::CursorFingerId + 1;
    while (FindTouch(id)) ++id;
    BeginTouch(id, position);
    return id;
}

void DeviceFeed::MoveStandIn(int id, Vec2 position) {
    if (Touch* touch = FindTouch(id)) MoveTouch(*touch, position);
}

void DeviceFeed::LiftStandIn(int id, TouchPhase phase) {
    if (Touch* touch = FindTouch(id)) touch->Phase = phase;
}

void DeviceFeed::CaptureMouse(bool captured) { State().Captured = captured; }

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// Keys by their place on the keyboard, and the mouse's buttons.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Shift, Control, Alt, Up, Down, Left, Right,
    LeftBracket, RightBracket, Keypad0, KeypadPeriod, F1, F2, F3, F4,
    Minus, Plus,  // The plus is the key beside the minus, or the keypad's.
    MouseLeft, MouseRight, MouseMiddle,
    Count
};
// clang-format on

/// A short label for a key cap, such as "E", "Shift" or "LMB".
std::string KeyLabel(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger in this frame. Positions are pixels from the bottom left and may lie off the screen.
struct Touch {
    int FingerId = 0;
    Vec2 Position{};
    Vec2 Delta{};
    float DeltaTime = 0;
    int TapCount = 1;
    TouchPhase Phase = TouchPhase::Began;
};

enum class CursorMode { Free, Confined, Locked };

/// The state of the input devices in this frame.
class Devices {
public:
    /// Real and stand-in fingers, oldest first. The free cursor is one while its left button is down.
    static const std::vector<Touch>& Touches();
    static constexpr int CursorFingerId = 100;
    /// The tilt sensor; zero on a desktop.
    static Vec3 Acceleration();

    static bool IsHeld(Key key);
    /// These two are true in exactly one frame.
    static bool WentDown(Key key);
    static bool WentUp(Key key);
    /// The first finger, or else the cursor.
    static Vec2 PointerPosition();
    static Vec2 CursorPosition();
    /// Counts of motion in this frame, y up, also while the cursor is locked.
    static Vec2 MouseDelta();
    /// Notches in this frame, positive away from the user.
    static float WheelDelta();

    /// What was typed in this frame.
    static const std::string& TypedText();
    static bool HasFocus();

    /// Locked while the mouse is captured, and free without focus, whatever was set.
    static CursorMode Cursor();
    static void SetCursor(CursorMode mode);
    static bool CursorVisible();
    static void SetCursorVisible(bool visible);
};

/// What the window, or a test in its place, reports. It shows in `Devices` from the next frame on; a press and its
/// release never fall into the same frame.
class DeviceFeed {
public:
    static void SetKey(Key key, bool down);
    static void MoveCursorTo(Vec2 position);
    static void MoveMouseBy(Vec2 counts);
    static void TurnWheel(float notches);
    static void TypeText(std::string_view text);
    static void FingerDown(int id, Vec2 position);
    static void FingerMove(int id, Vec2 position);
    static void FingerUp(int id);
    static void SetAcceleration(Vec3 value);
    /// Losing focus releases every key and finger and frees the cursor.
    static void SetFocus(bool focused);

    /// For the `Engine`: makes what was reported this frame's state.
    static void BeginFrame();

    // For the interface's stand-in fingers. These show at once, in the running frame.
    static int PressStandIn(Vec2 position);
    static void MoveStandIn(int id, Vec2 position);
    static void LiftStandIn(int id, TouchPhase phase);
    static void CaptureMouse(bool captured);
};

}  // namespace engine

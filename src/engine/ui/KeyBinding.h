#pragma once

#include <optional>
#include <vector>

#include "engine/platform/Devices.h"
#include "engine/scene/Component.h"

/// Play knows only fingers. On a desktop these components put stand-in fingers on their own nodes' controls. A control
/// takes none while it is hidden, or covered by something else that takes pointers.
namespace engine::ui {

/// What the bindings share: one stand-in finger, which lifts when its control goes or is covered.
class StandIn : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// For the interface: decides whether the mouse is captured, and lets every live binding move its fingers.
    static void UpdateAll();

protected:
    struct Finger {
        int Id = 0;
        Vec2 PressedAt{};
        Vec2 Position{};
    };

    virtual void Update() = 0;
    /// Tells whether the control could be reached.
    bool Press();
    void MoveTo(Vec2 position);
    virtual void Lift(TouchPhase phase);
    bool IsHidden() const;

    std::optional<Finger> finger;
};

/// Holds a finger on the control while one of the keys is down, and for at least one physics step.
/// Only a fresh press counts, unless `TakesHeldKey`.
class KeyBinding final : public StandIn {
public:
    std::vector<Key> Keys;
    bool TakesHeldKey = false;  ///< For pedals: a key that was already down presses the control when it appears.
    bool MouseDrags = false;    ///< While this finger is down, the captured mouse drags it and lets go of the look pad.

    explicit KeyBinding(std::vector<Key> keys = {}) : Keys(std::move(keys)) {}

private:
    void Update() override;

    float stepAtPress = 0;
};

/// Presses a stick in its middle and drags it the way that the held keys point.
class StickBinding final : public StandIn {
public:
    std::vector<Key> Up{Key::W, Key::Up};
    std::vector<Key> Down{Key::S, Key::Down};
    std::vector<Key> Left{Key::A, Key::Left};
    std::vector<Key> Right{Key::D, Key::Right};
    float Reach = 100;  ///< Canvas units of a full drag.
    /// Seconds that a key takes to drag it from the middle to the full reach, as a thumb would: a tap then steers a
    /// little. None jumps straight there.
    float RampTime = 0;

    /// Whether keys hold a stick down now, rather than a finger or nothing.
    static bool KeysSteer();

private:
    void Update() override;

    Vec2 drawn{};  ///< How far it is dragged, in shares of the reach.
};

/// The cursor is free, and is itself a finger on whatever it presses. A press of the mouse that lands off the controls
/// captures it until its buttons are up, and meanwhile its motion drags a finger on this pad, if the pad can be
/// pressed.
class MouseLookBinding final : public StandIn {
public:
    float Sensitivity = 1;  ///< Screen pixels of drag for each count of mouse motion.

private:
    void Update() override;

    Vec2 unsentMotion{};
    float lastMotionAt = 0;
};

/// Turns the mouse wheel into two fingers that spread or close on its node.
class PinchBinding final : public StandIn {
public:
    float PixelsPerNotch = 60;

private:
    void Update() override;
    void Lift(TouchPhase phase) override;

    int secondFinger = 0;
    float unsentPixels = 0;
    float spread = 0;
};

}  // namespace engine::ui

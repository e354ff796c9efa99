#pragma once

#include <vector>

#include "engine/platform/Devices.h"
#include "engine/scene/Component.h"

/// Play knows only fingers. On a desktop these components put stand-in fingers on their own nodes' controls. A control
/// takes none while it is hidden, or covered by something else that takes pointers.
namespace engine::ui {

/// Holds a finger on the control while one of the keys is down, and for at least one physics step.
/// Only a fresh press counts, unless `TakesHeldKey`.
class KeyBinding final : public Component {
public:
    std::vector<Key> Keys;
    bool TakesHeldKey = false;  ///< For pedals: a key that was already down presses the control when it appears.
    bool MouseDrags = false;    ///< While this finger is down, the captured mouse drags it and lets go of the look pad.

    explicit KeyBinding(std::vector<Key> keys = {}) : Keys(std::move(keys)) {}

    void OnEnable() override;
    void OnDisable() override;
};

/// Presses a stick in its middle and drags it the way that the held keys point.
class StickBinding final : public Component {
public:
    std::vector<Key> Up{Key::W, Key::Up};
    std::vector<Key> Down{Key::S, Key::Down};
    std::vector<Key> Left{Key::A, Key::Left};
    std::vector<Key> Right{Key::D, Key::Right};
    float Reach = 100;  ///< Canvas units of a full drag.

    void OnEnable() override;
    void OnDisable() override;
};

/// While its pad can be pressed the mouse is captured and drags a finger on it. Otherwise, and while Alt is held, the
/// cursor is free and is itself a finger.
class MouseLookBinding final : public Component {
public:
    float Sensitivity = 1;  ///< Screen pixels of drag for each count of mouse motion.

    void OnEnable() override;
    void OnDisable() override;
};

/// Turns the mouse wheel into two fingers that spread or close on its node.
class PinchBinding final : public Component {
public:
    float PixelsPerNotch = 60;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui

#pragma once

#include <optional>
#include <vector>

#include "engine/platform/Devices.h"

namespace game {

enum class TouchStatus { Invalid, Start, Stationary, Moving, End };

/// A slot that follows one finger id. Points are pixels from the screen's bottom left.
class SimTouch {
public:
    static constexpr float MoveThreshold = 0.5f;  ///< Pixels.

    int FingerId;
    engine::Vec2 Position{};
    engine::Vec2 StartPosition{};
    engine::Vec2 DeltaPosition{};  ///< From where it last counted as moving.
    TouchStatus Status = TouchStatus::Invalid;
    int TapCount = 0;
    float DeltaTime = 0;
    float PressTime = 0;  ///< Seconds that it has been held.

    explicit SimTouch(int fingerId) : FingerId(fingerId) {}

    static std::optional<engine::Touch> GetTouchByID(int fingerId);
    bool IsLive() const { return Status != TouchStatus::Invalid; }
    void ScanInput();

private:
    engine::Vec2 lastPosition{};
};

/// Touch slots, of which slot i follows finger i.
class TouchProcessor {
public:
    explicit TouchProcessor(int slotCount);

    const std::vector<SimTouch>& GetTouches() const { return touches; }
    const SimTouch& GetTouch(int index) const { return touches.at(index); }
    int GetTouchCount() const { return static_cast<int>(touches.size()); }
    /// Controls look at the slots below this number only, so a second finger left alone starts nothing.
    int GetActiveTouchCount() const;
    void ScanInput();

private:
    std::vector<SimTouch> touches;
};

}  // namespace game

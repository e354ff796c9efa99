/*
 * Turns the platform's touch list into per-finger slots that keep their state from frame to frame.
 * A scan of the processor has each slot look up its own finger id and derive its status, movement
 * and hold time from what it finds. It belongs once in a frame, since each scan of a held finger
 * adds the frame's time to PressTime.
 */
#include "game/input/layout/TouchProcessor.h"

#include "engine/scene/Time.h"

using namespace engine;

namespace game {

std::optional<Touch> SimTouch::GetTouchByID(int fingerId) {
    const auto found = std::ranges::find(Devices::Touches(), fingerId, &Touch::FingerId);
    return found != Devices::Touches().end() ? std::optional(*found) : std::nullopt;
}

void SimTouch::ScanInput() {
    const std::optional<Touch> touch = GetTouchByID(FingerId);
    if (!touch) {
        // A finger that just vanishes still reports its end.
        Status = IsLive() && Status != TouchStatus::End ? TouchStatus::End : TouchStatus::Invalid;
        return;
    }
    Position = touch->Position;
    DeltaPosition = Position - lastPosition;
    DeltaTime = touch->DeltaTime;
    TapCount = touch->TapCount;
    switch (touch->Phase) {
        case TouchPhase::Began:
            Status = TouchStatus::Start;
            StartPosition = lastPosition = Position;
            DeltaPosition = {};
            PressTime = 0;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // The offset runs from the last point that counted as moving, so a slow drag adds up:
            // at 0.3 pixels a frame, the first frame reads Stationary and the second, at 0.6,
            // reads Moving.
            Status = Length(DeltaPosition) > MoveThreshold ? TouchStatus::Moving : TouchStatus::Stationary;
            if (Status == TouchStatus::Moving) lastPosition = Position;
            PressTime += Time::Delta();
            break;
        case TouchPhase::Ended: Status = TouchStatus::End; break;
        case TouchPhase::Canceled: Status = TouchStatus::Invalid; break;
    }
}

TouchProcessor::TouchProcessor(int slotCount) {
    for (int fingerId = 0; fingerId < slotCount; ++fingerId) touches.emplace_back(fingerId);
}

int TouchProcessor::GetActiveTouchCount() const {
    return static_cast<int>(std::ranges::count_if(touches, &SimTouch::IsLive));
}

void TouchProcessor::ScanInput() {
    for (SimTouch& touch : touches) touch.ScanInput();
}

}  // namespace game

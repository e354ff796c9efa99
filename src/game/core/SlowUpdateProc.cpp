/*
 * Holds the countdown behind periodic work and the counter of steps within a frame.
 */
#include "game/core/SlowUpdateProc.h"

#include "engine/scene/Time.h"

using namespace engine;

namespace game {

void SlowUpdateProc::CallTick(bool reset) {
    if (slowUpdate) slowUpdate();
    // Discards what was left of the countdown; without `reset` an extra run leaves the schedule as
    // it was.
    if (reset) updateCurrentTime = updateTime;
}

void SlowUpdateProc::CountDown(float deltaTime) { updateCurrentTime -= deltaTime < 0 ? Time::Delta() : deltaTime; }

bool OneFrameFixedUpdate::IsSameFrame() {
    if (prevFrame == Time::FrameNumber()) return true;
    prevFrame = Time::FrameNumber();
    fixedCounts = 1;
    return false;
}

// Three calls in one new frame give false, true, true and leave the count at 3.
bool OneFrameFixedUpdate::IsSameFrameCountFrame() {
    const bool same = IsSameFrame();
    if (same) ++fixedCounts;
    return same;
}

}  // namespace game

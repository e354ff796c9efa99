#pragma once

#include <concepts>
#include <cstdint>
#include <functional>

namespace game {

/// Runs something at its owner's first step and then once a period, but never twice in one step.
class SlowUpdateProc {
public:
    SlowUpdateProc() = default;
    /// The period is in seconds.
    SlowUpdateProc(std::function<void()> slowUpdate, float period)
        : slowUpdate(std::move(slowUpdate)), updateTime(period) {}
    /// For an owner that hands in the work at each step.
    explicit SlowUpdateProc(float period) : updateTime(period) {}

    /// A step of this length; a negative one stands for the engine's.
    void ProceedOnFixedUpdate(float deltaTime = -1) {
        ProceedOnFixedUpdate([this] { CallTick(); }, deltaTime);
    }
    void ProceedOnFixedUpdate(std::invocable auto&& work, float deltaTime = -1) {
        if (updateCurrentTime <= 0) {
            work();
            updateCurrentTime += updateTime;
        }
        CountDown(deltaTime);
    }
    /// Runs it now. With `reset` the next run is a whole period away.
    void CallTick(bool reset = false);

    /// The time since the last run.
    float DeltaTime() const { return updateTime - updateCurrentTime; }
    float UpdateTime() const { return updateTime; }
    /// Takes effect after the next run.
    void SetUpdateTime(float period) { updateTime = period; }

private:
    void CountDown(float deltaTime);

    std::function<void()> slowUpdate;
    float updateTime = 1;
    float updateCurrentTime = 0;
};

/// Tells a frame's first physics step from its later ones.
class OneFrameFixedUpdate {
public:
    /// Whether it has been asked before in this frame.
    bool IsSameFrame();
    /// The same, and counts the step.
    bool IsSameFrameCountFrame();
    int FixedCounts() const { return fixedCounts; }

private:
    std::int64_t prevFrame = 0;
    int fixedCounts = 1;
};

}  // namespace game

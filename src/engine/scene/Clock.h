#pragma once

#include <cstdint>

namespace engine {

/// What `Time` reads. Only the engine advances it.
struct Clock {
    double Game = 0;
    double Real = 0;
    double AtSceneLoad = 0;
    float GameDelta = 0;
    float RealDelta = 0;
    float Scale = 1;
    std::int64_t Frames = 0;
    std::int64_t Steps = 0;
    bool InStep = false;

    static Clock& Get();

    void BeginFrame(float realDelta);
    bool StepIsDue() const;
    double OfLastStep() const;
    double Now() const { return InStep ? OfLastStep() : Game; }
};

}  // namespace engine

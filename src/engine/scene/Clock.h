#pragma once

#include <cstdint>

namespace engine {

/// What `Time` reads. Only the engine advances it.
struct Clock {
    double Game = 0;
    double Real = 0;
    double AtSceneLoad = 0;
    /// The start of the frame in which the scene was loaded, as a game started afresh begins with the frame of its
    /// first scene. `Time` measures from here and the steps are counted from here, so that a scene steps at the same
    /// moments of its own time, and rounds its times alike, however long the game ran before it.
    double SceneStart = 0;
    float GameDelta = 0;
    float RealDelta = 0;
    float Scale = 1;
    std::int64_t Frames = 0;
    std::int64_t Steps = 0;  ///< Since `SceneStart`.
    bool InStep = false;

    static Clock& Get();

    void BeginFrame(float realDelta);
    bool StepIsDue() const;
    double OfLastStep() const;
    /// Starts the scene's time and its count of steps with this frame.
    void BeginScene();
    double Now() const { return InStep ? OfLastStep() : Game; }
};

}  // namespace engine

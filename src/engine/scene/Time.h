#pragma once

#include <cstdint>

namespace engine {

/// The game's clocks, in seconds. They advance only by what the `Engine` is told a frame took.
class Time {
public:
    /// The length of a physics step in game time.
    static constexpr float Step = 0.02f;

    /// Game time since the start of the frame in which the scene was loaded; inside a physics step, that step's time.
    /// Measured so, a scene runs alike, to the last bit, however long the game ran before it.
    static float Now();
    /// The game time that this frame covers, exactly 0 in pause; inside a physics step, `Step`.
    static float Delta();
    /// The game time of the latest physics step, measured like `Now`, from which the steps are also counted.
    static float OfLastStep();
    /// From the end of the frame in which the scene was loaded, so 0 while it is being built.
    static float SinceSceneLoad();

    /// Neither scaled nor paused.
    static float RealNow();
    static float RealDelta();

    /// At 0 physics steps and game-time waits stop, while frames and the interface go on. It survives scene loads.
    static float Scale();
    static void SetScale(float scale);

    static std::int64_t FrameNumber();
    static bool InStep();
    /// How far this frame has come from the latest physics step toward the next, 0..1.
    static float StepFraction();
};

}  // namespace engine

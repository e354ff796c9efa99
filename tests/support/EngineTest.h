#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"

using namespace std::chrono_literals;

/// A running, empty, headless engine on a temporary profile. The test fails on any logged error that it did not expect.
class EngineTest : public testing::Test {
public:
    using Duration = std::chrono::duration<float>;

    EngineTest();
    ~EngineTest() override;

    void RunFrames(int count = 1);
    /// One frame of a slower or faster device.
    void RunFrameOf(Duration length);
    /// Runs frames until so many physics steps have passed.
    void RunSteps(int count = 1);
    /// Runs frames that cover this much real time, as fast as it can.
    void RunFor(Duration duration);
    /// Runs until the condition holds, and tells whether it did in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Duration limit);

    /// Quits and starts a new engine on the same profile, with the wall clock running on.
    void RestartEngine();
    void AdvanceWallClock(std::chrono::seconds amount);

    /// Expects that an error with this text in it has been logged, and excuses all such errors so far.
    void ExpectError(std::string_view text);
    /// Whether a line of any level with this text in it has been logged.
    bool Logged(std::string_view text);

    /// Runs one frame with drawing and gives its picture.
    engine::Texture DrawFrame();
    /// The same, saved as shots/<name>.png beside the test program.
    engine::Texture Shot(const std::string& name);

    /// Used by the next `RestartEngine`.
    engine::EngineOptions Options;

private:
    void CollectLog();

    std::optional<engine::Engine> running;
    std::vector<engine::Log::Entry> log;
};

/// An engine test that touches the screen by pixel places, running one frame after each finger's step.
class TouchTest : public EngineTest {
public:
    void Press(int finger, engine::Vec2 place);
    void Drag(int finger, engine::Vec2 place);
    void Lift(int finger);
};

/// Matches a vector within a distance of the expected one.
MATCHER_P2(IsNear, expected, tolerance, "is near " + testing::PrintToString(expected)) {
    return glm::length(arg - expected) <= static_cast<float>(tolerance);
}

namespace glm {
void PrintTo(const vec2& v, std::ostream* out);
void PrintTo(const vec3& v, std::ostream* out);
}  // namespace glm

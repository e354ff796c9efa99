#include "engine/scene/Time.h"

#include "engine/base/ProcessState.h"
#include "engine/math/Math.h"
#include "engine/scene/Clock.h"

namespace engine {
namespace {
/// After a longer frame the game falls behind, rather than spending ever longer on catching up.
constexpr float LongestFrame = 0.1f;
constexpr double RoundingSlack = 1e-7;
}  // namespace

Clock& Clock::Get() { return ProcessState<Clock>(); }

void Clock::BeginFrame(float realDelta) {
    ++Frames;
    RealDelta = realDelta;
    GameDelta = std::min(realDelta, LongestFrame) * Scale;
    Real += RealDelta;
    Game += GameDelta;
}

bool Clock::StepIsDue() const { return OfLastStep() + Time::Step <= Game + RoundingSlack; }
double Clock::OfLastStep() const { return SceneStart + static_cast<double>(Steps) * Time::Step; }

void Clock::BeginScene() {
    AtSceneLoad = Game;
    // At the frame's full length even in a pause, which may hold at a load, so that the steps fall alike.
    SceneStart = Game - std::min(RealDelta, LongestFrame);
    Steps = 0;
}

float Time::Now() { return static_cast<float>(Clock::Get().Now() - Clock::Get().SceneStart); }
float Time::Delta() { return InStep() ? Step : Clock::Get().GameDelta; }
float Time::OfLastStep() { return static_cast<float>(Clock::Get().OfLastStep() - Clock::Get().SceneStart); }
float Time::SinceSceneLoad() {
    return static_cast<float>(std::max(0.0, Clock::Get().Now() - Clock::Get().AtSceneLoad));
}
float Time::RealNow() { return static_cast<float>(Clock::Get().Real); }
float Time::RealDelta() { return Clock::Get().RealDelta; }
float Time::Scale() { return Clock::Get().Scale; }
void Time::SetScale(float scale) { Clock::Get().Scale = std::max(0.0f, scale); }
std::int64_t Time::FrameNumber() { return Clock::Get().Frames; }
bool Time::InStep() { return Clock::Get().InStep; }

float Time::StepFraction() {
    const Clock& clock = Clock::Get();
    return Clamp01(static_cast<float>(clock.Game - clock.OfLastStep()) / Step);
}

}  // namespace engine

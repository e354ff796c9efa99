/*
 * Starts an engine on a throwaway profile for each test, steps it frame by frame on demand, and
 * deletes the profile at the end. Log entries are drained from the engine's log into the fixture's
 * own list, which the queries search and the destructor checks for errors. Graphics start on the
 * first drawn frame, so a test that doesn't draw needs no window. The touch methods feed one
 * finger event and then run a frame, which lets the engine see each event by itself.
 */
#include "support/EngineTest.h"

#include <unistd.h>

#include "engine/platform/Devices.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

/// Noon on 15 June 2026, so that no test runs into midnight.
constexpr std::int64_t StartOfTests = (11'644'473'600 + 1'781'524'800) * WallClock::TicksPerSecond;

void EnsureGraphics() {
    // Static, so the first drawing test makes the window and later ones in the process share it.
    static const Window context({.Title = "tests", .Offscreen = true});
    if (!Graphics::IsStarted()) Graphics::Start();
}

}  // namespace

EngineTest::EngineTest() {
    // Entries left by an earlier test in this process are dropped, or they would count against
    // this one.
    Log::TakeEntries();
    Log::SetPrintLevel(Log::Level::Warning);
    // The process id keeps test programs that run side by side out of each other's profile.
    Options.DataFolder = fs::temp_directory_path() / fmt::format("capeside-test-{}", getpid());
    Options.ResourceFolders = Resources::ShippedFolders();
    fs::remove_all(Options.DataFolder);
    running.emplace(Options);
    WallClock::Set(StartOfTests);
}

EngineTest::~EngineTest() {
    // The engine goes first: it is then done with the folder, and errors logged while it shuts
    // down are still collected below.
    running.reset();
    fs::remove_all(Options.DataFolder);
    CollectLog();
    // A set, so an error that was logged in every frame is reported once.
    std::set<std::string> errors;
    for (const Log::Entry& entry : log) {
        if (entry.Severity == Log::Level::Error) errors.insert(entry.Text);
    }
    for (const std::string& error : errors) ADD_FAILURE() << "Unexpected error: " << error;
}

void EngineTest::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) running->RunFrame();
}

void EngineTest::RunFrameOf(Duration length) { running->RunFrame(length.count()); }

void EngineTest::RunSteps(int count) {
    ASSERT_GT(Time::Scale(), 0) << "No physics step comes in pause";
    // The half step absorbs rounding. With steps of 0.02 s, the last one at 1.00 and a count of 2,
    // the end is 1.03: the step at 1.02 goes on, the one at 1.04 stops. A pause on the way ends
    // the loop too, as the time of the last step would stand still.
    const float end = Time::OfLastStep() + (float(count) - 0.5f) * Time::Step;
    while (Time::OfLastStep() < end && Time::Scale() > 0) RunFrames();
}

void EngineTest::RunFor(Duration duration) { RunFrames(RoundToInt(duration.count() / Engine::FrameTime)); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, Duration limit) {
    // The condition is tested before each frame and once after the last: a limit of 3 frames gives
    // 4 tests, and a limit of zero just one.
    for (int left = RoundToInt(limit.count() / Engine::FrameTime); !condition(); --left) {
        if (left <= 0) return false;
        RunFrames();
    }
    return true;
}

void EngineTest::RestartEngine() {
    // Read before the old engine goes and set once the new one is up, so the restart itself takes
    // no wall clock time.
    const std::int64_t now = WallClock::Now();
    running.reset();
    running.emplace(Options);
    WallClock::Set(now);
}

void EngineTest::AdvanceWallClock(std::chrono::seconds amount) {
    WallClock::Set(WallClock::Now() + amount.count() * WallClock::TicksPerSecond);
}

void EngineTest::ExpectError(std::string_view text) {
    CollectLog();
    // Only errors logged so far are erased, so call it after the step that causes them. The same
    // error logged later fails the test again.
    const auto excused = std::erase_if(log, [&](const Log::Entry& entry) {
        return entry.Severity == Log::Level::Error && entry.Text.find(text) != std::string::npos;
    });
    EXPECT_GT(excused, 0u) << "No error was logged that holds: " << text;
}

// Entries stay in the list: an error found here still fails the test unless `ExpectError` excuses
// it.
bool EngineTest::Logged(std::string_view text) {
    CollectLog();
    return std::ranges::any_of(log,
                               [&](const Log::Entry& entry) { return entry.Text.find(text) != std::string::npos; });
}

Texture EngineTest::DrawFrame() {
    EnsureGraphics();
    running->RunFrame(Engine::FrameTime, true);
    return Graphics::ReadFrame();
}

Texture EngineTest::Shot(const std::string& name) {
    Texture picture = DrawFrame();
    fs::create_directories(Platform::ProgramFolder() / "shots");
    picture.SavePng(Platform::ProgramFolder() / "shots" / (name + ".png"));
    return picture;
}

void EngineTest::CollectLog() { std::ranges::move(Log::TakeEntries(), std::back_inserter(log)); }

// GoogleTest finds these by the argument's namespace, so they have to live in `glm`.
void glm::PrintTo(const vec2& v, std::ostream* out) { *out << fmt::format("({}, {})", v.x, v.y); }
void glm::PrintTo(const vec3& v, std::ostream* out) { *out << fmt::format("({}, {}, {})", v.x, v.y, v.z); }

void TouchTest::Press(int finger, Vec2 place) {
    DeviceFeed::FingerDown(finger, place);
    RunFrames();
}

void TouchTest::Drag(int finger, Vec2 place) {
    DeviceFeed::FingerMove(finger, place);
    RunFrames();
}

void TouchTest::Lift(int finger) {
    DeviceFeed::FingerUp(finger);
    RunFrames();
}

#pragma once

#include <functional>

#include "engine/platform/Devices.h"
#include "support/EngineTest.h"

/// The real game on a temporary profile, played through its on-screen controls.
/// A control is named by its node, or by the end of its path: "GetInButton", "Car/GetOutButton".
class PlayTest : public EngineTest {
public:
    PlayTest();

    /// Starts the game from its first scene, as a player does.
    void Launch();
    /// Quits, and starts the game again on the same profile without loading a scene.
    void Restart();
    /// Loads a scene and runs until its start callbacks are done.
    void LoadScene(const std::string& name);
    [[nodiscard]] bool RunUntilScene(const std::string& name, Duration limit = 10s);

    /// The interface node of this name that is on the screen now, if any.
    engine::Ref<engine::Node> Shown(std::string_view control);
    /// Every text that is on the screen now.
    std::vector<std::string> ShownTexts();
    bool ShowsText(std::string_view part);
    /// The buttons, switches and sliders that could be worked now but show no key cap, leaving out those that `exempt`
    /// picks.
    std::vector<std::string> ControlsWithoutKeys(std::function<bool(engine::Ref<engine::Node>)> exempt = {});

    /// Puts a finger on the control and gives its id. It waits a moment for the control to appear, and throws if it
    /// does not or is covered.
    int Press(std::string_view control);
    int Press(engine::Ref<engine::Node> control);
    /// Moves a finger by so many canvas units over some frames.
    void Drag(int finger, engine::Vec2 offset, int frames = 1);
    void Release(int finger);
    void Tap(std::string_view control);
    void Tap(engine::Ref<engine::Node> control);

    void HoldKey(engine::Key key);
    void ReleaseKey(engine::Key key);
    void TapKey(engine::Key key);

private:
    struct Finger {
        engine::Vec2 Position;
        float PixelsPerUnit;
    };

    engine::Ref<engine::Node> Await(std::string_view control);
    static void RestTheCursor();

    std::map<int, Finger> fingers;
};

#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// The explanation of one on-screen element. It holds the game until a tap. Its node shows while it runs.
class TrainingBase : public engine::Component {
public:
    std::string TrainingName;                   ///< Unique; stored once it is completed.
    engine::Ref<engine::Node> ObjectForActive;  ///< The element.
    std::string ObjectDescription;
    float AdditionalPointerScalling = 0;  ///< The share by which the frames are larger than the element.

    virtual std::string GetContinueMessage() const { return "Tap anywhere to continue."; }
    virtual void StartTraining();
    virtual void EndTraining();
    virtual void ClickOnPanel() { EndTraining(); }

private:
    bool timeWasFreezed = false;  ///< It was this training that paused the game.
};

/// Lets the game run, and ends when the player has used each of the controls for a while.
class TrainingInput : public TrainingBase {
public:
    struct TestAxis {
        std::string AxisName{};  ///< A virtual axis or button.
        float HoldTime = 2;      ///< Seconds, added up over presses.
        bool CanBeNegative = false;
        bool IsButton = false;

        float CurrentHoldTime = 0;
    };

    std::vector<TestAxis> TestableAxis;

    std::string GetContinueMessage() const override { return "Try it yourself to continue"; }
    void StartTraining() override { running = true; }
    void EndTraining() override;
    void ClickOnPanel() override {}

    void OnFrame() override;

private:
    bool running = false;
};

/// A training that is in none of the manager's lists, and registers itself.
class TrainingOffSceneObject : public TrainingBase {
public:
    void OnStart() override;
};

/// Added to a watched element, to tell the manager when that appears or is destroyed.
class TrainingObjectTracker : public engine::Component {
public:
    void OnEnable() override;
    void OnDestroy() override;
};

/// Ties the toggle on its node to the setting that turns training on. Turning it on lets all trainings run again.
class TrainingToggle : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Switch(bool on);
};

}  // namespace game

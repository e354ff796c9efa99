#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class CutsceneManager;

/// One step of a cutscene. The steps of a frame run side by side.
class Cutscene : public engine::Component {
public:
    std::string Name;
    bool IsMainAction = false;

    bool IsPlaying = false;

    virtual void Init(engine::Ref<CutsceneManager> manager) { mainManager = manager; }
    virtual void StartScene() { IsPlaying = true; }
    /// With `isCheck` the step has ended by itself, and the manager sees whether the frame is over.
    virtual void EndScene(bool isCheck);

protected:
    engine::Ref<CutsceneManager> mainManager;
};

/// Plays a cutscene frame by frame, and calls back whoever started it.
class CutsceneManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    struct Frame {
        std::string Name{};
        std::vector<engine::Ref<Cutscene>> Scenes{};
        float Time = 10;             ///< Seconds after which the whole cutscene is forced to stop.
        bool EndMainAction = false;  ///< It ends with its main step, without waiting for the others.
    };

    std::vector<Frame> Scenes;

    /// Starts playing. The second callback takes the place of the first on a time-out or the hero's death.
    void Init(Callback onCompleted, Callback onForcedStop);
    void StopAllFrame();
    void CheckFrame(engine::Ref<Cutscene> endedStep);
    bool Inited() const { return init; }
    int CurrentIndex() const { return sceneIndex; }

    void OnFrame() override;

private:
    void StartFrame();
    void StopFrame();
    void StopPlaying();

    Callback callback;
    Callback fCallback;
    int sceneIndex = 0;
    bool init = false;
    float timer = 0;
};

}  // namespace game

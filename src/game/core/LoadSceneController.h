#pragma once

#include <string>

#include "game/core/GameManager.h"

namespace game {

/// The loading screen: a bar and a spinner over the old scene while the new one loads.
class AsyncSceneLoader : public engine::Component {
public:
    engine::TexturePtr Spinner;
    engine::TexturePtr Back;
    engine::TexturePtr Bar;

    void LoadScene(const std::string& scene);
    bool IsLoading() const { return loading; }

    void OnOverlay() override;

private:
    engine::Routine Load(std::string scene);

    bool loading = false;
    float progress = 0;
    float angle = 0;
};

/// The one way in which the game changes scene.
class LoadSceneController : public engine::Component {
public:
    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;  ///< Passed on only without a loader.
    engine::Ref<AsyncSceneLoader> Loader;
    float Delay = 0;  ///< Seconds of game time.

    void Load();

private:
    void DelayLoad();
};

}  // namespace game

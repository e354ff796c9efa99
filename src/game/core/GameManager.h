#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace game {

namespace Constants {
/// A scene is loaded by its member's name.
enum class Scenes { Menu, Game, PerformanceDetecting, TrainingRoom };
ENGINE_ENUM_MEMBERS(Scenes, Menu, Game, PerformanceDetecting, TrainingRoom)

/// The panel that the menu opens with.
enum class MenuState { None, Levels };
}  // namespace Constants

/// What one scene tells the next. It is never stored.
struct MApplication {
    int CurrentLevel = 1;
    Constants::MenuState MenuState = Constants::MenuState::None;

    MApplication();
    static MApplication& Instance();
};

class GameManager : public engine::Component {
public:
    bool IsTransformersGame = false;

    /// Empty when the scene has none.
    static engine::Ref<GameManager> Instance();
    /// Whether developers' messages are logged.
    static bool ShowDebugs();
    static void SetShowDebugs(bool show);

    int CallOrder() const override { return -600; }
    void OnCreate() override;
};

}  // namespace game

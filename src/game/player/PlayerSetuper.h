#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {

class PlayerSetuperHelper;

/// Points the scene at another hero. An empty interface root stands for that of the in-game display.
class PlayerSetuper {
public:
    /// The camera, the map and the upgrade screen.
    static void SetUpManagers(engine::Ref<PlayerSetuperHelper> hero, engine::Ref<engine::Node> uiRoot = {});
    /// Hands the hero the widgets that the scene wired to the default one, and shows the buttons of its powers.
    static void SetUpUI(engine::Ref<PlayerSetuperHelper> hero, engine::Ref<PlayerSetuperHelper> defaultHero,
                        engine::Ref<engine::Node> uiRoot = {});
};

}  // namespace game

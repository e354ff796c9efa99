#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {
class UIGame;
}

namespace content {

struct PlayScene;

/// The in-game display: bars, feed, dialogs, the pause, win and lose panels, and every panel of controls.
/// It sets the scene's `Canvas` and `Hud`.
///
/// Others' widgets go on the `Hud`. The top left 330 x 330 units are the map's, with a column of round buttons below
/// it; the top right is free from 200 units down; the controls take the bottom right 620 x 480 and the bottom left.
void AddInterface(PlayScene& scene);

/// Pauses play and shows a full-screen panel in place of the `Hud`.
void OpenScreen(game::UIGame& display, engine::Ref<engine::Animator> screen);
/// Back to play.
void CloseScreen(game::UIGame& display);

}  // namespace content

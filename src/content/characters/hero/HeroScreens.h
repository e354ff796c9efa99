#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {
class PlayerDieManager;
}

namespace content {

struct PlayScene;

/// The panel that a death, or the end of an arena match, fades into.
void AddDeathScreen(const PlayScene& scene, game::PlayerDieManager& deaths);
/// The screen where upgrade points are spent, and the button that opens it.
void AddUpgradeScreen(const PlayScene& scene);

}  // namespace content

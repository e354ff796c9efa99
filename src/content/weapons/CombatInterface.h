#pragma once

namespace content {

struct PlayScene;

/// The weapon button and its panel, the ammunition count, the powers' buttons and the combo panel.
void AddCombatInterface(PlayScene& scene);

}  // namespace content

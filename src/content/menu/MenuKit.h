#pragma once

#include <string>

#include "content/interface/kit/Widgets.h"
#include "game/core/LoadSceneController.h"

namespace content {

/// What the scenes before play share.

/// The glyph that stands for the player's own level wherever it shows.
inline constexpr const char* PlayerLevelIcon = "account-star";

/// The game's emblem and name, 760 x 170 units.
engine::Ref<engine::Node> AddLogo(engine::Ref<engine::Node> parent, engine::Vec2 anchorPoint, engine::Vec2 offset);

/// An opaque sheet: a skyline at dusk.
engine::Ref<engine::Node> AddDuskSheet(engine::Ref<engine::Node> parent);

/// A card in the middle, with a title in its top 130 units.
engine::Ref<engine::Node> AddTitledCard(engine::Ref<engine::Node> parent, std::string title, engine::Vec2 size);

/// The bar and the spinner.
engine::Ref<game::AsyncSceneLoader> AddLoadingBar(engine::Ref<engine::Node> parent);

/// A change of scene on a new child. Without a loading bar it is a direct one.
engine::Ref<game::LoadSceneController> AddSceneChange(engine::Ref<engine::Node> parent, std::string name,
                                                      game::Constants::Scenes to,
                                                      engine::Ref<game::AsyncSceneLoader> bar = {});

}  // namespace content

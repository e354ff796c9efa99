#pragma once

#include "game/frontend/menu/StartGameButton.h"

namespace content {

/// The menu while it is being put together.
struct Menu {
    engine::Ref<engine::Node> Panels;  ///< The parent of the full-screen panels.
    game::UIElementsForStartingGame Start;
};

// Each gives its hidden panel, which has a way back to the main one.
engine::Ref<engine::Animator> AddTrainingOffer(const Menu& menu, engine::Ref<game::StartGameButton> start);
engine::Ref<engine::Animator> AddHeroPanel(const Menu& menu);
engine::Ref<engine::Animator> AddLevelPanel(const Menu& menu);
engine::Ref<engine::Animator> AddSettingsPanel(const Menu& menu);
engine::Ref<engine::Animator> AddCreditsPanel(const Menu& menu);

}  // namespace content

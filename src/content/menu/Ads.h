#pragma once

#include "content/scenes/PlayScene.h"

namespace content {

/// The controller that outlives scenes. It reads the player's consent once, so the menu brings it.
void AddAdsController();

/// The banner's strip, for which `panels` makes room, with the house banner in it. Gives the strip.
engine::Ref<engine::Node> AddMenuBanner(engine::Ref<engine::Node> canvas, engine::Ref<engine::Node> panels);

/// The help offers, the house ad and the notice before an interstitial. Play has no banner. It needs the interface.
void AddAds(PlayScene& scene);

}  // namespace content

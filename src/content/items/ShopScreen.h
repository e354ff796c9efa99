#pragma once

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {
class ShopManager;
}

namespace content {

struct PlayScene;

engine::SpritePtr MoneyIcon();
engine::SpritePtr GemsIcon();

/// The screen for a shop whose catalogue is stocked, and the button that opens it.
void AddShopScreen(const PlayScene& scene, engine::Ref<game::ShopManager> shop);

// Its parts

/// The panels that describe the selected item, and the notice of what blocks it.
void AddShopInfo(engine::Ref<engine::Node> column, game::ShopManager& shop);
void AddShopDialogs(engine::Ref<engine::Node> screen, engine::Ref<game::ShopManager> shop, const PlayScene& scene);

// What the shop adds to the in-game display

void AddDailyBonus(const PlayScene& scene, engine::Ref<engine::Node> catalogue);
void AddPowerUpStrip(const PlayScene& scene);
void AddFreeMoneyButtons(const PlayScene& scene);

}  // namespace content

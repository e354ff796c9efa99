#pragma once

namespace content {

struct PlayScene;

/// The catalogue and its managers, the shop's screen, the pickups' manager, the power-up strip and the daily bonus.
/// Call it once the hero, his powers and the interface are in place.
void AddShop(PlayScene& scene);

/// Builds the scene "ShopRoom", which the shop loads alongside.
void BuildShopRoom();

}  // namespace content

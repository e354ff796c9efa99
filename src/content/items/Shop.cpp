/*
 * Puts the shop together for a play scene: the catalogue, the managers around it, the pickups and
 * the screen. `AddShop` fills the catalogue first, because the shop manager and the daily bonus
 * are given it. The parts added last depend on the kind of scene.
 */
#include "content/items/Shop.h"

#include "content/items/Pickups.h"
#include "content/items/Shelf.h"
#include "content/items/ShopScreen.h"
#include "content/items/WeaponStand.h"
#include "content/kit/Painter.h"
#include "content/kit/Palette.h"
#include "content/scenes/PlayScene.h"
#include "game/shop/ConsumablesManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/ArmorManager.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/shop/equipment/StuffManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

// For 25 the text is "-25%" and the sprite's name "Sale-25%", so each percentage has its own.
SpritePtr SaleBadge(int percent) {
    const std::string text = fmt::format("-{}%", percent);
    return PaintedSprite("Sale" + text, 96, 48, [text](Painter& badge) {
        badge.RoundedRectangle({{}, badge.Size()}, 14, palette::Red).Text(text, badge.Center(), 32, palette::White);
    });
}

Ref<Node> AddCatalogue(const PlayScene& scene) {
    const Ref<Node> catalogue = scene.AddManager<ItemsManager>("Catalogue")->GetNode();
    const Ref<Node> containers = scene.AddManager<ConsumablesManager>("Consumables")->GetNode();
    // Those that refer to other items come after them.
    StockWeapons(catalogue);
    StockAmmo(catalogue, containers);
    StockWardrobe(catalogue, scene);
    // The body powers look up weapons and a skin, and would get empty references if they were
    // stocked before those.
    StockPowers(catalogue, scene);
    StockVehicles(catalogue);
    StockSupplies(catalogue, containers);
    StockPowerUps(catalogue);
    StockBonuses(catalogue, scene);
    // Done after the stocking, when the other categories are there to be moved behind it. The name
    // must match the one `StockPowers` gives its shelf.
    catalogue->Find("Powers")->SetSiblingIndex(0);  // The shop opens on them.
    return catalogue;
}

}  // namespace

void AddShop(PlayScene& scene) {
    const Ref<Node> catalogue = AddCatalogue(scene);
    // Not checked for null, so the hero must already have his `StuffHelper`.
    scene.AddManager<StuffManager>("StuffManager")->DefaultClotheses = scene.Hero->Get<StuffHelper>()->DefaultClotheses;
    scene.AddManager<ArmorManager>("ArmorManager");
    const auto sales = scene.AddManager<SalesManager>("SalesManager");
    // Adds the badges in the order of `SalesValues`.
    for (const int percent : sales->SalesValues) sales->SalesSprites.push_back(SaleBadge(percent));
    AddPickUpManager(scene.Managers);

    const auto shop = scene.AddManager<ShopManager>("ShopManager");
    shop->GameItemsHierarhy = catalogue;
    AddShopScreen(scene, shop);
    AddPowerUpStrip(scene);
    // Training ends with the screen and the power-up strip. The arena adds the free money buttons,
    // the city gets those, the weapon stand and the daily bonus, and any other kind gets all but
    // the daily bonus.
    if (scene.Kind == PlayScene::Variant::Training) return;
    AddFreeMoneyButtons(scene);
    if (scene.Kind != PlayScene::Variant::Arena) AddWeaponStand(scene);
    if (scene.Kind == PlayScene::Variant::City) AddDailyBonus(scene, catalogue);
}

}  // namespace content

#pragma once

#include <string>

#include "content/items/Catalogue.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "game/shop/items/GameItem.h"

namespace content {

struct PlayScene;

/// What it takes to buy an item.
struct Price {
    int Amount = 0;
    bool InGems = false;
    int Level = 1;
    int Vip = 0;
};

constexpr Price Money(int amount, int level = 1, int vip = 0) { return {amount, false, level, vip}; }
constexpr Price Gems(int amount, int level = 1, int vip = 0) { return {amount, true, level, vip}; }

/// What the player is told about an item.
struct Listing {
    int Id = 0;
    std::string Name;
    Price Cost;
    std::string Description;
};

/// One category of the catalogue, while it is being filled.
class Shelf {
public:
    /// The icon is a name for `Font::Icon`.
    Shelf(engine::Ref<engine::Node> catalogue, items::Id id, game::ItemsTypes type, const std::string& name,
          std::string_view icon);

    /// An item of the category's own type.
    template <class Kind>
    engine::Ref<Kind> Add(const Listing& listing) const {
        const auto item = node->AddChild(listing.Name)->Add<Kind>();
        Describe(*item, listing);
        return item;
    }

private:
    void Describe(game::GameItem& item, const Listing& listing) const;

    engine::Ref<engine::Node> node;
    game::ItemsTypes type;
};

/// A template that only shows the mesh.
engine::Ref<engine::Node> PreviewModel(const std::string& name, engine::MeshPtr mesh);
/// A picture of the model, from the front and a little to the side.
engine::SpritePtr PortraitOf(engine::Ref<engine::Node> model);
/// A glyph of `Font::Icon` on a coloured disc.
engine::SpritePtr Badge(std::string_view icon, engine::Color tint);

/// Has the preview room put the mesh on its counter.
void ShowOnCounter(game::GameItem& item, engine::MeshPtr mesh);
/// Has the preview room show the dummy in a pose.
void ShowOnDummy(game::GameItem& item, game::PreviewCameraPositions view, game::PreviewAnimType pose);

// The categories, each made below the catalogue's node

void StockWeapons(engine::Ref<engine::Node> catalogue);
/// The containers go below `holder`.
void StockAmmo(engine::Ref<engine::Node> catalogue, engine::Ref<engine::Node> holder);
void StockSupplies(engine::Ref<engine::Node> catalogue, engine::Ref<engine::Node> holder);
void StockPowers(engine::Ref<engine::Node> catalogue, const PlayScene& scene);
void StockWardrobe(engine::Ref<engine::Node> catalogue, const PlayScene& scene);
void StockVehicles(engine::Ref<engine::Node> catalogue);
void StockPowerUps(engine::Ref<engine::Node> catalogue);
void StockBonuses(engine::Ref<engine::Node> catalogue, const PlayScene& scene);

/// An item that has been stocked already.
template <class Kind = game::GameItem>
engine::Ref<Kind> Stocked(engine::Ref<engine::Node> catalogue, int id) {
    for (const auto& item : catalogue->GetAllInChildren<Kind>()) {
        if (item->ID == id) return item;
    }
    return {};
}

}  // namespace content

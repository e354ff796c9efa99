/*
 * Turns listings into shop items and gives them their icons and preview settings. A `Shelf` makes
 * the node of one category and writes the type, price and texts into each item added below it; the
 * `ShowOn` functions then set up the preview. They must come after `Add`, because `Describe`
 * replaces the whole of `ShopVariables` and would drop an icon set earlier.
 */
#include "content/items/Shelf.h"

#include "content/kit/Models.h"
#include "content/kit/Painter.h"
#include "content/kit/Palette.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr int IconSize = 128;  // Pixels.

}  // namespace

// The category is a `GameItem` itself, marked by `isDivision`. It gets the default price, which is
// 0 money at level 1.
Shelf::Shelf(Ref<Node> catalogue, items::Id id, ItemsTypes type, const std::string& name, std::string_view icon)
    : node(catalogue->AddChild(name)), type(type) {
    const auto division = node->Add<GameItem>();
    Describe(*division, {id, name, {}, {}});
    division->ShopVariables.isDivision = true;
    division->ShopVariables.ItemIcon = Font::Icon(icon);
}

void Shelf::Describe(GameItem& item, const Listing& listing) const {
    item.ID = listing.Id;
    item.Type = type;
    item.ShopVariables = {.price = listing.Cost.Amount,
                          .gemPrice = listing.Cost.InGems,
                          .Name = listing.Name,
                          .Description = listing.Description,
                          .playerLvl = listing.Cost.Level,
                          .VipLvl = listing.Cost.Vip};
}

Ref<Node> PreviewModel(const std::string& name, MeshPtr mesh) {
    return Template("Preview" + name, [&](Ref<Node> root) { AddModel(root, "Model", mesh); });
}

SpritePtr PortraitOf(Ref<Node> model) {
    return MakeSprite(Graphics::Portrait(model->Name(), model, IconSize, {-0.55f, -0.35f, -1}));
}

SpritePtr Badge(std::string_view icon, Color tint) {
    // The painter function keeps its own copy of the glyph's name, as a `string_view` does not own
    // its text. A radius of 60 in a picture of 128 leaves 4 pixels to each edge.
    return PaintedSprite(
        "Badge-" + std::string(icon), IconSize, IconSize, [glyph = std::string(icon), tint](Painter& paint) {
            paint.Disc(paint.Center(), 60, Brush::Linear({0, 0}, tint.Shaded(1.15f), {0, IconSize}, tint.Shaded(0.7f)));
            paint.Ring(paint.Center(), 60, 4, palette::White.WithAlpha(0.8f))
                .Icon(glyph, paint.Center(), 76, palette::White);
        });
}

void ShowOnCounter(GameItem& item, MeshPtr mesh) {
    const Ref<Node> model = PreviewModel(mesh->Name, mesh);
    item.ShopVariables.ItemIcon = PortraitOf(model);
    // Replaces all preview settings, whereas `ShowOnDummy` changes three and leaves the rest. A
    // mesh 0.5 m tall gets the high camera, and one of exactly 0.45 m the normal one.
    item.PreviewVariables = {.PreviewModel = model,
                             .CameraPosition = mesh->Extent.Size().y > 0.45f ? PreviewCameraPositions::CounterHigh
                                                                             : PreviewCameraPositions::Counter,
                             .DummyPosition = PreviewDummyPositions::None,
                             .ItemPosition = PreviewItemPositions::Counter};
}

void ShowOnDummy(GameItem& item, PreviewCameraPositions view, PreviewAnimType pose) {
    item.PreviewVariables.CameraPosition = view;
    // Any view but `Weaponry` puts the dummy in the wardrobe.
    item.PreviewVariables.DummyPosition =
        view == PreviewCameraPositions::Weaponry ? PreviewDummyPositions::Weaponry : PreviewDummyPositions::Wardrobe;
    item.PreviewVariables.PreviewAnimation = pose;
}

}  // namespace content

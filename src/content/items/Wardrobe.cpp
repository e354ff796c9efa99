/*
 * Fills the clothes and accessories shelves of the shop catalogue with goods for the hero to wear,
 * and builds the dummy that previews all of them but the suits. Garments and suits start from a
 * copy of the hero's outfit with a few fields changed, and their meshes are made per body slot;
 * accessories get a model chosen by item id instead. StockWardrobe gives the hero his default
 * pieces first, then stocks both shelves, and last links two goods that must already be there.
 * AddDummy shares no state with the stocking.
 */
#include "content/items/Wardrobe.h"

#include "content/characters/Figure.h"
#include "content/items/ItemModels.h"
#include "content/items/Shelf.h"
#include "content/kit/Models.h"
#include "content/scenes/PlayScene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Cape.h"
#include "game/combat/effects/HandPoses.h"
#include "game/shop/equipment/StuffHelper.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/preview/PreviewManager.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;
using enum PreviewCameraPositions;
using Wear = std::vector<Ref<GameItemClothes>>;

// Pieces casts 0 to SlotsOfBody - 1 back to SkinSlot, so it relies on the body slots being
// numbered without gaps and ending at Hair. A slot numbered above Hair gets no piece.
constexpr int SlotsOfBody = static_cast<int>(SkinSlot::Hair) + 1;

/// The hero's outfit with some changes.
Outfit Altered(std::string name, const std::function<void(Outfit&)>& alter) {
    // A local copy, so `alter` cannot touch the hero's own look. Whatever it leaves alone stays as
    // the hero wears it: for the work boots only the name and the shoe colour are set.
    Outfit outfit = HeroOutfit();
    outfit.Name = std::move(name);
    alter(outfit);
    return outfit;
}

/// The pieces of an outfit, which are no goods and so lie outside the catalogue.
Wear Pieces(Ref<Node> closet, const Outfit& outfit) {
    Wear pieces;
    // Each slot gets a piece, even one for which the outfit has no mesh, so a piece's place in the
    // list equals its slot's number.
    for (int index = 0; index < SlotsOfBody; ++index) {
        const auto slot = static_cast<SkinSlot>(index);
        const auto piece = closet->AddChild(outfit.Name + " piece")->Add<GameItemClothes>();
        piece->OccupiedSlots = {slot};
        piece->SkinMesh = SlotMesh(outfit, slot);
        piece->SkinMaterials = SharedMaterials();
        // A piece without a mesh has nothing to draw, so it starts hidden and merely stands for
        // its slot.
        piece->HideByDefault = !piece->SkinMesh;
        pieces.push_back(piece);
    }
    return pieces;
}

/// Cuts a garment that covers these slots from an outfit.
void Tailor(GameItemClothes& garment, const Outfit& outfit, std::vector<SkinSlot> slots) {
    // Only the first and last slot reach the mesh, so the list must not be empty and its ends must
    // bound the garment: Body, Arms, Forearms is cut from Body to Forearms. This has to come
    // before the list is moved away below.
    garment.SkinMesh = SlotsMesh(outfit, slots.front(), slots.back());
    garment.SkinMaterials = SharedMaterials();
    garment.OccupiedSlots = std::move(slots);
    // The portrait is taken of the mesh set above, so the icon shows the garment alone and not a
    // whole figure.
    garment.ShopVariables.ItemIcon = PortraitOf(PreviewModel("Folded " + outfit.Name, garment.SkinMesh));
}

void StockClothes(const Shelf& shelf) {
    // The cut stops at Forearms, so the trousers of the altered outfit, still the hero's, stay out
    // of the garment. Sleeve length changes the look but not the slots: a short-sleeved shirt
    // occupies Arms and Forearms just as a jacket does.
    const auto top = [&](const Listing& listing, Color cloth, Cut sleeves) {
        const auto garment = shelf.Add<GameItemClothes>(listing);
        const Outfit outfit = Altered(listing.Name, [&](Outfit& look) {
            look.Top = cloth;
            look.Sleeves = sleeves;
            look.Emblem = false;
        });
        Tailor(*garment, outfit, {SkinSlot::Body, SkinSlot::Arms, SkinSlot::Forearms});
        ShowOnDummy(*garment, Wardrobe, PreviewAnimType::Body);
    };
    const auto trousers = [&](const Listing& listing, Color cloth) {
        const auto garment = shelf.Add<GameItemClothes>(listing);
        // Shoes take the cloth's colour too, so that anything between Thighs and Shins drawn in
        // the shoe colour matches the trousers. Foots is not occupied, which leaves it to the
        // shoes.
        Tailor(*garment, Altered(listing.Name, [&](Outfit& look) { look.Bottom = look.Shoes = cloth; }),
               {SkinSlot::Thighs, SkinSlot::Shins});
        ShowOnDummy(*garment, WardrobeLegs, PreviewAnimType::Legs);
    };
    const auto shoes = [&](const Listing& listing, Color leather) {
        const auto garment = shelf.Add<GameItemClothes>(listing);
        // With a single slot in the list, the first and last are the same, and the cut covers just
        // the feet.
        Tailor(*garment, Altered(listing.Name, [&](Outfit& look) { look.Shoes = leather; }), {SkinSlot::Foots});
        ShowOnDummy(*garment, WardrobeLegs, PreviewAnimType::Legs);
    };
    top({items::BomberJacket, "Bomber jacket", Money(800), "Warm at any height."}, Maroon, Cut::Long);
    top({items::HarbourHoodie, "Harbour hoodie", Money(500), "What everybody wears at the docks, beanie and all."},
        Slate, Cut::Long);
    top({items::SummerShirt, "Summer shirt", Money(300), "For a day at the beach."}, Coral, Cut::Short);
    trousers({items::CargoTrousers, "Cargo trousers", Money(500), "More pockets than you will ever need."}, Olive);
    trousers({items::TrackTrousers, "Track trousers", Money(400, 2), "They look fast."}, Crimson);
    shoes({items::WorkBoots, "Work boots", Money(450), "Made for hard landings."}, Leather);
    shoes({items::RunningShoes, "Running shoes", Money(350), "Hard to overlook."}, Lime);

    const auto gloves =
        shelf.Add<GameItemClothes>({items::DrivingGloves, "Driving gloves", Money(250), "For other people's cars."});
    Tailor(*gloves, Altered("Driving gloves", [](Outfit& look) { look.Gloves = Leather; }), {SkinSlot::Hands});
    ShowOnDummy(*gloves, Wardrobe, PreviewAnimType::Hands);
}

void StockSuits(const Shelf& shelf, Ref<Node> closet) {
    // One trim colour serves gloves, shoes and trim alike: the midnight suit is charcoal above,
    // black below and purple for those three. The negative camera distance further down brings the
    // garage view, which is set up for a car, closer to a mere figure.
    const auto suit = [&](const Listing& listing, Color top, Color bottom, Color trim) {
        const Outfit outfit = Altered(listing.Name, [&](Outfit& look) {
            look.Top = top;
            look.Bottom = bottom;
            look.Gloves = look.Shoes = look.Trim = trim;
        });
        const auto item = shelf.Add<GameItemSuperSuit>(listing);
        // The shelf passed in was made for ItemsTypes::Clothes, so a suit states its own type once
        // it has been added.
        item->Type = ItemsTypes::SuperSuit;
        // A suit brings a full set of body pieces, the same kind of list that StockWardrobe hands
        // the hero as his defaults, rather than one garment mesh.
        item->NewDefaultClotheses = Pieces(closet, outfit);
        item->ShopVariables.ItemIcon = PortraitOf(PreviewModel(listing.Name, OutfitMesh(outfit)));
        // The dummy cannot try a suit on, so a figure that wears it takes the big turntable.
        item->PreviewVariables = {.PreviewModel = FigureTemplate(outfit),
                                  .CameraPosition = Garage,
                                  .AdditionalCameraDistance = -4,
                                  .DummyPosition = PreviewDummyPositions::None,
                                  .ItemPosition = PreviewItemPositions::Garage};
    };
    suit({items::MidnightSuit, "Midnight suit", Money(6000, 3), "A whole new look, for work after dark."}, Charcoal,
         Black, Purple);
    suit({items::SolarSuit, "Solar suit", Gems(25), "A whole new look, bright as noon."}, Amber, Orange, White);
    suit({items::GlacierSuit, "Glacier suit", Gems(40, 1, 1), "A whole new look, cool in every way."}, White, Sky,
         Cyan);
}

// Makes an accessory that sits on one slot and returns it, so that callers can add slots or
// defences. The mesh is looked up by the listing's id, so a new accessory needs a mesh under that
// id. ModelPrefab must be set before the icon, which is a portrait of it.
template <class Kind = GameItemAccessory>
Ref<Kind> AddAccessory(const Shelf& shelf, const Listing& listing, SkinSlot slot, PreviewCameraPositions view,
                       PreviewAnimType pose = PreviewAnimType::Idle) {
    const auto item = shelf.Add<Kind>(listing);
    item->OccupiedSlots = {slot};
    item->ModelPrefab = PreviewModel("Worn " + listing.Name, AccessoryMesh(static_cast<items::Id>(listing.Id)));
    item->ShopVariables.ItemIcon = PortraitOf(item->ModelPrefab);
    ShowOnDummy(*item, view, pose);
    return item;
}

void StockAccessories(const Shelf& shelf) {
    AddAccessory(shelf, {items::Cap, "Cap", Money(200), "Keeps the sun off."}, SkinSlot::Hat, WardrobeHead);
    AddAccessory(shelf, {items::HarbourBeanie, "Harbour beanie", Money(250), "Keeps the wind off."}, SkinSlot::Hat,
                 WardrobeHead);
    AddAccessory(shelf, {items::TopHat, "Top hat", Money(1500, 3), "For formal rescues."}, SkinSlot::Hat, WardrobeHead);
    AddAccessory(shelf, {items::Crown, "Crown", Gems(30), "Somebody has to run this town."}, SkinSlot::Hat,
                 WardrobeHead);
    AddAccessory(shelf, {items::Sunglasses, "Sunglasses", Money(300), "Nobody will know you."}, SkinSlot::Glass,
                 WardrobeHead);
    // AddAccessory fills in Glass alone; the second slot is appended to the item it returns, so
    // the mask ends up occupying both Glass and Mask.
    AddAccessory(shelf, {items::DivingMask, "Diving mask", Money(600), "The harbour is murky all the same."},
                 SkinSlot::Glass, WardrobeHead)
        ->OccupiedSlots.push_back(SkinSlot::Mask);
    AddAccessory(shelf,
                 {items::PowerBracelet, "Copper bracelet", Money(900),
                  "The look of the power bracelet, without its power. It hums, though."},
                 SkinSlot::LeftBracelet, Wardrobe, PreviewAnimType::Braslet);
    // The second figure counts for energy and explosions alike: the heavy vest gets 45 against
    // bullets and 30 against each of the other two.
    const auto vest = [&](const Listing& listing, int againstBullets, int againstOthers) {
        const auto armor =
            AddAccessory<GameItemArmor>(shelf, listing, SkinSlot::Chest, Wardrobe, PreviewAnimType::Body);
        armor->DefenceAgainstBullet = againstBullets;
        armor->DefenceAgainstEnergy = armor->DefenceAgainstExplosion = againstOthers;
    };
    vest({items::LightVest, "Light vest", Money(700, 2), "Looks the part. Just do not count on it."}, 20, 10);
    vest({items::HeavyVest, "Heavy vest", Money(1800, 6), "All for show, and quite a show."}, 45, 30);
}

}  // namespace

void StockWardrobe(Ref<Node> catalogue, const PlayScene& scene) {
    const Ref<Node> closet = scene.Managers->AddChild("Closet");
    // The hero must exist and carry a StuffHelper by now.
    scene.Hero->Get<StuffHelper>()->DefaultClotheses = Pieces(closet, HeroOutfit());
    const Shelf clothes(catalogue, items::ClothesCategory, ItemsTypes::Clothes, "Clothes", "tshirt-crew");
    StockSuits(clothes, closet);
    StockClothes(clothes);
    StockAccessories(Shelf(catalogue, items::AccessoriesCategory, ItemsTypes::Accessory, "Accessories", "sunglasses"));
    // Both lookups go through the catalogue, so this has to follow the stocking of both shelves.
    // The assignment replaces the hoodie's whole list with the one beanie.
    Stocked<GameItemClothes>(catalogue, items::HarbourHoodie)->RelatedAccesories = {
        Stocked<GameItemAccessory>(catalogue, items::HarbourBeanie)};
}

Ref<Node> AddDummy(Ref<Node> parent) {
    const Ref<Node> dummy = parent->AddChild("Dummy");
    const auto helper = dummy->Add<PreviewStuffHelper>();
    const Ref<Node> model = AddHeroFigure(dummy);
    // The figure must have a node called Grip.R, or there is nothing to hang the weapon on.
    helper->PreviewWeaponPlaceholder = model->FindDescendant("Grip.R")->AddChild("Weapon");
    // A previewed gun with a foregrip brings the left hand onto it, as the hero holds it.
    const auto leftHand = model->Add<PreviewIKHandler>();
    // The placeholder's parent is the right hand's grip, so the target is a sibling of the weapon
    // node and moves along with that hand.
    leftHand->leftIKHandTarget = helper->PreviewWeaponPlaceholder->Parent()->AddChild("LeftHandTarget");
    // The hint hangs from the model itself, not from a hand, so it keeps its place beside the body
    // while the arms move.
    leftHand->leftIKHandHint = model->AddChild("LeftElbowHint", {-0.5f, 0.9f, 0.2f});
    if (const auto cape = model->GetInChildren<Cape>()) cape->UsesRealTime = true;  // The shop pauses the game.
    // Without real time the dummy's poses would freeze along with the paused game, just as the
    // cape would.
    model->Add<Animator>(PreviewGraph())->UsesRealTime = true;
    dummy->Add<PrevewAnimationController>();
    return dummy;
}

}  // namespace content

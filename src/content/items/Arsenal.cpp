/*
 * Fills the shop's weapon and ammunition shelves from two constant tables. A weapon offer becomes
 * an item holding a template weapon, an icon and a preview model that is shown on the dummy; a
 * weapon without an offer goes through the same steps and ends up hidden. An ammunition offer
 * becomes an item as well, and also gets a container node under the holder that points back to it.
 * StockWeapons has to add the table before it dresses the dummy in the laser glasses, because it
 * finds them through the catalogue.
 */
#include "content/items/Shelf.h"
#include "content/weapons/WeaponModels.h"
#include "content/weapons/Weapons.h"
#include "game/combat/effects/HandPoses.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/Weapon.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/items/GameItemWeapon.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using Name = WeaponNameList;
using Pose = PreviewAnimType;

// The listed accessories end at 651 and the supplies begin at 700, so this id collides with
// neither.
constexpr int WornVisorId = 690;  // Among the accessories, but never owned or stored.

// Stance is the pose the dummy takes while it previews the weapon. Description is a plain pointer
// to a literal, which lets the whole table be constexpr.
struct WeaponOffer {
    Name Weapon;
    Price Cost;
    Pose Stance;
    const char* Description;
};

/// In the shop's order. Weapons that are not here can still be found or lent.
constexpr WeaponOffer WeaponOffers[] = {
    {Name::Glock, Money(200), Pose::Pistol, "A light, honest pistol. The first thing to buy."},
    {Name::Magnum, Money(700), Pose::Pistol, "Six rounds, and each of them ends an argument."},
    {Name::DesertEagle, Money(1400, 3), Pose::Pistol, "A hand cannon with a magazine."},
    {Name::Uzi, Money(800), Pose::Pistol, "Empties itself in a breath. Best up close."},
    {Name::Ak74, Money(1000), Pose::Rifle, "A rugged rifle that works in any weather."},
    {Name::M4A1, Money(2200, 3), Pose::Rifle, "Steady, quick and accurate at range."},
    {Name::PKM, Money(4500, 5), Pose::Rifle, "A belt-fed gun for when the street is full."},
    {Name::ShortShotgun, Money(900), Pose::Shotgun, "Wide spread, short reach, no patience."},
    {Name::Shotgun, Money(1600, 2), Pose::Shotgun, "The dock watch's favourite pump gun."},
    {Name::SPAS, Money(3400, 4), Pose::Shotgun, "A shotgun that loads the next shell itself."},
    {Name::Launcher, Money(5000, 5), Pose::Shotgun, "Lobs grenades over cars and walls."},
    {Name::RPG, Money(7500, 6), Pose::RPG, "One rocket, one less tank."},
    {Name::FLASH, Gems(60, 6), Pose::RPG, "Its rockets find their own way."},
    {Name::Minigun, Gems(80, 1, 1), Pose::Minigun, "Six barrels. Give it a moment to spin up."},
    {Name::Blaster, Money(3000, 4), Pose::Pistol, "A sidearm that spits bolts of light."},
    {Name::Lasergun, Money(6000, 7), Pose::Rifle, "A straight line from you to the problem."},
    {Name::Railgun, Gems(100, 1, 2), Pose::Rifle, "Slow to charge, and armour means nothing to it."},
    {Name::Teslagun, Gems(70, 5), Pose::Rifle, "Holds a live arc on whatever you point it at."},
    {Name::HandFlamethrower, Gems(45, 3), Pose::Braslet, "A jet of fire from the wrist."},
    {Name::LaserGlasses, Gems(55, 4), Pose::Idle, "Looks can kill."},
    {Name::Baton, Money(50), Pose::Melee, "Short, hard and easy to carry."},
    {Name::SmallKnife, Money(80), Pose::Knife, "Quicker than it is impressive."},
    {Name::Bat, Money(120), Pose::BaseBoll, "Knocks them out of the park."},
    {Name::Crowbar, Money(180), Pose::Melee, "Opens crates, doors and negotiations."},
    {Name::GolfClub, Money(260), Pose::BaseBoll, "Long reach, and a lovely follow-through."},
    {Name::Knife, Money(350), Pose::Knife, "A serious blade for close work."},
    {Name::Axe, Money(600, 2), Pose::AXE, "Borrowed from the fire brigade."},
    {Name::PlasmaBlades, Gems(35, 3), Pose::Melee, "Edges hotter than the sun."},
};

// Cost is in money and pays for the whole pack, not for one round: 30 rounds of mm9 cost 20
// together.
struct AmmoOffer {
    AmmoTypes Ammo;
    int Rounds;
    int Cost;
};

constexpr AmmoOffer AmmoOffers[] = {
    {AmmoTypes::mm9, 30, 20},        {AmmoTypes::Magnum357, 18, 35},    {AmmoTypes::NATO556mm, 60, 60},
    {AmmoTypes::mm762, 60, 60},      {AmmoTypes::cal12, 16, 40},        {AmmoTypes::Grenade, 6, 120},
    {AmmoTypes::Rocket, 3, 180},     {AmmoTypes::HomingRocket, 4, 300}, {AmmoTypes::Battery, 50, 90},
    {AmmoTypes::HVBattery, 12, 150},
};

// Serves both the offers in the table and the hidden weapons, for which StockWeapons makes up an
// offer on the spot. The item is returned so that the caller can still change its shop settings.
Ref<GameItemWeapon> AddWeapon(const Shelf& shelf, const WeaponOffer& offer) {
    const Ref<Weapon> weapon = WeaponTemplate(offer.Weapon);
    const auto item =
        shelf.Add<GameItemWeapon>({items::WeaponId(offer.Weapon), weapon->Name, offer.Cost, offer.Description});
    item->Weapon = weapon;
    item->ShopVariables.ItemIcon = WeaponIcon(offer.Weapon);
    const Ref<Node> preview = PreviewModel(EnumName(offer.Weapon), WeaponMesh(offer.Weapon));
    // Only some models name a foregrip. The point becomes a target for the dummy's hand, unless
    // the preview already has a child of that name, so a model never gets a second one here.
    const std::optional<Vec3> foregrip = ModelOf(offer.Weapon).Foregrip;
    if (foregrip && !preview->Find("Foregrip")) preview->AddChild("Foregrip", *foregrip)->Add<PreviewHandTarget>();
    item->PreviewVariables.PreviewModel = preview;
    ShowOnDummy(*item, PreviewCameraPositions::Weaponry, offer.Stance);
    return item;
}

/// The dummy wears the visor on its face, which takes an accessory that is not for sale.
void PreviewVisorOnFace(const Shelf& shelf, GameItemWeapon& visor) {
    const auto worn = shelf.Add<GameItemAccessory>({WornVisorId, "Worn visor", {}, {}});
    // The shelf was opened for weapons, so the type that makes this an accessory is set by hand.
    worn->Type = ItemsTypes::Accessory;
    worn->ShopVariables.HideInShop = true;
    worn->OccupiedSlots = {SkinSlot::Glass};
    // The visor shares the preview model that AddWeapon gave the glasses, so the glasses must be
    // complete before this function runs.
    worn->ModelPrefab = visor.PreviewVariables.PreviewModel;
    visor.CustomPreviewWeapon = worn;
    // AddWeapon has already set up the glasses with the weaponry camera; this second call asks for
    // the close view of the head instead.
    ShowOnDummy(visor, PreviewCameraPositions::WardrobeHead, Pose::Idle);
}

}  // namespace

void StockWeapons(Ref<Node> catalogue) {
    const Shelf shelf(catalogue, items::WeaponsCategory, ItemsTypes::Weapon, "Weapons", "target");
    for (const WeaponOffer& offer : WeaponOffers) AddWeapon(shelf, offer);
    // The result is dereferenced at once, so the glasses must keep their row in WeaponOffers.
    // Without it they would only be added by the loop below, after this lookup.
    PreviewVisorOnFace(shelf, *Stocked<GameItemWeapon>(catalogue, items::WeaponId(Name::LaserGlasses)));
    for (const Name weapon : AllWeapons()) {
        // Weapons from the table are already on the shelf. Skipping them keeps each weapon id,
        // which is 100 plus the enum value, from being added twice.
        if (std::ranges::count(WeaponOffers, weapon, &WeaponOffer::Weapon) > 0) continue;
        // The made-up offer has no price and no text. The item still exists in the catalogue under
        // its usual id, so it can be looked up like one that is for sale.
        AddWeapon(shelf, {weapon, {}, Pose::Idle, ""})->ShopVariables.HideInShop = true;
    }
}

void StockAmmo(Ref<Node> catalogue, Ref<Node> holder) {
    const Shelf shelf(catalogue, items::AmmoCategory, ItemsTypes::PatronContainer, "Ammo", "chart-bar");
    for (const auto& [ammo, rounds, cost] : AmmoOffers) {
        const auto item =
            shelf.Add<GameItemAmmo>({items::AmmoId(ammo), std::string(AmmoName(ammo)), Money(cost),
                                     fmt::format("A pack of {}, shared by every gun that takes them.", rounds)});
        item->AmmoType = ammo;
        item->ShopVariables.InstantEquip = true;
        // Zero stands for no limit, as ammunition is bought over and over.
        item->ShopVariables.MaxAmount = 0;
        // One purchase gives the whole pack, the same number of rounds that the description
        // quotes.
        item->ShopVariables.PerStackAmount = rounds;
        ShowOnCounter(*item, AmmoMesh(ammo));
        item->ShopVariables.ItemIcon = AmmoIcon(ammo);
        // The container's node is named after the enum value, and the container refers to the very
        // item that was just stocked.
        holder->AddChild(EnumName(ammo))->Add<JointAmmoContainer>()->GameItemAmmo = item;
    }
}

}  // namespace content

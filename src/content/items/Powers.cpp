/*
 * Fills the Powers category of the catalogue. `StockPowers` makes the shelf, and three functions
 * put offers on it through `AddPower`, which sets the slot row, badge and preview and returns the
 * item. The caller then links that item to a script on the hero, a button of the HUD or another
 * item. So the hero and the HUD must exist first, and the skin and weapons that the body powers
 * refer to must already be in the catalogue.
 */
#include "content/items/Shelf.h"
#include "content/kit/Palette.h"
#include "content/scenes/PlayScene.h"
#include "content/weapons/PowerIcons.h"
#include "engine/render/Font.h"
#include "game/combat/powers/CastMeteorSwarm.h"
#include "game/combat/powers/ElectroCharging.h"
#include "game/combat/powers/FlameThrowerAbility.h"
#include "game/combat/powers/ForceField.h"
#include "game/combat/powers/GroundPunch.h"
#include "game/combat/powers/SuperKick.h"
#include "game/combat/powers/SuperSonicStrike.h"
#include "game/combat/powers/ThunderBolt.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/shop/items/GameItemAbility.h"
#include "game/shop/items/GameItemSkin.h"
#include "game/shop/items/GameItemWeapon.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using Pose = PreviewAnimType;

// The kind of slot a power takes. `AddPower` derives the item's `IsActive`, the last line of its
// description and the colour of its badge from it.
enum class Row { Active, Passive };

// All that `AddPower` needs for one item. `Icon` is a glyph name for `Badge`, and `Stance` is the
// pose the dummy takes in the preview.
struct PowerOffer {
    Listing Terms;
    Row Slots;
    const char* Icon;
    Pose Stance;
};

template <class Kind>
Ref<Kind> AddPower(const Shelf& shelf, PowerOffer offer) {
    const bool active = offer.Slots == Row::Active;
    // Added before `shelf.Add`, which passes the description on to the item. The offer is taken by
    // value, so the caller's text stays as it was. The counts are plain text here, while the power
    // dialog takes its own from `Loadout`, so the two have to be kept in step.
    offer.Terms.Description += active ? "\n\nTakes one of 3 active slots." : "\n\nTakes one of 5 passive slots.";
    const Ref<Kind> power = shelf.Add<Kind>(offer.Terms);
    power->IsActive = active;
    // Has to follow `shelf.Add`, which overwrites the whole of `ShopVariables`, icon included.
    power->ShopVariables.ItemIcon = Badge(offer.Icon, active ? palette::Orange : palette::Blue);
    ShowOnDummy(*power, PreviewCameraPositions::Weaponry, offer.Stance);
    return power;
}

/// The hero's component for a power, switched off until the power is equipped.
template <class Script>
Ref<Script> Dormant(const PlayScene& scene) {
    // Scripts on inactive nodes count too. Only the component is switched off, not its node. The
    // result is empty if the hero has no such script, so callers that read its fields check it
    // first, and the others store it as it is.
    const auto script = scene.Hero->GetInChildren<Script>(Inactive::Include);
    if (script) script->SetEnabled(false);
    return script;
}

// Finds a HUD button by its node name at any depth and hides it, for an item to keep. The result
// is empty if the HUD has none of that name, so a renamed button must be renamed here as well.
Ref<Node> HiddenButton(const PlayScene& scene, std::string_view name) {
    const Ref<Node> button = scene.Hud->FindDescendant(name);
    if (button) button->SetActive(false);
    return button;
}

// Adds the passive powers for getting about. The rope, flight and landing classes each serve
// several offers: a basic one, and extras that are separate items with their own id and price and
// set a single flag. The second argument of `Money` is the player level, so `Money(1200, 2)` asks
// for 1200 and level 2.
void StockMovement(const Shelf& shelf, const PlayScene& scene) {
    AddPower<GameItemWallClimb>(
        shelf, {{items::WallClimb, "Wall climbing", Money(0), "Run at any wall and keep going. Yours for nothing."},
                Row::Passive,
                "stairs",
                Pose::ClimbWalls});
    // The basic rope is the one that holds the button. The sky hook below is of the same class but
    // sets `UseInFly` instead.
    AddPower<GameItemRope>(shelf, {{items::Rope, "Rope", Money(150),
                                    "Shoot a line at a wall to fly to it, or at a person or a car to pull it over. "
                                    "Flying to walls needs Wall climbing."},
                                   Row::Passive,
                                   "anchor",
                                   Pose::ShootRope})
        ->ShotRopeButton = HiddenButton(scene, "RopeButton");
    AddPower<GameItemSuperSprint>(shelf, {{items::SuperSprint, "Super sprint", Money(500),
                                           "Outrun the traffic, and bowl over whatever is in the way."},
                                          Row::Passive,
                                          "run",
                                          Pose::Legs})
        ->NewSprintIcon = Font::Icon("fast-forward");
    AddPower<GameItemSuperLanding>(
        shelf, {{items::SuperLanding, "Hero landing", Money(300), "Land on your feet from any height."},
                Row::Passive,
                "download",
                Pose::SuperLanding});
    AddPower<GameItemSuperBoots>(
        shelf, {{items::SuperBoots, "Spring heels", Money(1200, 2), "Jump far higher, and land safely too."},
                Row::Passive,
                "chevron-double-up",
                Pose::Legs});
    // Holds the button for flying. The two later offers of this class have none and set only what
    // the hero withstands in the air.
    AddPower<GameItemFly>(shelf, {{items::Flight, "Flight", Money(2000, 2), "Leave the streets behind."},
                                  Row::Passive,
                                  "airplane",
                                  Pose::IronFly})
        ->FlyButton = HiddenButton(scene, "FlyButton");
    AddPower<GameItemRope>(shelf, {{items::FlightRope, "Sky hook", Money(1500, 4),
                                    "Pull people and cars to you in flight, even without the rope. Needs flight."},
                                   Row::Passive,
                                   "link-variant",
                                   Pose::ShootRope})
        ->UseInFly = true;
    AddPower<GameItemFly>(shelf, {{items::FlightCrashProof, "Hard head", Money(1800, 4),
                                   "No collision knocks you out of the air. Needs flight."},
                                  Row::Passive,
                                  "shield",
                                  Pose::IronFly})
        ->CollisionInvulnerInFly = true;
    AddPower<GameItemFly>(shelf, {{items::FlightBlastProof, "Storm rider", Money(2400, 5),
                                   "No explosion knocks you out of the air. Needs flight."},
                                  Row::Passive,
                                  "weather-windy",
                                  Pose::IronFly})
        ->ExplosionInvulnerInFly = true;
    AddPower<GameItemSuperLanding>(shelf, {{items::LandingBlast, "Crater", Money(1600, 3),
                                            "Your hero landings end in a blast. Needs Hero landing or Spring heels."},
                                           Row::Passive,
                                           "radar",
                                           Pose::SuperLanding})
        ->SuperLandingExplosion = true;
}

// Adds the active powers. A plain `GameItemAbility` gets the hero's script as its `Talent`, while
// the kick and the recharge have classes of their own with fields for a button. `Dormant` also
// switches each script off, so a power left out here would keep its script as the hero was built
// with it.
void StockAttacks(const Shelf& shelf, const PlayScene& scene) {
    const auto kick = AddPower<GameItemSuperKick>(
        shelf, {{items::SuperKick, "Super kick", Money(400),
                 "Send people, cars and street props flying. It lights up when one is close in front of you."},
                Row::Active,
                power_icons::SuperKick,
                Pose::SuperKick});
    // The item takes only the button, not the script. The button is read at this moment, so the
    // script must have been given it before the shop is built.
    if (const auto script = Dormant<SuperKick>(scene)) kick->KickButton = script->SuperKickButton;

    AddPower<GameItemAbility>(
        shelf, {{items::GroundPunch, "Ground punch", Money(900), "Strike the street and floor everyone around you."},
                Row::Active,
                power_icons::GroundPunch,
                Pose::SuperLanding})
        ->Talent = Dormant<GroundPunch>(scene);
    AddPower<GameItemAbility>(
        shelf, {{items::LightningBolt, "Lightning bolt", Money(1300, 2), "In the arena, strike three rivals at once."},
                Row::Active,
                power_icons::LightningBolt,
                Pose::ShootRope})
        ->Talent = Dormant<ThunderBolt>(scene);

    const auto charge = AddPower<GameItemElectroCharging>(
        shelf, {{items::ElectroCharging, "Recharge", Money(700),
                 "Draw health and energy from the power cabinets on the pavements, when you are short of either."},
                Row::Active,
                power_icons::Recharge,
                Pose::Hands});
    // Unlike the kick, this item keeps the script as well as its button. Without a script on the
    // hero both fields stay as they were.
    if (const auto script = Dormant<ElectroCharging>(scene)) {
        charge->ElectroChargingScript = script;
        charge->ElectroChargingButton = script->ElectroChargingButton;
    }

    AddPower<GameItemAbility>(
        shelf, {{items::FlameBreath, "Fire hands", Money(2600, 3), "Pour out flame for as long as your energy lasts."},
                Row::Active,
                power_icons::FireHands,
                Pose::Hands})
        ->Talent = Dormant<FlameThrowerAbility>(scene);
    AddPower<GameItemAbility>(shelf,
                              {{items::SonicStrike, "Sonic strike", Money(3500, 5), "Dash ahead behind a shock wave."},
                               Row::Active,
                               power_icons::SonicStrike,
                               Pose::Hands})
        ->Talent = Dormant<SuperSonicStrike>(scene);
    // Priced in gems: 90 of them, at player level 1 and VIP level 2.
    AddPower<GameItemAbility>(
        shelf, {{items::MeteorSwarm, "Meteor swarm", Gems(90, 1, 2), "Bring the sky down on a whole block."},
                Row::Active,
                power_icons::MeteorSwarm,
                Pose::ShowMeThatShit})
        ->Talent = Dormant<CastMeteorSwarm>(scene);
}

// Adds the passive powers that protect the hero or strengthen his blows. It takes the catalogue
// too, because two of them point to items in other categories.
void StockBodyPowers(const Shelf& shelf, Ref<Node> catalogue, const PlayScene& scene) {
    AddPower<GameItemAbility>(shelf, {{items::ForceField, "Force field", Gems(40, 3),
                                       "A shield takes the hits. Charging at a cabinet refills it."},
                                      Row::Passive,
                                      "shield-outline",
                                      Pose::Body})
        ->Talent = Dormant<ForceField>(scene);
    // The skin is looked up by id among the items stocked so far. If the bracelet were stocked
    // later, the list would hold one empty reference.
    AddPower<GameItemPowerFists>(
        shelf, {{items::PowerFists, "Power bracelet", Gems(20, 2),
                 "Wear it, and your hero landings shake the street. Needs Hero landing or Spring heels."},
                Row::Passive,
                "adjust",
                Pose::Braslet})
        ->RelatedSkins = {Stocked<GameItemSkin>(catalogue, items::PowerBracelet)};
    const auto fists = AddPower<GameItemReplaceFist>(
        shelf, {{items::StormFists, "Storm fists", Money(2800, 4), "Your bare hands hit with lightning."},
                Row::Passive,
                "flash",
                Pose::Hands});
    // Both lookups go by weapon id and by class, so the weapons must be in the catalogue as
    // `GameItemWeapon`. The item holds the lightning fists and the plain ones side by side.
    fists->NewFist = Stocked<GameItemWeapon>(catalogue, items::WeaponId(WeaponNameList::LightningFist));
    fists->SimpleFist = Stocked<GameItemWeapon>(catalogue, items::WeaponId(WeaponNameList::Fists));
}

}  // namespace

void StockPowers(Ref<Node> catalogue, const PlayScene& scene) {
    // The name "Powers" is also the name of the category's node, by which `AddCatalogue` finds it
    // to put it first. Change both together.
    const Shelf shelf(catalogue, items::PowersCategory, ItemsTypes::Ability, "Powers", "flash");
    StockMovement(shelf, scene);
    StockAttacks(shelf, scene);
    StockBodyPowers(shelf, catalogue, scene);
}

}  // namespace content

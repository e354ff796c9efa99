/*
 * Plays short fights in the game through key presses, taps on the screen and a simulated clock,
 * and checks weapons, powers, the shield and the power bar by what the player would see or lose.
 * The fixture starts the city and clears a yard, and places in the tests are mostly given as
 * offsets from that yard, with z pointing ahead of the hero. A typical test arms or grants
 * something, stages a passive target or a car, acts, and then waits for a condition with a time
 * limit. Many timings are checked from both sides: a fixed wait after which nothing may have
 * changed yet, then a short window in which it must. Baselines such as ammunition or stamina are
 * read just before the action, since the hero's state carries on through a test.
 */
#include "content/vehicles/Vehicles.h"
#include "content/weapons/Weapons.h"
#include "engine/base/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Lines.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/combat/effects/EffectArea.h"
#include "game/combat/effects/HitEffects.h"
#include "game/combat/effects/ParticleControls.h"
#include "game/combat/powers/FlameThrowerAbility.h"
#include "game/combat/powers/ForceField.h"
#include "game/combat/powers/SuperKick.h"
#include "game/combat/powers/Transformer.h"
#include "game/combat/weapons/FlameThrower.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

class PlayCombat : public FightScene {
public:
    // The city has to run before the yard is staged in it. Both happen in the constructor, so each
    // test body starts with the hero in the yard.
    PlayCombat() {
        StartCity();
        StageYard();
    }

    /// Someone who stands still, whatever happens, and is hard to kill.
    static Ref<HumanoidStatusNPC> Target(Vec3 offset, float health = 5000) {
        // Staged as a gang member and relabelled a civilian at the end, so the faction that counts
        // during the test is the later one. Clearing OnHitEvent takes off whatever would react to
        // a hit, and the neutral action type covers the rest; without them a struck target could
        // walk out of the line of fire.
        const auto npc = Stage(Faction::Gang, 0, Yard + offset);
        npc->Health.Setup(health, health);
        npc->OnHitEvent.Clear();
        npc->BaseNPC->SpecificNpcLinks->SmartActionType = ActionType::Neutral;
        npc->Faction = Faction::Civilian;
        return npc;
    }

    /// A parked car, broadside to the hero.
    Ref<DrivableVehicle> Car(Vec3 offset) {
        RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
        // The car comes from the pool, as vehicles in the game do, and the yaw of 90 degrees turns
        // its side to a hero who looks along z. The half second afterwards lets it come to rest on
        // its wheels before a test measures its movement.
        const Ref<Node> car = PoolManager::Instance()->GetFromPool(
            content::VehicleTemplate(VehicleList::Sedan)->GetNode(), Yard + offset, FromEuler(0, 90, 0));
        RunFor(0.5s);
        return car->Get<DrivableVehicle>();
    }

    // Holds the trigger until the magazine count drops below the count read at the start, so it
    // also works for weapons that need a moment before the first shot. The assertion leaves this
    // helper but not the test that called it; a weapon that fails to fire is reported here, and
    // the test runs on.
    void FireOnce() {
        const int loaded = Gun()->AmmoInCartridgeCount();
        ASSERT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return Gun()->AmmoInCartridgeCount() < loaded; }, 3s));
    }

    // Static, so that lambdas without a capture can call it as a condition to wait for.
    static float Stamina() { return Hero().stats.stamina.Current; }
};

TEST_F(PlayCombat, AGunIsChosenOnTheWheelFiredAndReloaded) {
    // Opens the universal slot before the gun is put there. Without this purchase a tap on the
    // slot brings up an offer to sell it instead of a weapon.
    ShopManager::Instance()->Give(ItemsManager::Find(items::SlotKey + UniversalSlot));
    Arm(WeaponNameList::Glock);
    // The gun is put away again, so that finding it in hand later proves that the wheel drew it.
    DrawWeapon(WeaponNameList::Fists);
    TapKey(Key::Tab);
    // The open wheel stops the game clock, hence a frame time of zero.
    EXPECT_EQ(Time::Delta(), 0);
    Tap("Slot" + std::to_string(UniversalSlot));
    RunFor(2s);
    ASSERT_TRUE(Gun());
    EXPECT_FALSE(Shown("ChooseWeaponPanel"));

    const auto target = Target({0, 0, 10});
    LookAt(target->AimPoint());
    // Read before the first shot: this is the count that the reload at the end must bring back.
    const int loaded = Gun()->AmmoInCartridgeCount();
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*target) > 0; }, 2s));
    EXPECT_LT(Gun()->AmmoInCartridgeCount(), loaded);
    EXPECT_TRUE(ShowsText(Gun()->AmmoCountText()));
    TapKey(Key::R);
    EXPECT_TRUE(RunUntil([&] { return Gun()->AmmoInCartridgeCount() == loaded; }, 3s));
}

TEST_F(PlayCombat, AShotFlashesLeavesATracerAndKicksTheCamera) {
    Arm(WeaponNameList::Glock);
    // The manager holds one light for muzzle flashes, so its place has to be compared with the
    // muzzle of the gun in hand.
    const auto flash = WeaponManager::Instance()->FlashLight;
    ASSERT_TRUE(flash);
    const auto tracer = TraceSFX::Instance()->GetNode()->GetInChildren<ParticleEmitter>();
    RunFor(2s);
    // The height of the view direction before the shot. The direction has length one, so a rise of
    // 0.003 is a kick of about 0.17 degrees for a level view; anything smaller does not count.
    const float level = View()->Forward().y;
    ASSERT_EQ(tracer->ParticleCount(), 0);
    // The wait ends as soon as the light is on. The next two checks thus look at the moment of the
    // shot, before the flash fades or a second tracer can join the first.
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return flash->Intensity > 0; }, 2s));
    EXPECT_LT(Distance(flash->GetNode()->Position(), Gun()->Muzzle->Position()), 0.5f);
    EXPECT_EQ(tracer->ParticleCount(), 1);
    EXPECT_TRUE(RunUntil([&] { return View()->Forward().y > level + 0.003f; }, 0.2s));
    RunFor(0.15s);
    EXPECT_EQ(flash->Intensity, 0);
}

TEST_F(PlayCombat, OnTheWheelAnEmptySlotIsDeadAndALockedOneIsForSale) {
    // With bare fists there is no ammunition to show, so the text is off before the wheel is
    // opened.
    EXPECT_FALSE(Hero().WeaponController()->AmmoText->Enabled());
    TapKey(Key::Tab);
    RunFor(0.3s);
    EXPECT_FALSE(Shown("Slot4")->Get<ui::Button>()->Interactable);
    // Nothing has bought this slot here, unlike in the test of the wheel above, so the same tap
    // leads to the shop's question.
    Tap("Slot" + std::to_string(UniversalSlot));
    RunFor(0.3s);
    EXPECT_TRUE(ShowsText("Buy slot?"));
}

TEST_F(PlayCombat, TheRotaryGunSpinsUpFirstAndVanishesASecondAfterFiring) {
    Arm(WeaponNameList::Minigun);
    const int loaded = Gun()->AmmoInCartridgeCount();
    // The node is kept from the start, because the test has to look at the barrels after they are
    // gone from the scene.
    const Ref<Node> barrels = Gun()->WeaponObjects.front();
    HoldKey(Key::MouseLeft);
    // Two looks at one long press: after 0.5 s the magazine is still full, and after 1.5 s it is
    // not. The spin-up therefore ends somewhere between the two.
    RunFor(0.5s);
    EXPECT_EQ(Gun()->AmmoInCartridgeCount(), loaded);
    RunFor(1s);
    EXPECT_LT(Gun()->AmmoInCartridgeCount(), loaded);
    ReleaseKey(Key::MouseLeft);
    // The same method for the end: still visible 0.8 s after the key is let go, gone at 1.4 s.
    RunFor(0.8s);
    EXPECT_TRUE(barrels->ActiveInScene());
    RunFor(0.6s);
    EXPECT_FALSE(barrels->ActiveInScene());
}

TEST_F(PlayCombat, AnIncendiaryLeavesAFireThatBurnsWhoeverEntersUntilItEnds) {
    Arm(WeaponNameList::FLASH);
    LookAt(Yard + Vec3(0, 0, 15));
    FireOnce();
    ASSERT_TRUE(RunUntil([] { return bool(Scenes::Find<DamageOverTimeArea>()); }, 2s));
    const auto fire = Scenes::Find<DamageOverTimeArea>();
    // The target is staged well after the impact, so that the fire on the ground is the one thing
    // left that can hurt it.
    RunFor(1.6s);
    // Target adds the yard's position itself, so the yard is subtracted first, and Flat drops the
    // height. A fire at yard + (1, 0, 14) gives a target at yard + (3, 0, 14), two metres to the
    // side of its centre.
    const auto target = Target(Flat(fire->GetNode()->Position() - Yard) + axis::Right * 2.0f);
    EXPECT_TRUE(RunUntil([&] { return Lost(*target) > 0; }, 1.2s));
    // The wait above ends at the first loss, so this is the size of a single burn, not a sum.
    EXPECT_EQ(Lost(*target), 100);
    ASSERT_TRUE(RunUntil([&] { return !fire->IsActive(); }, 5s));
    const float burnt = Lost(*target);
    // The first burn came within 1.2 s, so a fire that was still working would show another loss
    // in this time.
    RunFor(1.2s);
    EXPECT_EQ(Lost(*target), burnt);
}

TEST_F(PlayCombat, TheArcGunStrikesSeveralAtOnceAndOtherwiseSparksIntoTheAir) {
    Arm(WeaponNameList::Teslagun);
    FireOnce();
    std::vector<float> lengths;
    // The gun carries its bolts as children whether they are in use or not, so the ones not
    // showing are left out. ElementsAre with one matcher demands exactly one bolt, with a length
    // from 3 to 4 m, when there is nobody to strike.
    for (const auto& bolt : Gun()->GetNode()->GetAllInChildren<BoltRenderer>()) {
        if (bolt->IsShowing()) lengths.push_back(Distance(Gun()->Muzzle->Position(), bolt->EndPosition));
    }
    EXPECT_THAT(lengths, testing::ElementsAre(testing::FloatNear(3.5f, 0.5f)));

    // Seen from the yard's origin, these two stand about 4.1 and 5.1 m away and the third 12 m.
    // The first two must both be hurt in one hold, while the distant one keeps all his health.
    const auto left = Target({-1, 0, 4});
    const auto right = Target({1, 0, 5});
    const auto beyond = Target({0, 0, 12});
    EXPECT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*left) > 0 && Lost(*right) > 0; }, 2s));
    EXPECT_EQ(Lost(*beyond), 0);
}

TEST_F(PlayCombat, TheFlameGloveNeedsTenStaminaAndDiesAfterTheLastAttack) {
    Arm(WeaponNameList::HandFlamethrower);
    const auto burns = [] { return Gun().As<FlameThrower>()->Working(); };
    // Sets the stamina again at each look, so that neither recovery nor the flame's own use can
    // carry it over the limit while the key is held. A value of 9 must fail for the whole second,
    // and 12 must light the glove within it.
    const auto lightsAt = [&](float stamina) {
        return HoldUntil(
            Key::MouseLeft,
            [&] {
                Hero().stats.stamina.Current = stamina;
                return burns();
            },
            1s);
    };
    EXPECT_FALSE(lightsAt(9));
    EXPECT_TRUE(lightsAt(12));
    // No further attack follows, so the flame lives on what the last one gave it: it still burns
    // after 2.7 s and has to be out by 3.3 s.
    RunFor(2.7s);
    EXPECT_TRUE(burns());
    EXPECT_TRUE(RunUntil([&] { return !burns(); }, 0.6s));
}

TEST_F(PlayCombat, EveryWeaponHurtsWhatItIsAimedAt) {
    int turn = 0;
    for (const WeaponNameList weapon : content::AllWeapons()) {
        SCOPED_TRACE(EnumName(weapon));
        if (weapon == WeaponNameList::Fists) continue;
        // Some of these weapons explode, and the hero has to outlive the whole list. Stamina is
        // refilled as well, since a weapon that costs stamina would otherwise depend on what was
        // used before it.
        Hero().Immortal = true;
        Hero().stats.stamina.Setup();
        // Each in a lane of its own, as arcs would go into the bodies of earlier targets.
        const float lane = 10 * float(turn++ % 9 - 4);
        PlaceHero(Yard + axis::Right * lane);
        Arm(weapon);
        // Gun() is null for a melee weapon, so it is asked first in both lines. A melee target
        // stands within arm's reach at 1.1 m, one for an explosive weapon without a stamina cost
        // at 16 m, the others at 4 m.
        const bool explosive = Gun() && Gun()->WeaponDamageType == DamageType::Explosion && Gun()->StaminaCost == 0;
        const auto target = Target({lane, 0, !Gun() ? 1.1f : explosive ? 16.0f : 4.0f});
        if (Gun()) LookAt(target->AimPoint());
        // A target that is no longer live counts as hurt too, as a blast may knock it down before
        // a loss can be read from it.
        EXPECT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return Lost(*target) > 0 || !target->IsLive(); }, 4s));
        // Removes the target whatever the weapon did to it, and the four seconds let the fight die
        // down before the next weapon is drawn.
        target->Die();
        RunFor(4s);
    }
}

TEST_F(PlayCombat, EachStrikeCostsStaminaHurtsAndSparesTheHero) {
    struct Case {
        const char* Button;
        // Zero skips the purchase below, as the hero has that strike from the beginning.
        int Item;  // 0 for the innate one.
        float Range;
    };
    for (const Case power : {Case{"ElectroShotButton", 0, 12},
                             {"GroundPunchButton", items::GroundPunch, 3},
                             {"SuperKickButton", items::SuperKick, 1.5f},
                             {"SuperSonicButton", items::SonicStrike, 14}}) {
        SCOPED_TRACE(power.Button);
        PlaceHero(Yard);
        if (power.Item) Grant(power.Item);
        // Lets the previous strike end before the stamina is filled up and read, so that the drop
        // measured below belongs to the power of this turn.
        RunFor(7s);
        Hero().stats.stamina.Setup();
        // With 10 health a single strike has to be enough. The target stands at the distance given
        // for the power, so the range is tested along with the damage.
        const auto target = Target({0, 0, power.Range}, 10);
        LookAt(target->AimPoint());
        const float before = Stamina();
        Tap(power.Button);
        EXPECT_TRUE(RunUntil([&] { return Stamina() < before; }, 1s));
        EXPECT_TRUE(RunUntil([&] { return target->Dead; }, 4s));
        EXPECT_EQ(Lost(Hero()), 0);
    }
}

TEST_F(PlayCombat, TheGroundPunchIsOfferedOnlyOnFootWithStaminaAndAfterItsPause) {
    Grant(items::GroundPunch);
    const auto offered = [&] { return bool(Shown("GroundPunchButton")); };
    const float before = Stamina();
    Tap("GroundPunchButton");
    // The punch costs 50. The tolerance of 2 leaves room for what the hero recovers while the tap
    // is played.
    EXPECT_NEAR(before - Stamina(), 50, 2);
    // Filled up at once, so that the pause alone can hide the button. It is still hidden after 2.7
    // s and back by 3.2 s.
    Hero().stats.stamina.Setup();
    RunFor(2.7s);
    EXPECT_FALSE(offered());
    EXPECT_TRUE(RunUntil(offered, 0.5s));

    // Just under the price of 50, with the pause already over, so the button can be missing for
    // one reason only.
    Hero().stats.stamina.Current = 45;
    RunFrames(2);
    EXPECT_FALSE(offered());
    Hero().stats.stamina.Setup();
    // Stamina is full again before he is lifted, and 0.2 s is too short to fall three metres, so
    // being in the air is what hides the button.
    PlaceHero(Yard + axis::Up * 3.0f);
    RunFor(0.2s);
    EXPECT_FALSE(offered());
}

// A power whose button is hidden leaves a dim socket with its key; a press there says what keeps it back.
TEST_F(PlayCombat, APowerOutOfReachSaysWhyAtAPressOfItsSocketOrKey) {
    Grant(items::GroundPunch);
    Grant(items::SuperKick);
    // Starts the pause, which is the first of four obstacles. They are set up one at a time, with
    // the stamina refilled in between, so that each message has a single cause.
    Tap("GroundPunchButton");
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("GroundPunchButtonSlot/Socket")); }, 0.5s));
    Tap("GroundPunchButtonSlot/Socket");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Still cooling down"); }, 0.5s));
    RunFor(3.5s);  // Until it has cooled down.

    Hero().stats.stamina.Current = 10;
    RunFrames(2);
    // The key is used here instead of the socket; both ways must lead to an explanation.
    TapKey(Key::Digit2);
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Not enough stamina"); }, 0.5s));

    Hero().stats.stamina.Setup();
    RunFrames(2);
    Tap("SuperKickButtonSlot/Socket");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Nothing close enough to kick"); }, 0.5s));

    PlaceHero(Yard + axis::Up * 6.0f);
    RunFor(0.2s);
    Tap("GroundPunchButtonSlot/Socket");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Only with both feet on the ground"); }, 0.5s));
    Shot("power-out-of-reach");
}

TEST_F(PlayCombat, AKickIsCreditedForThatDeathOnly) {
    Grant(items::SuperKick);
    // Checked before the victim is staged: with nobody in reach the kick is not offered.
    EXPECT_FALSE(Shown("SuperKickButton"));
    const auto victim = Target({0, 0, 1.5f}, 10);
    Tap("SuperKickButton");
    ASSERT_TRUE(RunUntil([&] { return victim->Dead; }, 1s));
    EXPECT_EQ(victim->KilledByAbillity, WeaponNameList::Ability);
    // The kick state must have ended with the blow, or later deaths would be credited to the kick
    // as well.
    EXPECT_FALSE(SuperKick::IsInKickState());

    // Bodies are pooled, so the test stages new people until the dead victim's body is handed out
    // again, which shows as victim being live. Twenty tries are the limit, placed two metres apart
    // so that they do not stand in one another. The reused body must not bring along the credit
    // for its former death.
    for (int taken = 0; taken < 20 && !victim->IsLive(); ++taken) Target({float(2 * taken), 0, 20});
    RunFrames(2);
    ASSERT_TRUE(victim->IsLive());
    EXPECT_EQ(victim->KilledByAbillity, WeaponNameList::None);
}

TEST_F(PlayCombat, AKickThrowsACar) {
    Grant(items::SuperKick);
    // The car starts 2.6 m ahead and has to pass 7 m, so it must travel at least 4.4 m; a mere
    // nudge does not pass.
    const auto car = Car({0, 0.05f, 2.6f});
    Tap("SuperKickButton");
    EXPECT_TRUE(RunUntil([&] { return car->GetNode()->Position().z > Yard.z + 7; }, 2s));
}

TEST_F(PlayCombat, ThePowerBarKeepsTheHerosPowersTogetherAndEachOnItsKey) {
    for (const int item : {items::GroundPunch, items::SuperKick, items::SonicStrike}) Grant(item);
    RunFor(4s);
    const auto left = [&](std::string_view slot) { return Shown(slot)->Get<ui::Rect>()->ScreenRect().Min.x; };
    ASSERT_TRUE(Shown("SuperKickButtonSlot")) << "A power held back keeps its place";
    EXPECT_FALSE(Shown("SuperKickButton")) << "Nobody is near to kick";
    EXPECT_TRUE(Shown("SuperKickButtonSlot/Socket/KeyCap")) << "with its key";
    EXPECT_FALSE(Shown("FlameButtonSlot")) << "A power not bought takes no room";

    // The distance between the first two slots is the measure for the others. Equal steps across
    // the kick's slot show that a power that is held back leaves neither a gap nor an overlap.
    const float pitch = left("GroundPunchButtonSlot") - left("ElectroShotButtonSlot");
    EXPECT_GT(pitch, 0);
    EXPECT_NEAR(left("SuperKickButtonSlot") - left("GroundPunchButtonSlot"), pitch, 0.5f);
    EXPECT_NEAR(left("SuperSonicButtonSlot") - left("SuperKickButtonSlot"), pitch, 0.5f);
    EXPECT_EQ(Shown("SuperSonicButton")->Get<ui::Rect>()->ScreenRect(),
              Shown("SuperSonicButtonSlot")->Get<ui::Rect>()->ScreenRect());
    EXPECT_FALSE(Shown("SuperSonicButtonSlot/Socket")) << "A button that is shown covers its socket";
    Shot("power-bar");

    // The strike sits fourth from the left but answers to 7. Keys belong to the powers and do not
    // move up when others are not owned.
    const float before = Stamina();
    TapKey(Key::Digit7);
    EXPECT_TRUE(RunUntil([&] { return Stamina() < before; }, 1s)) << "The sonic strike keeps the key 7";
}

TEST_F(PlayCombat, ARocketTossesACarAndSetsItTumbling) {
    Arm(WeaponNameList::RPG);
    const auto car = Car({0, 0.05f, 22});
    // The aim is at the ground, 4 m short of the car's place, so it is the blast that has to lift
    // the car.
    LookAt(Yard + Vec3(0, 0, 18));
    FireOnce();
    const auto body = car->MainRigidbody();
    ASSERT_TRUE(RunUntil([&] { return body->Velocity().y > 1; }, 2s));
    EXPECT_GT(Length(body->AngularVelocity()), 1);
}

TEST_F(PlayCombat, TheRobotTakesItsTimeToFoldKeepsTheCarsHealthAndNeedsHeadroom) {
    Grant(items::RobotForm);
    RunFor(3s);
    const auto isCar = [] { return Hero().Transformer->currentForm == TransformerForm::Car; };
    TapKey(Key::G);
    // Folding takes between 3.6 and 4 s: he is still a robot at the first look and must be a car
    // by the end of the window.
    RunFor(3.6s);
    EXPECT_FALSE(isCar());
    ASSERT_TRUE(RunUntil(isCar, 0.4s));
    RunFor(0.5s);
    // In car form the hero's node hangs below the vehicle, so its status is found by going up
    // through the parents. The 50 points are taken from the car, not from him.
    Hero().GetNode()->GetInParents<DrivableVehicle>()->GetVehicleStatus()->OnHit(DamageType::Instant, {}, 50, {}, {});

    const Ref<Node> roof = StageBlock(Yard + axis::Up * 3.0f, {10, 0.5f, 10});
    TapKey(Key::G);
    // The roof is 3 m above the yard, and the key must not even begin the change. Once the roof is
    // off, the same key works.
    EXPECT_FALSE(Hero().Transformer->transformating);
    roof->SetActive(false);
    RunFor(0.2s);
    const float wounded = Lost(Hero());
    // Read while he is still a car: the loss is already his. It may have shrunk a little from 50,
    // hence the limit of 40.
    EXPECT_GT(wounded, 40);
    TapKey(Key::G);
    RunFor(3.3s);
    EXPECT_TRUE(isCar());
    EXPECT_TRUE(RunUntil([&] { return !isCar(); }, 0.4s));
    EXPECT_NEAR(Lost(Hero()), wounded, 20);  // It heals a little meanwhile.
}

TEST_F(PlayCombat, EachActivePowerWearsOnItsButtonTheGlyphOfItsShopBadge) {
    // Hidden buttons must be found too, as most of these powers are not owned here, so inactive
    // images are searched as well. A missing button yields a text that cannot match a badge, and
    // the failure then says what was wrong.
    const auto glyphOn = [](std::string_view button) -> std::string {
        for (const Ref<ui::Image>& image : Scenes::FindAll<ui::Image>(Inactive::Include)) {
            if (image->GetNode()->Name() == button)
                return image->GetNode()->Find("Icon")->Get<ui::Image>()->Picture->Name;
        }
        return "no such button";
    };
    for (const auto& [button, item] : {std::pair{"SuperKickButton", items::SuperKick},
                                       {"GroundPunchButton", items::GroundPunch},
                                       {"ThunderButton", items::LightningBolt},
                                       {"ChargeButton", items::ElectroCharging},
                                       {"FlameButton", items::FlameBreath},
                                       {"SuperSonicButton", items::SonicStrike},
                                       {"MeteorButton", items::MeteorSwarm}}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(ItemsManager::Find(item)->ShopVariables.ItemIcon->Name, "Badge-" + glyphOn(button));
    }
}

TEST_F(PlayCombat, ACastPowerCanBeUsedTheMomentItIsBought) {
    // The dash goes last, as it takes the hero off the yard.
    for (const auto& [button, item] : {std::pair{"MeteorButton", items::MeteorSwarm},
                                       {"ThunderButton", items::LightningBolt},
                                       {"SuperSonicButton", items::SonicStrike}}) {
        SCOPED_TRACE(button);
        PlaceHero(Yard);
        Grant(item);
        // No time passes between the purchase and this look, so a power that began its life with a
        // cooldown would fail here.
        ASSERT_TRUE(Shown(button));
        EXPECT_EQ(Shown(button)->Get<ui::Image>()->FillAmount, 1) << "Whole, not cooling down";
        EXPECT_FALSE(Shown(fmt::format("{}Slot/Socket", button))) << "No dim disc behind it";
        const float before = Stamina();
        Tap(button);
        EXPECT_TRUE(RunUntil([&] { return Stamina() < before; }, 1s));
        RunFor(8s);  // Until the cast is over and the hero is free.
        Hero().stats.stamina.Setup();
    }
}

TEST_F(PlayCombat, MeteorsPullTheCameraBackSpareTheHeroAndLetHimGo) {
    Grant(items::MeteorSwarm);
    RunFor(1s);
    const auto cameraRange = [] { return Distance(View()->Position(), HeroPosition()); };
    // Measured before the cast. The camera must go beyond one and a half times this distance
    // during the meteors and return to within a metre of it afterwards.
    const float usual = cameraRange();
    Tap("MeteorButton");
    RunFor(2.5s);
    EXPECT_GT(cameraRange(), usual * 1.5f);
    RunFor(6s);
    EXPECT_EQ(Lost(Hero()), 0);
    EXPECT_NEAR(cameraRange(), usual, 1);
    // Walking three metres proves that the cast has given the controls back.
    EXPECT_TRUE(HoldUntil(
        Key::W, [] { return Distance(HeroPosition(), Yard) > 3; }, 2s));

    // It cools down as a wedge over the dim disc, and covers the disc again once whole.
    ASSERT_TRUE(Shown("MeteorButton"));
    // The socket shows while the button is partly filled, and it disappearing is the sign that the
    // cooldown is over.
    EXPECT_TRUE(Shown("MeteorButtonSlot/Socket"));
    Shot("meteor-cooling");
    EXPECT_TRUE(RunUntil([&] { return !Shown("MeteorButtonSlot/Socket"); }, 9s));
    EXPECT_TRUE(Shown("MeteorButton"));
}

TEST_F(PlayCombat, ASuperSprintOutrunsTheSprintAndBowlsOverWhoeverIsInTheWay) {
    // Runs the same stretch from a standing start each time, so the two speeds can be compared.
    // The keys are let go before the return, or the second run would begin with them already held.
    const auto sprintSpeed = [&] {
        PlaceHero(Yard + Vec3(-10, 0, -30));
        RunFor(0.5s);
        HoldKey(Key::W);
        HoldKey(Key::Shift);
        RunFor(2s);
        const float speed = Length(HeroVelocity());
        ReleaseKey(Key::Shift);
        ReleaseKey(Key::W);
        return speed;
    };
    const float sprint = sprintSpeed();
    Grant(items::SuperSprint);
    EXPECT_GT(sprintSpeed(), 1.8f * sprint);

    // Staged after both measured runs, which go along x = -10 and must not meet him.
    const auto bystander = Target({0, 0, 10}, 300);
    PlaceHero(Yard);
    RunFor(0.5s);
    HoldKey(Key::W);
    HoldKey(Key::Shift);
    ASSERT_TRUE(RunUntil([&] { return !bystander->IsLive(); }, 3s)) << "Thrown to the ground";
    // He stood at 10 m, so 14 m is well past him: the collision may not stop the hero, nor throw
    // him down.
    EXPECT_TRUE(RunUntil([] { return HeroPosition().z > Yard.z + 14; }, 1s)) << "and run past";
    EXPECT_FALSE(Hero().CurrentRagdoll());
}

TEST_F(PlayCombat, ACraterTakesHeroLandingsAndThenBlastsWhereTheHeroComesDown) {
    Grant(items::LandingBlast);
    const auto bystander = Target({2, 0, 7});  // Where the leap below comes down.
    // A drop from 6 m beside the bystander, before the boots are granted. It shows that the blast
    // depends on hero landings and not on height.
    PlaceHero(Yard + Vec3(0, 6, 7));
    RunFor(3s);
    EXPECT_EQ(Lost(*bystander), 0) << "Without hero landings a fall is only a fall";

    Grant(items::SuperBoots);
    PlaceHero(Yard);
    RunFor(0.5s);
    TapKey(Key::Space);
    // Height is checked on the way up, so that the loss below is known to follow a real leap.
    ASSERT_TRUE(RunUntil([] { return HeroPosition().y > Yard.y + 10; }, 2s));
    EXPECT_TRUE(RunUntil([&] { return Lost(*bystander) > 0; }, 5s));
    EXPECT_TRUE(Locomotion().AnimOnGround);
}

TEST_F(PlayCombat, TheFlameDrainsStaminaAndACabinetGivesItBack) {
    Grant(items::FlameBreath);
    Grant(items::ElectroCharging);
    // The finger stays down until Release, as the flame burns for as long as it is pressed.
    const int finger = Press("FlameButton");
    EXPECT_TRUE(RunUntil([] { return Stamina() < Hero().stats.stamina.Max - 25; }, 6s));
    Release(finger);

    PlaceHero(Scenes::FindNode("PowerCabinet")->Position() + Vec3(0, -0.9f, -1.5f));
    // Halved by hand so that the cabinet has something to restore. The wait ends when less than a
    // fiftieth of the maximum is missing.
    Hero().Health.Current = Hero().Health.Max / 2;
    RunFor(0.5s);
    Press("ChargeButton");
    RunFor(1s);
    Shot("recharge");
    EXPECT_TRUE(RunUntil([] { return Lost(Hero()) < Hero().Health.Max * 0.02f; }, 30s));
}

TEST_F(PlayCombat, TheFlamePowerLightsAfterASecondAndAJumpPutsItOut) {
    Grant(items::FlameBreath);
    const auto flame = Hero().GetNode()->GetInChildren<FlameThrowerAbility>()->FlameThrower;
    Press("FlameButton");
    // The finger has been down for 0.8 s without a flame, and it must come by 1.2 s.
    RunFor(0.8s);
    EXPECT_FALSE(flame->Working());
    ASSERT_TRUE(RunUntil([&] { return flame->Working(); }, 0.4s));
    EXPECT_TRUE(HoldUntil(
        Key::Space, [&] { return !flame->Working(); }, 0.5s));
    // Rules out the other explanation: the jump put the flame out while there was still plenty of
    // stamina to feed it.
    EXPECT_GT(Stamina(), Hero().stats.stamina.Max / 4);
}

TEST_F(PlayCombat, TheShieldSwallowsTheHitThatBreaksItAndACabinetRefillsIt) {
    // Asks whether the label is shown before reading it, so that it can be called at any time,
    // also before the shield is bought.
    const auto charge = [&] { return Shown("ShieldCharge") ? Shown("ShieldCharge")->Get<ui::Text>()->Content : ""; };
    EXPECT_EQ(charge(), "");
    Grant(items::ForceField);
    RunFor(0.1s);
    EXPECT_EQ(charge(), "100");
    const auto shield = Hero().GetNode()->GetInChildren<ForceField>();
    // A hit of 50 meets a charge of 30. The shield breaks, and the remaining 20 must not reach the
    // hero.
    shield->ForceFieldStat.Current = 30;
    Hero().OnHit(DamageType::Bullet, {}, 50, {}, {});
    EXPECT_EQ(Lost(Hero()), 0);
    EXPECT_FALSE(shield->IsUp());
    EXPECT_EQ(charge(), "0");

    Grant(items::ElectroCharging);
    PlaceHero(Scenes::FindNode("PowerCabinet")->Position() + Vec3(0, -0.9f, -1.5f));
    RunFor(0.5s);
    Press("ChargeButton");
    EXPECT_TRUE(RunUntil([&] { return shield->ForceFieldStat.Current > 95; }, 6s));
    RunFor(1s);
    // The charge may go on changing, so the label is compared with the value of this moment,
    // rounded the same way the display does it.
    EXPECT_EQ(charge(), WholeText(shield->ForceFieldStat.Current));
    Shot("shield-charge");
}

TEST_F(PlayCombat, ThreeQuickKillsMakeACombo) {
    Arm(WeaponNameList::Bat);
    // One health point makes each first blow a kill, and the places 0, 4 and 8 m to the right keep
    // the victims apart. The three must follow quickly, as the bonus lapses with time.
    for (int kill = 0; kill < 3; ++kill) {
        PlaceHero(Yard + axis::Right * float(4 * kill));
        const auto target = Target({float(4 * kill), 0, 1.1f}, 1);
        ASSERT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return target->Dead; }, 3s));
    }
    EXPECT_TRUE(ShowsText("X3 COMBO with " + content::WeaponTemplate(WeaponNameList::Bat)->Name));
    const auto bat = Hero().WeaponController()->CurrentWeapon();
    // The combo raises the bat's 40 by three tenths: 40 * 1.3 = 52. After 5.1 s it is back at 40.
    EXPECT_FLOAT_EQ(bat->Damage, 52);
    RunFor(5.1s);
    EXPECT_FLOAT_EQ(bat->Damage, 40);
}

TEST_F(PlayCombat, ARocketThrowsThoseInTheOpenAndSparesThoseBehindAWall) {
    Arm(WeaponNameList::RPG);
    // The first block gives the rocket something to hit at 24.5 m, its near face. The second is a
    // thin wall that runs from 20 to 28 m between the impact and the sheltered man. Both men are
    // about 3.5 m from the impact, so the wall alone explains why one is spared.
    StageBlock(Yard + Vec3(0, 0, 25), {2, 4, 1});
    StageBlock(Yard + Vec3(2.5f, 0, 24), {0.5f, 5, 8});
    const auto exposed = Target({-3, 0, 23});
    const auto sheltered = Target({3.5f, 0, 24});
    LookAt(Yard + Vec3(0, 1, 24.5f));
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*exposed) > 0; }, 4s));
    EXPECT_TRUE(exposed->GetRagdollHips());
    EXPECT_EQ(Lost(*sheltered), 0);

    // The crater smoulders on for a second and a half, and has stopped before the visual goes.
    const auto smoulder = Scenes::Find<FadeOutParticles>();
    ASSERT_TRUE(smoulder);
    const auto smoke = smoulder->GetNode()->Get<ParticleEmitter>();
    // Two looks again: smoke at one second, none at two, with the effect itself still live. Taking
    // it away while it smoked would cut the smoke off.
    RunFor(1s);
    EXPECT_TRUE(smoke->IsEmitting());
    RunFor(1s);
    EXPECT_FALSE(smoke->IsEmitting());
    EXPECT_TRUE(smoulder->IsLive());
}

TEST_F(PlayCombat, ACabinetsSparksJumpFromPoleToPole) {
    const Ref<Node> cabinet = Scenes::FindNode("PowerCabinet");
    PlaceHero(cabinet->Position() + Vec3(0, -0.9f, -2.5f));
    RunFor(0.5s);
    const auto gap = cabinet->GetInChildren<RotateParticle>();
    ASSERT_TRUE(gap);
    const Vec3 across = gap->Target->Position() - gap->GetNode()->Position();
    EXPECT_THAT(gap->GetNode()->Forward(), IsNear(Normalized(across), 0.01));
    const auto& sparks = *gap->Particles.at(0);
    // Lifetime times speed is the way a spark flies. It has to equal the gap, or sparks would die
    // halfway or shoot past the far pole; a gap of 0.6 m, for instance, needs 0.2 s at 3 m/s.
    EXPECT_NEAR(sparks.Lifetime * sparks.Speed, Length(across), 0.01);
    EXPECT_TRUE(sparks.IsEmitting());
    Shot("cabinet-sparks");
}

// His hands hold the wall, so no weapon fires there, and the controls offer no shot until he lets go.
TEST_F(PlayCombat, OnAWallAGunFromTheWheelOffersNoShotUntilHeLetsGo) {
    ShopManager::Instance()->Give(ItemsManager::Find(items::SlotKey + UniversalSlot));
    Arm(WeaponNameList::Glock);
    // He starts with his fists, since a leap at a wall puts a gun away; the gun is to come from
    // the wheel once he hangs there.
    DrawWeapon(WeaponNameList::Fists);
    Grant(items::WallClimb);
    // The block is 20 m deep around z = 13, so its near face is 3 m ahead, which a second of
    // walking covers.
    StageBlock(Yard + Vec3(0, 0, 13), {20, 9, 20});
    PlaceHero(Yard);
    HoldKey(Key::W);
    RunFor(1s);
    TapKey(Key::Space);
    ASSERT_TRUE(RunUntil([] { return Locomotion().IsWallClimbing(); }, 3s));
    EXPECT_FALSE(Shown("FireButton"));
    TapKey(Key::Tab);
    Tap("Slot" + std::to_string(UniversalSlot));
    RunFor(1s);
    // Both must hold together: had he dropped off the wall, the missing buttons would prove
    // nothing.
    ASSERT_TRUE(Gun() && Locomotion().IsWallClimbing());
    EXPECT_FALSE(Shown("FireButton") || Shown("AimButton"));
    Shot("gun-on-a-wall");
    // W is let go first, so that the jump takes him off the wall instead of pressing him on
    // against it.
    ReleaseKey(Key::W);
    TapKey(Key::Space);
    ASSERT_TRUE(RunUntil([] { return Locomotion().AnimOnGround; }, 3s));
    RunFrames();
    EXPECT_TRUE(Shown("FireButton")) << "His fists again, as a leap at a wall puts the gun away";
}

}  // namespace

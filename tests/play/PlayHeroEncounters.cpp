/*
 * Plays out meetings between the hero and people, vehicles and power-ups in a staged city, driving
 * it through key presses and button taps and then polling the scene until a condition holds or a
 * time limit passes. The vehicle tests share one chain: Board walks up and gets in,
 * AwaitGetOutButton waits until leaving is possible, and ExpectBackOnFoot checks that the hero has
 * recovered and obeys the keys again. Positions are mostly offsets from Yard, so the yard has to
 * be staged before a test body runs.
 */
#include "content/city/CityLayout.h"
#include "content/interface/kit/Widgets.h"
#include "content/vehicles/Vehicles.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/powers/Transformer.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/TargetManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/items/GameItemPowerUp.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/map/MiniMap.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

class PlayHeroMeets : public FightScene {
public:
    PlayHeroMeets() {
        StartCity();
        StageYard();
    }

    static PlayerInteractionsManager& Entry() { return *PlayerInteractionsManager::Instance(); }

    /// The picture on the button that offers a ride.
    static SpritePtr GetInIcon() {
        // The button's Face wins when it is set; otherwise the Image on the button's own node is
        // used. Null comes back if neither yields an image.
        const auto button = Entry().GetInVehicleButton;
        const auto face = button->Face ? button->Face.As<ui::Image>() : button->GetNode()->Get<ui::Image>();
        return face ? face->Picture : nullptr;
    }

    /// Parks a vehicle beside the hero, walks up to it, sees the button's icon and presses the button.
    Ref<DrivableVehicle> Board(VehicleList model, SpritePtr icon = nullptr) {
        RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
        const Ref<Node> parked = PoolManager::Instance()->GetFromPool(content::VehicleTemplate(model)->GetNode(),
                                                                      Yard + Vec3(5, 0.2f, 0), Quat{});
        RunFor(0.5s);
        // The vehicle stands 5 along x and the walk stops past 3.3, which leaves the hero roughly
        // 1.7 short of its origin. The result of the hold is not checked here; a walk that falls
        // short shows up as a missing GetInButton below.
        HoldUntil(
            Key::D, [&] { return HeroPosition().x > Yard.x + 3.3f; }, 1.5s);
        RunFor(1s);
        EXPECT_TRUE(Shown("GetInButton"));
        // A null icon skips the comparison, so callers that don't care about the picture can leave
        // the argument out.
        if (icon) {
            EXPECT_EQ(GetInIcon(), icon);
        }
        Tap("GetInButton");
        EXPECT_TRUE(RunUntil([] { return Entry().inVehicle; }, 6s));
        // The checks above are EXPECTs, so this returns even when boarding failed. Callers
        // therefore assert AwaitGetOutButton before they go on.
        return parked->Get<DrivableVehicle>();
    }

    bool AwaitGetOutButton() {
        return RunUntil([&] { return bool(Shown("GetOutButton")); }, 8s);
    }

    void ExpectBackOnFoot() {
        // A failed ASSERT leaves only this helper, not the test that called it, so statements
        // after the call still run.
        ASSERT_TRUE(RunUntil([&] { return Shown("OnGroundControls") && !Hero().CurrentRagdoll(); }, 15s));
        // Gives the camera and the body time to settle before the checks on rest, height and
        // upright stance.
        RunFor(3s);
        EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
        EXPECT_LT(Length(HeroVelocity()), 0.1f);
        EXPECT_NEAR(HeroPosition().y, Yard.y, 0.1f);
        EXPECT_THAT(Hero().GetNode()->Up(), IsNear(axis::Up, 0.01));
        // Standing still is not enough: the hero must also pick up speed from a key. This moves
        // it, so a position read after this helper includes the short run.
        EXPECT_TRUE(HoldUntil(
            Key::A, [] { return Length(HeroVelocity()) > 3; }, 2s));
    }
};

TEST_F(PlayHeroMeets, APedestrianWithTheRope) {
    Grant(items::Rope);
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(0, 0, 14));
    LookAt(npc->AimPoint());
    TapKey(Key::Q);
    ASSERT_TRUE(RunUntil([&] { return !npc->IsLive(); }, 1.5s));
    RunFor(1.5s);
    // The pedestrian started 14 away along z, so its hips must have been dragged at least 2
    // towards the hero.
    EXPECT_LT(npc->GetRagdollHips()->Position().z, Yard.z + 12);
    EXPECT_TRUE(RunUntil([&] { return npc->IsLive(); }, 12s));
}

TEST_F(PlayHeroMeets, ATargetThatTurnsTheCrosshairRed) {
    Grant(items::WeaponId(WeaponNameList::Glock));
    DrawWeapon(WeaponNameList::Glock);
    const auto crosshair = TargetManager::Instance()->CrosshairImage;
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(3, 0, 10));
    RunFor(0.5s);
    // Green tells the two tints apart: it is high in a pale crosshair and low in a red one. The
    // pedestrian stands 3 to the side at first, so the tint is sampled before the hero looks at
    // it.
    EXPECT_GT(crosshair->Tint.G, 0.9f);
    LookAt(npc->AimPoint());
    EXPECT_TRUE(RunUntil([&] { return crosshair->Tint.G < 0.3f; }, 0.5s));
    EXPECT_TRUE(TargetManager::Instance()->AutoAimTarget);
}

TEST_F(PlayHeroMeets, AHealthBarOverWhoeverIsHurt) {
    const auto npc = Stage(Faction::Civilian, 0, Yard + Vec3(1.5f, 0, 3));
    RunFor(0.5s);
    // The text is inactive until the pedestrian is hurt, so the search has to include inactive
    // nodes.
    const auto share = npc->GetNode()->GetInChildren<WorldText>(Inactive::Include);
    EXPECT_FALSE(share->IsLive());
    // A quarter of the maximum is taken off: with 100 health, 100 - 25 gives the 75/100 expected
    // below.
    npc->OnHit(DamageType::Instant, {}, npc->Health.Max / 4, {}, {});
    RunFor(0.2s);
    EXPECT_TRUE(share->IsLive());
    EXPECT_EQ(share->Content, "75/100");
    Shot("health-bar");
}

TEST_F(PlayHeroMeets, NoCrosshairWhileItPunches) {
    const auto crosshair = TargetManager::Instance()->CrosshairImage;
    ASSERT_TRUE(crosshair->Enabled());
    EXPECT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return !crosshair->Enabled(); }, 0.5s));
    EXPECT_TRUE(RunUntil([&] { return crosshair->Enabled(); }, 1s));
}

TEST_F(PlayHeroMeets, TheNearestRespawnPointWhenItIsBroughtBack) {
    const Vec3 point = PlayerDieManager::Instance()->RessurectPoints.at(3)->Position();
    // About 1.4 away from the point, well outside the 0.3 tolerance at the end, so the hero passes
    // only if it is really moved there.
    PlaceHero(point + Vec3(1, 0.1f, 1));
    Hero().Die();
    Hero().OnDieAction(false);
    ASSERT_TRUE(Hero().CurrentRagdoll());
    PlayerDieManager::Instance()->RessurectPlayer();
    RunFor(0.5s);
    EXPECT_FALSE(Hero().Dead);
    EXPECT_FALSE(Hero().CurrentRagdoll());
    EXPECT_THAT(HeroPosition(), IsNear(point, 0.3));
}

struct Ride {
    VehicleList Model;
    const char* Panel;
    // A function rather than a sprite, because the parameter values are built when tests are
    // registered, before any fixture has set up a scene. The test body calls it once the city is
    // up.
    SpritePtr (*Icon)();  ///< The picture on the button that offers the ride.
    bool Radio = false;
};

class PlayHeroRides : public PlayHeroMeets, public testing::WithParamInterface<Ride> {};

TEST_P(PlayHeroRides, AfterWalkingToTheDoorAndGetsOutAgain) {
    const auto vehicle = Board(GetParam().Model, GetParam().Icon());
    ASSERT_TRUE(AwaitGetOutButton());
    EXPECT_TRUE(Shown(std::string("Controls/") + GetParam().Panel));
    EXPECT_FALSE(Shown("OnGroundControls"));
    EXPECT_EQ(bool(Shown("RadioPanel")), GetParam().Radio) << "Only where a button changes the station";
    // Copied before driving off, as the distance check at the end measures from where the ride
    // began.
    const Vec3 parked = vehicle->GetNode()->Position();
    // W stays down until after the tap, so the hero gets out while the vehicle is still being
    // driven.
    HoldKey(Key::W);
    RunFor(0.4s);
    Tap("GetOutButton");
    ReleaseKey(Key::W);
    ExpectBackOnFoot();
    EXPECT_LT(Distance(parked, HeroPosition()), 15);
}

// Each row's panel name doubles as the test name's suffix, so panels must be unique and free of
// characters a test name can't hold.
INSTANTIATE_TEST_SUITE_P(, PlayHeroRides,
                         testing::Values(Ride{VehicleList::Sedan, "Car", [] { return Font::Icon("car"); }, true},
                                         Ride{VehicleList::Motorbike, "Moto", [] { return Font::Icon("motorbike"); }},
                                         Ride{VehicleList::Tank, "Tank", content::TankIcon},
                                         Ride{VehicleList::Helicopter, "Copter", [] { return Font::Icon("fan"); }},
                                         Ride{VehicleList::Mech, "Mech", content::MechIcon}),
                         [](const auto& ride) { return ride.param.Panel; });

TEST_F(PlayHeroMeets, TheRoadWhenItLeavesAFastCar) {
    StageBlock(Yard + Vec3(0, -1, 60), {120, 1, 40}, layers::Terrain);
    const auto body = Board(VehicleList::Supercar)->GetNode()->Get<RigidBody>();
    ASSERT_TRUE(AwaitGetOutButton());
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPersonVehicle);
    // Sets the speed directly instead of accelerating up to it; the two frames that follow let it
    // take effect before the hero leaves.
    body->SetVelocity(axis::Forward * 18.0f);
    RunFrames(2);
    TapKey(Key::E);
    ASSERT_TRUE(RunUntil([] { return bool(Hero().CurrentRagdoll()); }, 1.3s));
    ExpectBackOnFoot();
}

TEST_F(PlayHeroMeets, TheAirWhenItLeavesAFlyingHelicopter) {
    const Ref<Node> helicopter = Board(VehicleList::Helicopter)->GetNode();
    ASSERT_TRUE(AwaitGetOutButton());
    ASSERT_TRUE(HoldUntil(
        Key::Space, [&] { return helicopter->Position().y > Yard.y + 30; }, 30s));
    Tap("GetOutButton");
    RunFor(2.4s);
    // Pins down the timing: control must still be off 2.4s after the tap and return within the
    // next 0.5s. It also ensures that the facing below is sampled before the handover.
    ASSERT_FALSE(Hero().Enabled());
    const Vec3 facing = Normalized(Flat(Hero().GetNode()->Forward()));
    ASSERT_TRUE(RunUntil([] { return Hero().Enabled(); }, 0.5s));
    EXPECT_FALSE(Hero().CurrentRagdoll());
    EXPECT_FALSE(Hero().GetNode()->Parent());
    // A dot product under -0.9 means the hero now faces within about 26 degrees of straight back
    // from its earlier heading.
    EXPECT_LT(Dot(facing, Hero().GetNode()->Forward()), -0.9f);
}

class PlayHeroWalksRound : public FightScene, public testing::WithParamInterface<VehicleList> {};

TEST_P(PlayHeroWalksRound, ToTheDoorFromTheFarSide) {
    StartCity();
    const content::city::Site kerb = content::city::Parked(4, 2, content::city::Compass::South);
    // The hero goes to the kerb first and waits, for the same reason as in Board: the sectors must
    // follow before a vehicle is placed there.
    PlaceHero(kerb.At({3, 0.3f, 0}));
    RunFor(2s);
    const auto vehicle =
        PoolManager::Instance()
            ->GetFromPool(content::VehicleTemplate(GetParam())->GetNode(), kerb.At({0, 0.1f, 0}), kerb.Rotation())
            ->Get<DrivableVehicle>();
    RunFor(0.5s);
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.at(1)->Position() + axis::Up * 0.2f);
    RunFor(0.5s);
    Tap("GetInButton");
    // Well before the hero gives up walking and is simply put in.
    EXPECT_TRUE(RunUntil([] { return PlayerInteractionsManager::Instance()->inVehicle; }, 7s));
}

INSTANTIATE_TEST_SUITE_P(, PlayHeroWalksRound, testing::Values(VehicleList::Sedan, VehicleList::Bicycle),
                         [](const auto& model) { return std::string(EnumName(model.param)); });

TEST_F(PlayHeroMeets, ItsRobotFormWhichFoldsIntoACar) {
    // Kept to compare identities: the power-up makes Hero() return a different Player, and ending
    // it must bring back this very one.
    const Ref<Player> caped = &Hero();
    const auto powerUp = ItemsManager::Find(items::RobotForm).As<GameItemPowerUp>();
    Grant(items::RobotForm);
    RunFor(1.5s);
    ASSERT_NE(&Hero(), caped.Get());
    EXPECT_THAT(HeroPosition(), IsNear(Yard, 0.2));
    // Since the hero becomes another object, the map's target has to be switched along with it,
    // both here and on the way back.
    EXPECT_EQ(SceneInstance<MiniMap>::Get()->Target, Hero().GetNode());
    Shot("robot");

    TapKey(Key::G);
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("Controls/Car")); }, 5s));
    EXPECT_TRUE(HoldUntil(
        Key::W, [] { return HeroPosition().z > Yard.z + 6; }, 4s));
    TapKey(Key::G);
    // Leaves time to unfold; the form is read only afterwards, and the run that follows proves
    // that the robot can move again.
    RunFor(4.4s);
    EXPECT_EQ(Hero().Transformer->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(HoldUntil(
        Key::W, [] { return Length(HeroVelocity()) > 3; }, 2s));
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPersonBig);

    // Taken from the robot just before it goes, since the original hero must reappear where the
    // robot stood and not where it was swapped out.
    const Vec3 place = HeroPosition();
    powerUp->Deactivate();
    RunFrames(2);
    ASSERT_EQ(&Hero(), caped.Get());
    EXPECT_THAT(HeroPosition(), IsNear(place, 0.5));
    EXPECT_EQ(SceneInstance<MiniMap>::Get()->Target, Hero().GetNode());
    ExpectBackOnFoot();
    // Read after ExpectBackOnFoot so that its run doesn't count. The jump alone must cost 5: a
    // reading of 100 has to end between 94.9 and 95.1.
    const float stamina = Hero().stats.stamina.Current;
    ASSERT_TRUE(HoldUntil(
        Key::Space, [] { return HeroVelocity().y > 1; }, 0.3s));
    EXPECT_NEAR(stamina - Hero().stats.stamina.Current, 5, 0.1f);
}

}  // namespace

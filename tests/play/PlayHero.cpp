/*
 * Plays the hero through moving, climbing, flying, swimming, the rope, falling, dying and
 * levelling up, by pressing keys, buttons and the stick and letting game time run. The fixture's
 * constructor starts the city and stages a flat yard, and most positions and heights are measured
 * from that yard. Its static helpers read the current hero at each call, so they go on working
 * after a death has replaced him. Abilities have to be granted before their controls are used, and
 * a held key or stick acts until it is released.
 */
#include <set>

#include "content/city/CityLayout.h"
#include "content/effects/Effects.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Cape.h"
#include "engine/render/Font.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/combat/Explosion.h"
#include "game/player/PlayerManager.h"
#include "game/player/TargetManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemAbility.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

using PlaySmoke = CityTest;

// The alias leaves this test on the plain city fixture, so it starts the city itself and runs in
// the real street, not in the staged yard.
TEST_F(PlaySmoke, TheHeroRunsDownTheStreet) {
    StartCity();
    const Vec3 start = HeroPosition();
    HoldKey(Key::W);
    RunFor(2s);
    EXPECT_GT(Distance(start, HeroPosition()), 5);
    EXPECT_TRUE(Locomotion().AnimOnGround);
    Shot("street");
}

class PlayHero : public CityTest {
public:
    // Both steps run before each test body, so a test can rely on a hero who stands on an empty,
    // flat yard with his view along +z.
    PlayHero() {
        StartCity();
        StageYard();
    }

    static float Stamina() { return Hero().stats.stamina.Current; }
    static float Height() { return HeroPosition().y - Yard.y; }
    static float Forward() { return Locomotion().MainAnimator->GetFloat("Forward"); }
    static std::string_view Playing() { return Locomotion().MainAnimator->NextState().Name; }
    // The ragdoll exists only while the hero is knocked down or dead, so its presence tells that
    // he is lying.
    static bool Lying() { return bool(Hero().CurrentRagdoll()); }

    /// How far the head is to the right of the hips, across the hero.
    static float HeadToTheRight() {
        // Projecting onto the body's own right makes the result independent of where he faces:
        // positive leans right, negative leans left, and close to zero is upright.
        const Ref<Node> body = Hero().GetNode();
        return Dot(body->FindDescendant("head")->Position() - body->FindDescendant("hips")->Position(), body->Right());
    }

    /// How far the right foot is ahead of the left, along the hero.
    static float RightFootAhead() {
        // Positive when the right foot leads and negative when the left one does, whichever way he
        // faces.
        const Ref<Node> body = Hero().GetNode();
        return Dot(body->FindDescendant("foot.R")->Position() - body->FindDescendant("foot.L")->Position(),
                   body->Forward());
    }

    /// The cosine between the right arm, shoulder to hand, and the line from the shoulder to where the rope goes.
    static float ArmAlongTheRope() {
        const Ref<Node> model = Hero().GetNode();
        const Vec3 shoulder = model->FindDescendant("upper_arm.R")->Position();
        const Vec3 hand = model->FindDescendant("hand.R")->Position();
        // This is the point that the rope test looks at, so the two have to be changed together.
        const Vec3 goal = Yard + Vec3(0, 20, 40);
        return Dot(Normalized(hand - shoulder), Normalized(goal - shoulder));
    }

    /// Neither squatting on its heels nor with its cape through the ground.
    static void ExpectLyingFlatInItsCape(Ref<Node> ragdoll) {
        // All three have to be low: a body squatting on its heels has its hips near the ground but
        // its chest and head well above it.
        for (const char* bone : {"hips", "chest", "head"}) {
            EXPECT_LT(ragdoll->FindDescendant(bone)->Position().y - Yard.y, 0.35f) << bone;
        }
        const auto cape = ragdoll->GetInChildren<Cape>();
        // A fatal assertion in a helper ends only the helper, so the calling test runs on after
        // it.
        ASSERT_TRUE(cape);
        for (const auto& chain : cape->Chains) {
            for (const auto& link : chain) EXPECT_GT(link->Position().y - Yard.y, 0) << link->Name();
        }
    }
};

TEST_F(PlayHero, WalksRunsAndSprints) {
    const int stick = Press("MoveStick");
    RunFor(0.3s);
    // A finger resting on the stick must not move him; only dragging it does.
    EXPECT_LT(Length(HeroVelocity()), 0.01f);
    Drag(stick, {0, 150});
    RunFor(1s);
    // The animator's Forward value tells the gaits apart: 0.4 is a walk, 0.8 a run and 1 a sprint.
    EXPECT_NEAR(Forward(), 0.8f, 0.02f);
    const float running = HeroVelocity().z;

    HoldKey(Key::X);
    RunFor(1s);
    EXPECT_NEAR(Forward(), 0.4f, 0.02f);
    ReleaseKey(Key::X);

    const float rested = Stamina();
    HoldKey(Key::Shift);
    RunFor(2s);
    EXPECT_NEAR(Forward(), 1, 0.02f);
    EXPECT_GT(HeroVelocity().z, running);
    EXPECT_EQ(CameraSubMode(), "Sprint");
    // Two seconds of sprinting cost 0.8, which is 0.4 a second.
    EXPECT_NEAR(rested - Stamina(), 0.8f, 0.05f);
    Shot("hero-sprint");

    ReleaseKey(Key::Shift);
    Release(stick);
    RunFor(1.2s);
    EXPECT_LT(Length(HeroVelocity()), 0.05f);
    // Stamina must still be short 1.2 s after the sprint and full again at 2.4 s, so these two
    // waits bracket the recovery.
    EXPECT_LT(Stamina(), rested);
    RunFor(1.2s);
    EXPECT_NEAR(Stamina(), Hero().stats.stamina.Max, 0.05f);
}

TEST_F(PlayHero, BanksIntoATurnAtARun) {
    const auto lean = [] { return HeadToTheRight(); };
    const int stick = Press("MoveStick");
    Drag(stick, {0, 150});
    RunFor(1s);
    EXPECT_NEAR(lean(), 0, 0.03f);
    const float upright = Length(HeroVelocity());
    Drag(stick, {150, 0});
    float most = 0;
    // The lean lasts only as long as the turn, so its peak is looked for frame by frame over 12
    // frames; a second later he is upright again.
    for (int frame = 0; frame < 12; ++frame) {
        RunFrames(1);
        most = std::max(most, lean());
    }
    EXPECT_GT(most, 0.05f);
    Shot("hero-banks");
    RunFor(1s);
    EXPECT_NEAR(lean(), 0, 0.03f);
    // Turning may change the direction of the run but not its speed.
    EXPECT_NEAR(Length(HeroVelocity()), upright, 0.3f);
}

TEST_F(PlayHero, LooksAndLeansIntoATurnWhileCrouched) {
    HoldKey(Key::C);
    RunFor(0.6s);
    EXPECT_NEAR(HeadToTheRight(), 0, 0.03f);
    const int stick = Press("MoveStick");
    // Right of the camera, and then back to the way it looks, which is to the hero's left by then.
    for (const auto& [side, way] : {std::pair{1.0f, Vec2(150, 0)}, std::pair{-1.0f, Vec2(0, 150)}}) {
        Drag(stick, way);
        float most = 0;
        for (int frame = 0; frame < 12; ++frame) {
            RunFrames(1);
            // The side turns a lean to the left into a positive number: -0.08 times -1 counts as
            // 0.08.
            most = std::max(most, HeadToTheRight() * side);
        }
        EXPECT_GT(most, 0.05f) << "Turning to the " << (side > 0 ? "right" : "left");
        EXPECT_EQ(Playing(), "Crouch");
        if (side > 0) Shot("hero-crouch-turn");
        // Centring the stick stops him, so that the second turn starts from rest and not out of
        // the first.
        Drag(stick, {0, 0});
        RunFor(1s);
    }
    EXPECT_NEAR(HeadToTheRight(), 0, 0.03f);
}

TEST_F(PlayHero, JumpsOffTheLegItRanOnOrWithBothKneesFromAStand) {
    Tap("JumpButton");
    RunFor(0.3s);
    EXPECT_NEAR(RightFootAhead(), 0, 0.06f) << "A standing jump";
    ASSERT_TRUE(RunUntil([] { return Locomotion().AnimOnGround; }, 3s));

    const int stick = Press("MoveStick");
    Drag(stick, {0, 150});
    RunFor(1s);
    std::set<int> leads;
    // Which leg leads depends on the stride at take-off, so up to eight jumps are tried, after
    // waits of 5, 8, 11 and more frames, until both legs have led one.
    for (int jump = 0; jump < 8 && leads.size() < 2; ++jump) {
        RunFrames(5 + 3 * jump);  // Takes off at another point of the stride each time.
        Tap("JumpButton");
        RunFor(0.3s);
        const float leg = Locomotion().MainAnimator->GetFloat("JumpLeg");
        // A value nearer to zero names no clear leading leg, so such a jump is not judged and
        // another is tried.
        if (std::abs(leg) > 0.5f) {
            const int lead = leg > 0 ? 1 : -1;
            EXPECT_GT(RightFootAhead() * float(lead), 0.15f) << "Led by the " << (lead > 0 ? "right" : "left");
            // The insertion succeeds only the first time for each leg, which gives one picture for
            // each.
            if (leads.insert(lead).second) Shot(lead > 0 ? "hero-jump-right-leg" : "hero-jump-left-leg");
        }
        // He has to be down again before the next tap, or there would be no running take-off to
        // look at.
        ASSERT_TRUE(RunUntil([] { return Locomotion().AnimOnGround; }, 3s));
    }
    EXPECT_EQ(leads.size(), 2u) << "Both legs led a jump";
}

TEST_F(PlayHero, MountsKerbsAndStairsAndSlidesAlongWalls) {
    // The blocks share one centre and get higher and shorter, which makes stairs on both sides.
    // Their near edges lie at z = 2, 2.4, 2.8 and so on up to 4, each 0.18 m above the last.
    for (int step = 0; step < 6; ++step)
        StageBlock(Yard + Vec3(0, 0, 6), {8, 0.18f * float(step + 1), 8 - 0.8f * float(step)});
    // Met further from square than a wall that he climbs when he runs at it.
    StageBlock(Yard + Vec3(0, 0, 20), {40, 4, 1})->SetEuler({0, 60, 0});
    HoldKey(Key::W);
    ASSERT_TRUE(RunUntil([] { return HeroPosition().z > Yard.z + 6; }, 3s));
    // At z = 6 he is on the middle of the top step, 6 x 0.18 = 1.08 m up. By z = 14 he has come
    // down the far side, which ends at z = 10.
    EXPECT_NEAR(Height(), 1.08f, 0.05f);
    ASSERT_TRUE(RunUntil([] { return HeroPosition().z > Yard.z + 14; }, 3s));
    EXPECT_NEAR(Height(), 0, 0.05f);
    RunFor(3s);
    // The slanted wall has to turn his run sideways; if it merely stopped him, x would hardly
    // change.
    EXPECT_GT(std::abs(HeroPosition().x - Yard.x), 2);
    EXPECT_FALSE(Lying());
}

TEST_F(PlayHero, JumpsWhileItHasTheStaminaAndCrouches) {
    const float full = Stamina();
    HoldKey(Key::Space);
    ASSERT_TRUE(RunUntil([] { return HeroVelocity().y > 0; }, 0.2s));
    ReleaseKey(Key::Space);
    EXPECT_NEAR(HeroVelocity().y, 5, 0.6f);
    // A jump costs exactly 5, taken at take-off.
    EXPECT_EQ(Stamina(), full - 5);
    RunFor(0.4s);
    Shot("hero-jump");
    RunFor(1.5s);
    EXPECT_NEAR(Height(), 0, 0.03f);
    EXPECT_EQ(Hero().Health.Current, Hero().Health.Max);

    // With 2 left he cannot pay the 5 for a jump, so he stays on the ground and a warning sounds
    // instead.
    Hero().stats.stamina.Set(2);
    Tap("JumpButton");
    EXPECT_TRUE(Locomotion().AnimOnGround);
    EXPECT_THAT(Audio::TakeStarted(), testing::Contains("Warning"));

    HoldKey(Key::C);
    RunFor(0.6s);
    // Crouching shrinks the collider too, not just the pose.
    EXPECT_NEAR(Hero().collider.As<CapsuleCollider>()->Height(), 1.2f, 0.02f);
    EXPECT_EQ(CameraSubMode(), "Crouch");
    Shot("hero-crouch");
}

TEST_F(PlayHero, AHardFallHurtsAndItGetsUpAgain) {
    // Low enough never to glide: past 10 m/s the ground is already within 5 m.
    PlaceHero(Yard + axis::Up * 9.5f);
    ASSERT_TRUE(RunUntil(Lying, 3s));
    // The fall must cost some health but stay far from deadly.
    EXPECT_THAT(Hero().Health.Max - Hero().Health.Current, testing::AllOf(testing::Gt(3), testing::Lt(15)));
    EXPECT_EQ(CameraSubMode(), "Ragdoll");
    RunFor(1.5s);
    ASSERT_TRUE(Lying());
    ExpectLyingFlatInItsCape(Hero().CurrentRagdoll());
    Shot("hero-down");
    // Nothing is pressed in the meantime: he has to get up by himself.
    ASSERT_TRUE(RunUntil([] { return !Lying(); }, 9s));
    RunFor(0.5s);
    EXPECT_NEAR(Height(), 0, 0.05f);
    EXPECT_EQ(CameraSubMode(), "Default");
    // Moving again proves that control came back with his feet, and not just the standing pose.
    HoldKey(Key::W);
    RunFor(1s);
    EXPECT_GT(Length(HeroVelocity()), 3);
}

TEST_F(PlayHero, BootsJumpHighAndLandSoftly) {
    Grant(items::SuperBoots);
    RunFor(0.4s);
    TapKey(Key::Space);
    // He rises past 10 m and must land unhurt, while without the boots a drop of 9.5 m knocks him
    // down.
    ASSERT_TRUE(RunUntil([] { return Height() > 10; }, 2s));
    RunFor(3s);
    EXPECT_TRUE(Locomotion().AnimOnGround);
    EXPECT_FALSE(Lying());
    EXPECT_EQ(Hero().Health.Current, Hero().Health.Max);
}

TEST_F(PlayHero, ClimbsAWallOntoItsRoofOrPushesOff) {
    Grant(items::WallClimb);
    StageBlock(Yard + Vec3(0, 0, 13), {20, 9, 20});
    // Runs him against the wall, whose face is at z = 3, and jumps onto it. The W key stays held
    // on return: the first use lets go of it to push off, and the second keeps it so that he
    // climbs on.
    const auto cling = [&] {
        PlaceHero(Yard);
        HoldKey(Key::W);
        RunFor(1s);
        TapKey(Key::Space);
        return RunUntil([] { return Locomotion().IsWallClimbing() && Height() > 2.5f; }, 3s);
    };
    ASSERT_TRUE(cling());
    EXPECT_EQ(CameraSubMode(), "WallClimb");
    Shot("hero-climb");
    ReleaseKey(Key::W);
    TapKey(Key::Space);
    // A jump without W held throws him backwards off the wall, toward negative z.
    EXPECT_LT(HeroVelocity().z, -2.5f);
    ASSERT_TRUE(RunUntil([] { return Locomotion().AnimOnGround; }, 3s));
    EXPECT_LT(HeroPosition().z, Yard.z + 2);
    RunFor(1s);

    ASSERT_TRUE(cling());
    ASSERT_TRUE(RunUntil([] { return Locomotion().AnimOnGround; }, 8s));
    // With W still held, he climbs over the edge and stands on top of the 9 m block.
    EXPECT_NEAR(Height(), 9, 0.31f);
}

TEST_F(PlayHero, GlidesFromAHeight) {
    Grant(items::SuperLanding);
    PlaceHero(Yard + axis::Up * 45.0f);
    ASSERT_TRUE(RunUntil([] { return Locomotion().IsGliding(); }, 2s));
    EXPECT_EQ(CameraKind(), CameraModeType::Fly);
    RunFor(0.3s);
    // Flat drops the vertical part, so the glide's speed over the ground is checked apart from its
    // fall: 5 m/s with no key held and 13 with W.
    EXPECT_NEAR(Length(Flat(HeroVelocity())), 5, 0.3f);
    HoldKey(Key::W);
    RunFor(0.7s);
    EXPECT_NEAR(Length(Flat(HeroVelocity())), 13, 0.5f);
    EXPECT_NEAR(HeroVelocity().y, -11, 0.5f) << "The cape holds the fall";
    Shot("hero-glide");
    ReleaseKey(Key::W);  // Or the slower fall would carry him off the yard.
    ASSERT_TRUE(RunUntil([] { return Locomotion().AnimOnGround; }, 5s));
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_FALSE(Lying());
}

TEST_F(PlayHero, FliesUpToTheCeilingAndLandsUpright) {
    Grant(items::Flight);
    Tap("FlyButton");
    RunFor(0.3s);
    EXPECT_TRUE(Shown("FlyControls"));
    EXPECT_EQ(CameraSubMode(), "SuperFly");
    PlaceHero(Yard + axis::Up * 30.0f);
    // Shift flies him by itself, without W, and at 30 m/s against 8. The tolerance is a twentieth
    // of each speed, so 1.5 m/s for the sprint.
    for (const auto& [key, speed] : {std::pair{Key::W, 8.0f}, {Key::D, 4.0f}, {Key::S, 4.0f}, {Key::Shift, 30.0f}}) {
        HoldKey(key);
        RunFor(0.8s);
        EXPECT_NEAR(Length(HeroVelocity()), speed, speed * 0.05f) << KeyLabel(key);
        if (key == Key::Shift) {
            EXPECT_EQ(CameraSubMode(), "SuperFlySprint");
            Shot("hero-fly");
        }
        ReleaseKey(key);
    }
    RunFor(2s);
    // This height is counted from the world's zero and not from the yard: put at 130, he has to be
    // brought down to the ceiling at 100.
    PlaceHero(WithY(Yard, 130));
    RunFor(3s);
    EXPECT_NEAR(HeroPosition().y, 100, 1);

    PlaceHero(Yard + axis::Up);
    TapKey(Key::F);
    RunFor(1.5s);
    EXPECT_TRUE(Shown("OnGroundControls"));
    ASSERT_TRUE(Shown("FlyButton"));
    EXPECT_EQ(Shown("FlyButton")->FindDescendant("Icon")->Get<ui::Image>()->Picture, Font::Icon("airplane-takeoff"));
    EXPECT_FALSE(Shown("LandButton"));
    EXPECT_TRUE(Locomotion().AnimOnGround);
    // Flight tilts the body, so landing has to set it exactly upright again.
    EXPECT_THAT(Hero().GetNode()->Up(), IsNear(axis::Up, 0.001));
    EXPECT_EQ(CameraSubMode(), "Default");
}

// From the street the flight skims along the ground until the view looks up; the first take-off says so.
TEST_F(PlayHero, TakesOffFromTheGroundWhenTheViewLooksUp) {
    Grant(items::Flight);
    Tap("FlyButton");
    // The hint must come within half a second of the take-off.
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Look up as you fly on to climb"); }, 0.5s));
    HoldKey(Key::W);
    RunFor(1.5s);
    EXPECT_LT(Height(), 0.5f);
    for (int look = 0; look < 5; ++look) {
        // The point is 20 m up and 30 m ahead of him, and is set again each time because he moves
        // on between the looks.
        LookAt(HeroPosition() + Vec3(0, 20, 0) + Flat(View()->Forward()) * 30.0f);
        RunFor(0.2s);
    }
    EXPECT_GT(Height(), 5);
    ReleaseKey(Key::W);
    Shot("hero-take-off");
}

// The view is the course in flight: left alone it flies level, and a look up keeps climbing once the mouse lets go.
TEST_F(PlayHero, AFlyerHoldsTheCourseTheViewWasLeftOn) {
    Grant(items::Flight);
    Tap("FlyButton");
    RunFor(0.3s);
    PlaceHero(Yard + axis::Up * 40.0f);
    for (const Key key : {Key::W, Key::Shift}) {
        SCOPED_TRACE(KeyLabel(key));
        HoldKey(key);
        RunFor(1s);
        const float start = Height();
        // The first second lets the flight settle; only the three after it count for the height.
        RunFor(3s);
        EXPECT_NEAR(Height(), start, 0.5f) << "Left alone, it neither sinks nor climbs";
        EXPECT_NEAR(ViewPitch(), 0, 1);
        ReleaseKey(key);
    }

    HoldKey(Key::W);
    LookAt(HeroPosition() + Vec3(0, 30, 0) + Flat(View()->Forward()) * 50.0f);
    const float lookedUp = ViewPitch();
    // Looking up gives a negative pitch, so this makes sure that the view really rose before the
    // climb is judged.
    ASSERT_LT(lookedUp, -20);
    const float start = Height();
    RunFor(4s);
    EXPECT_NEAR(ViewPitch(), lookedUp, 2) << "The view stays up with the mouse at rest";
    // Four seconds at 8 m/s are 32 m of flight, and 0.4 is the sine of about 24 degrees, so he
    // must gain at least 12.8 m.
    EXPECT_GT(Height(), start + 4 * 8 * 0.4f) << "and he keeps climbing";
    Shot("hero-climbs-on");
    // The target is at the height of the view itself, not of the hero, which makes the look
    // exactly level.
    LookAt(View()->Position() + Flat(View()->Forward()) * 1000.0f);
    const float level = Height();
    const float levelPitch = ViewPitch();
    RunFor(3s);
    EXPECT_NEAR(ViewPitch(), levelPitch, 1);
    EXPECT_NEAR(levelPitch, 0, 1);
    EXPECT_NEAR(Height(), level, 0.5f);
    ReleaseKey(Key::W);
}

// Far out over the sea, where unseen walls keep everybody in the world, a flyer at full speed is held short of them.
// He met them in the air, fell out of it into deep water and drowned.
TEST_F(PlayHero, AFlyerSprintingOutToSeaIsHeldShortOfTheWorldsEdge) {
    Grant(items::Flight);
    Tap("FlyButton");
    RunFor(0.3s);
    const float health = Hero().Health.Current;
    for (const Vec3 out : {axis::Forward, -axis::Forward, axis::Right, -axis::Right}) {
        SCOPED_TRACE(testing::PrintToString(out));
        // He starts 40 m inside the edge. Three seconds at the sprint's 30 m/s would take him
        // about 90 m, so he reaches the limit unless something holds him.
        PlaceHero(out * (content::city::WorldEdge - 40) + Vec3(0, 20, 0), Yaw(out));
        for (int look = 0; look < 3; ++look) LookAt(HeroPosition() + out * 100.0f);
        HoldKey(Key::W);
        HoldKey(Key::Shift);
        RunFor(3s);
        EXPECT_FALSE(Lying()) << "Not knocked out of the air";
        EXPECT_TRUE(Locomotion().IsSuperFlying());
        EXPECT_LT(Dot(HeroPosition(), out), content::city::WorldEdge - 5);
        const Vec3 along = Cross(axis::Up, out);
        // The aim runs along the edge and slightly inward, one part in five, so a flyer who stuck
        // where he was held would show up.
        LookAt(HeroPosition() + (along - out * 0.2f) * 100.0f);
        const float start = Dot(HeroPosition(), along);
        RunFor(1s);
        EXPECT_GT(Dot(HeroPosition(), along), start + 10) << "It slides along the edge";
        ReleaseKey(Key::Shift);
        ReleaseKey(Key::W);
    }
    // Health is compared once, after all four directions, so damage at any of the edges would show
    // unless it had healed by then.
    EXPECT_EQ(Hero().Health.Current, health);
    Shot("flight-held-at-the-edge");
}

TEST_F(PlayHero, HardHeadKeepsItFlyingIntoAWallAndStormRiderThroughABlast) {
    // The crashes and blasts here may knock him down but must not kill him, as the same hero goes
    // through all of them.
    Hero().Immortal = true;
    Grant(items::Flight);
    const auto wall = StageBlock(Yard + Vec3(0, 0, 25), {30, 20, 2});
    wall->SetActive(false);
    // Takes off from the yard, meets the wall or a blast, and returns whether he was knocked down.
    // The wall's face is 24 m ahead, 0.8 s at 30 m/s, well within the 1.5 s allowed. Before
    // returning it gets him back on the ground, so that the next run starts like the first.
    const auto flyInto = [&](bool blast) {
        PlaceHero(Yard);
        RunFor(0.5s);
        Tap("FlyButton");
        RunFor(1s);
        if (blast) {
            Explosion::TakeAt(content::BlastTemplate(content::BlastKind::Rocket), HeroPosition() + Vec3(2, 0, 2))
                ->Init(nullptr, {});
        } else {
            wall->SetActive(true);
            HoldKey(Key::Shift);
        }
        const bool knocked = RunUntil(Lying, 1.5s);
        ReleaseKey(Key::Shift);
        wall->SetActive(false);
        EXPECT_TRUE(RunUntil([] { return !Lying(); }, 10s));
        if (Locomotion().IsSuperFlying()) Tap("LandButton");  // It may get up in the air.
        RunFor(1.5s);
        return knocked;
    };

    // The guard against walls is already his when the blast comes, so the second round also shows
    // that it does not protect against blasts.
    for (const auto& [guard, blast] : {std::pair{items::FlightCrashProof, false}, {items::FlightBlastProof, true}}) {
        SCOPED_TRACE(blast ? "blast" : "wall");
        EXPECT_TRUE(flyInto(blast)) << "Unguarded, it falls out of the air";
        Grant(guard);
        EXPECT_FALSE(flyInto(blast));
    }
}

TEST_F(PlayHero, TheRopeMissesTheSkyAndPullsToAWall) {
    Grant(items::WallClimb);
    Grant(items::Rope);
    LookAt(Yard + Vec3(0, 25, 40));
    const float full = Stamina();
    Tap("RopeButton");
    RunFor(0.2s);
    EXPECT_EQ(Playing(), "Fail");
    // A rope that finds nothing costs no stamina.
    EXPECT_EQ(Stamina(), full);
    RunFor(1.5s);

    StageBlock(Yard + Vec3(0, 0, 45), {30, 50, 10});
    LookAt(Yard + Vec3(0, 20, 40));
    // Before the throw the arm is more than 60 degrees off the line, so the later check cannot
    // pass on the resting pose.
    EXPECT_LT(ArmAlongTheRope(), 0.5f);
    TapKey(Key::Q);
    RunFor(0.8s);
    EXPECT_EQ(CameraKind(), CameraModeType::Fly);
    EXPECT_GT(ArmAlongTheRope(), 0.97f);  // The clip alone points it within about 30 degrees.
    Shot("hero-rope");
    ASSERT_TRUE(RunUntil([] { return Locomotion().IsWallClimbing(); }, 4s));
    // No key is held in this second: having arrived, he has to cling to the wall by himself.
    RunFor(1s);
    EXPECT_TRUE(Locomotion().IsWallClimbing());
    EXPECT_FALSE(Locomotion().IsRopeFlying());
    EXPECT_NEAR(Height(), 19, 3);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_EQ(CameraSubMode(), "WallClimb");
}

TEST_F(PlayHero, ARopeThatMissesSaysWhyInTheFeed) {
    Grant(items::Rope);
    // The first message depends on his not having wall climbing equipped, so it is taken off
    // before the wall is aimed at.
    StuffManager::Instance()->UnequipAbility(ItemsManager::Find(items::WallClimb).As<GameItemAbility>(), true);
    StageBlock(Yard + Vec3(0, 0, 60), {30, 50, 10});
    struct Case {
        Vec3 Aim;
        const char* Says;
    };
    // The aims are the wall's face 55 m away, the ground 20 m ahead, and a point far off to the
    // left; each is refused for a reason of its own.
    for (const Case miss : {Case{{0, 20, 55}, "Equip Wall climbing to fly to walls"},
                            {{0, 0, 20}, "Nothing for the rope to hold"},
                            {{-150, 40, 0}, "Out of the rope's reach"}}) {
        SCOPED_TRACE(miss.Says);
        LookAt(Yard + miss.Aim);
        const float full = Stamina();
        Tap("RopeButton");
        EXPECT_TRUE(RunUntil([&] { return ShowsText(miss.Says); }, 1s));
        EXPECT_EQ(Stamina(), full);
        EXPECT_FALSE(Locomotion().IsRopeFlying());
        RunFor(4s);
    }

    // Climbing would not help here: in flight the rope flies nobody to a wall.
    Grant(items::WallClimb);
    Grant(items::Flight);
    Tap("FlyButton");
    RunFor(2s);
    LookAt(Yard + Vec3(0, 20, 55));
    Tap("FlyRopeButton");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("In flight the rope only pulls things to you"); }, 1s));
}

// Nothing in the city seats the hero from the outset; a vehicle's wiring may, alive or dead.
TEST_F(PlayHero, SitsOrSlumpsWhenItStartsInASeat) {
    for (const auto& [dead, state] : {std::pair{false, "Seated"}, {true, "SlumpedInSeat"}}) {
        Locomotion().StartInCar(VehicleType::Car, false, dead);
        RunFor(0.1s);
        EXPECT_EQ(Playing(), state);
        // Takes the animator out of the seat, so that the second start does not just find the
        // state left by the first.
        Locomotion().MainAnimator->SetTrigger("Reset");
        RunFor(0.5s);
    }
}

TEST_F(PlayHero, SwimsUntilItsStaminaIsGone) {
    PlaceHero(WithY(Yard, content::city::WaterLevel + 1), 180);
    ASSERT_TRUE(RunUntil([] { return Hero().IsSwiming; }, 3s));
    RunFor(1s);
    const float before = Stamina();
    HoldKey(Key::W);
    RunFor(2s);
    EXPECT_NEAR(HeroPosition().y, content::city::WaterLevel - 1.6f, 0.05f);
    EXPECT_GT(Length(HeroVelocity()), 1);
    // Swimming for two seconds costs 0.8, the same 0.4 a second as sprinting.
    EXPECT_NEAR(before - Stamina(), 0.8f, 0.05f);
    Shot("hero-swim");

    Hero().stats.stamina.Set(0);
    RunFor(1s);
    // With no stamina left, he loses 10 health a second less what he regenerates: at a
    // regeneration of 1, he would be 9 down after this second.
    EXPECT_NEAR(Hero().Health.Max - Hero().Health.Current, 10 - Hero().Health.RegenPerSecond, 0.5f);
}

// With no strength left to swim he goes under, and his body comes up to hang just below the surface rather than
// sinking to the bed, three metres down.
TEST_F(PlayHero, DrownsOnceItsStaminaIsGoneAndFloats) {
    PlaceHero(WithY(Yard, content::city::WaterLevel + 1), 180);
    ASSERT_TRUE(RunUntil([] { return Hero().IsSwiming; }, 3s));
    Hero().stats.stamina.Set(0);
    ASSERT_TRUE(RunUntil([] { return Hero().Dead; }, 25s));
    RunFor(3s);
    ASSERT_TRUE(Lying());
    // The hips are those of the ragdoll, as it is the body in the water and not the hero's model
    // that floats.
    const Ref<Node> hips = Hero().GetRagdollHips();
    EXPECT_NEAR(hips->Position().y, content::city::WaterLevel, 0.8f);
    // The body may bob, but it must not drift away sideways.
    EXPECT_LT(Length(Flat(hips->Get<RigidBody>()->Velocity())), 0.6f);
}

TEST_F(PlayHero, DeathEndsTheRunButKeepsTheMoney) {
    PlayerInfoManager::SetMoney(750);
    Grant(items::Rope);
    // The reference turns null once the old player object is gone, which is how the test sees that
    // the next life has begun.
    const Ref<Player> fallen = &Hero();
    Hero().Die();
    RunFrames();
    // The offer that can be declined need not come up, so the button is tapped only if it is
    // there.
    if (Shown("NoButton")) Tap("NoButton");
    ASSERT_TRUE(RunUntil([&] { return ShowsText("Knocked out"); }, 5s));
    EXPECT_TRUE(Lying());
    EXPECT_EQ(CameraKind(), CameraModeType::Dead);
    EXPECT_TRUE(ShowsText("Quests, weapons and what money bought start over."));
    Shot("hero-dead");

    ASSERT_TRUE(RunUntil([&] { return !fallen; }, 6s));
    RunFrames(3);
    EXPECT_FALSE(Hero().Dead);
    EXPECT_EQ(PlayerInfoManager::Money(), 750);
    // The rope was granted in the last life, so the new hero must be without it while the money
    // stays.
    EXPECT_FALSE(Locomotion().useRope);
}

// A screen that held the game gives way to the death screen, and the run goes on from there to the next life.
TEST_F(PlayHero, DyingWithTheQuestsOpenStillLeadsToTheNextLife) {
    const Ref<Player> fallen = &Hero();
    Tap("QuestsButton");
    RunFrames(2);
    // The open screen stops game time, so the death below happens while the game stands still.
    ASSERT_EQ(Time::Scale(), 0);
    Hero().Die();
    RunFrames();
    if (Shown("NoButton")) Tap("NoButton");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Knocked out"); }, 5s));
    EXPECT_TRUE(RunUntil([&] { return !fallen; }, 10s)) << "Time stood still behind the death screen";
}

TEST_F(PlayHero, ALevelBuysAnUpgradeThatOutlastsQuitting) {
    const float plainHealth = Hero().Health.Max;
    // Twelve times 100 makes 1200 experience, which fills the first level with nothing left over;
    // the next one asks for 1440.
    for (int kill = 0; kill < 12; ++kill) LevelManager::Instance()->AddExperience(100);
    RunFrames();
    EXPECT_TRUE(ShowsText("0/1440"));
    EXPECT_TRUE(Hero().GetNode()->Find("LevelUpEffect")->ActiveSelf());

    TapKey(Key::U);
    Tap("Health/UpgradeButton");
    RunFor(0.3s);
    EXPECT_EQ(Shown("Health/Points")->Get<ui::Slider>()->Value(), 1);
    // The present health must exceed the old maximum, so the upgrade has to fill the new room as
    // well as make it.
    EXPECT_GT(Hero().Health.Current, plainHealth);
    Shot("upgrades");
    TapKey(Key::Escape);
    EXPECT_EQ(Time::Scale(), 1);

    // The first Escape closed the upgrades and let time run again; this second one opens the pause
    // screen, where the toggle is.
    TapKey(Key::Escape);
    Tap("AutoAimToggle");
    RunFor(0.3s);
    Shot("pause");
    const float upgraded = Hero().Health.Max;
    // Everything after this is read from a fresh start, so the level, the spent point, the health
    // and the aiming choice must all have been saved.
    Restart();
    StartCity();
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_EQ(Hero().Health.Max, upgraded);
    EXPECT_FALSE(TargetManager::Instance()->UseAutoAim);
}

}  // namespace

#include <functional>

#include "content/items/Catalogue.h"
#include "engine/render/Lines.h"
#include "game/player/locomotion/Rope.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

class PlayRope : public CityTest {
public:
    static constexpr Vec3 Wall = Yard + Vec3(0, 0, 40);  ///< The foot of the near face of a block.

    PlayRope() {
        StartCity();
        StageYard();
        Grant(items::WallClimb);
        Grant(items::Rope);
        StageBlock(Wall + Vec3(0, 0, 5), {60, 50, 10});
    }

    /// The line is out, or the hero is on its way.
    static bool RopeIsOut() { return Locomotion().rope->RopeEnabled() || Locomotion().IsRopeFlying(); }
    static bool OnTheWall() { return Locomotion().IsWallClimbing(); }

    /// Where the camera has let go of the spot behind the hero, and can be turned.
    void Stand(Vec3 spot) {
        if (!RunUntil([] { return !Hero().CurrentRagdoll(); }, 8s)) throw Error("The hero stays down");
        PlaceHero(spot);
        RunFor(1s);
    }
    void LookAtTheSky() { LookAt(HeroPosition() + Vec3(0, 40, -40)); }
    void LookAtTheWall(float height) { LookAt({HeroPosition().x, Yard.y + height, Wall.z}); }
    void ClingToTheWall() {
        Stand(Wall + Vec3(0, 0, -25));
        LookAtTheWall(12);
        Tap("RopeButton");
        if (!RunUntil(OnTheWall, 4s)) throw Error("The rope did not take the hero onto the wall");
        RunFor(0.2s);
    }
};

struct Situation {
    const char* Name;
    std::function<void(PlayRope&)> Stage;
    bool (*Holds)() = [] { return true; };  ///< That the stage is as named when the rope is shot.
};

bool Airborne() { return !PlayRope::Locomotion().AnimOnGround && !PlayRope::OnTheWall(); }

const Situation Situations[] = {
    {"at the sky", [](PlayRope& play) { play.LookAtTheSky(); }},
    {"at a wall", [](PlayRope& play) { play.LookAtTheWall(15); }},
    {"from a wall, at the wall",
     [](PlayRope& play) {
         play.ClingToTheWall();
         play.LookAtTheWall(25);
     },
     PlayRope::OnTheWall},
    {"from a wall, at the sky",
     [](PlayRope& play) {
         play.ClingToTheWall();
         play.LookAtTheSky();
     },
     PlayRope::OnTheWall},
    {"while falling",
     [](PlayRope& play) {
         play.ClingToTheWall();
         play.LookAtTheWall(5);
         play.TapKey(Key::Space);
         play.RunFor(0.3s);
     },
     Airborne},
    {"while running",
     [](PlayRope& play) {
         play.HoldKey(Key::W);
         play.RunFor(0.5s);
         play.LookAtTheSky();
     },
     [] { return Length(PlayRope::HeroVelocity()) > 2; }},
    {"right after landing",
     [](PlayRope& play) {
         play.LookAtTheSky();
         play.TapKey(Key::Space);
         if (!play.RunUntil(Airborne, 1s) || !play.RunUntil([] { return !Airborne(); }, 3s))
             throw Error("The hero did not jump and land");
     }},
    {"after a shot of a gun",
     [](PlayRope& play) {
         play.DrawWeapon(WeaponNameList::Glock);
         play.TapKey(Key::MouseLeft);
         play.LookAtTheSky();
     }},
};

// A hidden or silent rope button is a dead end for a player, who sees nothing else to press.
TEST_F(PlayRope, EveryShotOfItsButtonAnswersWhereverTheHeroIs) {
    Grant(items::WeaponId(WeaponNameList::Glock));
    for (int round = 0; round < 3; ++round) {
        for (const auto& [name, stage, holds] : Situations) {
            SCOPED_TRACE(fmt::format("{}, round {}", name, round));
            Stand(Yard);
            Hero().stats.stamina.Set(Hero().stats.stamina.Max);
            stage(*this);
            EXPECT_TRUE(holds());
            Tap("RopeButton");
            EXPECT_TRUE(RunUntil(RopeIsOut, 0.3s));
            ReleaseKey(Key::W);
            RunFor(1.5s);
        }
    }
    Shot("rope-after-many-shots");
}

// In flight a wall gives the rope no hold, and it flies out far past it: from a camera well back it is still a line
// that reads at once, at any size of screen.
TEST_F(PlayRope, InFlightItsLineReadsFarOut) {
    Grant(items::Flight);
    Grant(items::FlightRope);
    Stand(Wall + Vec3(0, 0, -60));
    Tap("FlyButton");
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("FlyRopeButton")); }, 3s));
    RunFor(1s);
    LookAtTheWall(20);
    RunFor(0.5s);
    Tap("FlyRopeButton");
    ASSERT_TRUE(RunUntil([] { return Locomotion().rope->RopeEnabled(); }, 0.5s));
    // Turned aside, the view sees the line run off into the distance rather than hide behind him.
    const int look = Press("LookPad");
    Drag(look, {-160, 0});
    RunFor(0.2s);
    Release(look);
    ASSERT_TRUE(Locomotion().rope->RopeEnabled());
    EXPECT_GT(Distance(Locomotion().rope->Target(), HeroPosition()), 40);
    EXPECT_EQ(Locomotion().rope->GetNode()->Get<LineRenderer>()->MinPixels, 3);
    Shot("rope-in-flight");
}

class PlayRopeInFlight : public CityTest {
public:
    PlayRopeInFlight() {
        StartCity();
        StageYard();
    }
};

// Flight's rope shows its controls while flying only; on foot the ground's rope button would answer nothing.
TEST_F(PlayRopeInFlight, WithoutTheRopeItLeavesNoButtonOnFoot) {
    Grant(items::Flight);
    Grant(items::FlightRope);
    EXPECT_FALSE(Shown("RopeButton"));
    Tap("FlyButton");
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("FlyRopeButton")); }, 3s));
    Tap("FlyRopeButton");
    EXPECT_TRUE(RunUntil(PlayRope::RopeIsOut, 0.3s));
    RunFor(1s);
    Tap("LandButton");
    ASSERT_TRUE(RunUntil([] { return !Hero().IsFlying() && Locomotion().AnimOnGround; }, 6s));
    RunFor(1s);
    EXPECT_FALSE(Shown("RopeButton"));
}

}  // namespace

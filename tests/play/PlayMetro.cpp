#include "content/effects/Effects.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/combat/Explosion.h"
#include "game/npc/FactionsManager.h"
#include "game/vehicles/traffic/MetroManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "play/PlayVehicles.h"

using namespace engine;
using namespace game;

namespace {

// The way into the metro at each station, and the ride to another.

// The way in is on foot: a hero who takes off at the head of the stairs has no metro button until he lands.
TEST_F(PlayVehicles, TheMetroButtonGoesWhenTheHeroTakesOffAtAStation) {
    StartCity();
    Grant(content::items::Flight);
    const Ref<Metro> station = MetroManager::Instance()->Metros[0];
    PlaceHero(station->EnterPoint->Position(), station->GetNode()->Euler().y);
    RunFor(0.5s);
    ASSERT_TRUE(Shown("MetroButton"));
    Tap("FlyButton");
    RunFor(0.5s);
    ASSERT_TRUE(Shown("FlyControls"));
    EXPECT_FALSE(Shown("MetroButton"));
}

// Nor has he one while off his feet there in any other way: a press would start the walk down in mid-air, on a wall
// or lying knocked down. Back on his feet, it shows again.
TEST_F(PlayVehicles, TheMetroButtonShowsOnlyWhileTheHeroStandsAtAStation) {
    StartCity();
    Hero().Immortal = true;
    Grant(content::items::WallClimb);
    Grant(content::items::Rope);
    const Ref<Metro> station = MetroManager::Instance()->Metros[0];
    const Vec3 doorstep = station->EnterPoint->Position();
    const float away = station->GetNode()->Euler().y;  // His back to the stairs.
    const Vec3 ahead = FromEuler(0, away, 0) * axis::Forward;
    const Vec3 wall = doorstep + ahead * 4.0f;
    StageBlock(wall + ahead * 1.5f - axis::Up * 0.2f, {4, 12, 3});
    const auto offHisFeet = [] {
        const auto& legs = Locomotion();
        return !Hero().GetNode()->ActiveInScene() || !legs.AnimOnGround || legs.IsWallClimbing() ||
               legs.IsRopeFlying() || legs.IsGliding();
    };
    const struct {
        const char* How;
        std::function<void()> Leave;
    } ways[] = {
        {"a jump", [&] { Tap("JumpButton"); }},
        {"a blast",
         [&] {
             // Behind him, away from the stairs. In play it goes off within a frame, not between two.
             Explosion::TakeAt(content::BlastTemplate(content::BlastKind::Rocket), doorstep - ahead)->Init(nullptr, {});
             RunFrames();
         }},
        {"the rope",
         [&] {
             LookAt(wall + axis::Up * 8.0f);
             Tap("RopeButton");
         }},
        {"a climb",
         [&] {
             HoldKey(Key::W);
             RunFor(1s);
             Tap("JumpButton");
         }},
    };
    for (const auto& [how, leave] : ways) {
        SCOPED_TRACE(how);
        PlaceHero(doorstep, away);
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("MetroButton")); }, 12s));
        leave();
        int framesOff = 0, framesWithButton = 0;
        (void)RunUntil(
            [&] {
                if (!offHisFeet()) return framesOff > 0;
                ++framesOff;
                framesWithButton += bool(Shown("MetroButton"));
                return false;
            },
            4s);
        ReleaseKey(Key::W);
        EXPECT_GT(framesOff, 0) << "He leaves the ground";
        EXPECT_EQ(framesWithButton, 0);
        EXPECT_FALSE(MetroManager::Instance()->InMetro);
    }
}

/// The key that a control's cap shows.
Key KeyShownOn(Ref<Node> control) {
    const std::string label = control->FindDescendant("KeyCap")->FindDescendant("Key")->Get<ui::Text>()->Content;
    for (int key = 0; key < int(Key::Count); ++key) {
        if (KeyLabel(Key(key)) == label) return Key(key);
    }
    throw Error("No key is labelled " + label);
}

// A car left at the head of a station's stairs: the ways on by car and by train are both in sight, and each answers a
// finger on it and the key that its cap shows, and takes him that way only.
TEST_F(PlayVehicles, ACarAtAStationsDoorstepAndTheMetroEachHaveAButtonThatWorks) {
    const struct {
        const char* How;
        std::function<void(const char*)> Press;
    } presses[] = {
        {"a finger", [&](const char* button) { Tap(button); }},
        {"its key", [&](const char* button) { TapKey(KeyShownOn(Shown(button))); }},
    };
    for (const auto& [how, press] : presses) {
        for (const bool byCar : {true, false}) {
            const char* button = byCar ? "GetInButton" : "MetroButton";
            SCOPED_TRACE(fmt::format("{} on the {}", how, button));
            StartCity();
            const auto metro = MetroManager::Instance();
            const Ref<Metro> station = metro->Metros[0];
            const Vec3 doorstep = station->EnterPoint->Position();
            const float away = station->GetNode()->Euler().y;  // His back to the stairs.
            vehicle = ParkAndStandAtTheDoor(VehicleList::Taxi, doorstep + FromEuler(0, away, 0) * axis::Forward * 4.0f);
            PlaceHero(doorstep, away);
            ASSERT_TRUE(RunUntil([&] { return Shown("GetInButton") && Shown("MetroButton"); }, 3s));
            if (byCar && std::string_view(how) == "a finger") Shot("metro-and-car");
            EXPECT_NE(KeyShownOn(Shown("GetInButton")), KeyShownOn(Shown("MetroButton")));
            press(button);
            if (byCar) {
                EXPECT_TRUE(RunUntil([&] { return HeroIsInside() && vehicle->controller; }, 8s));
                EXPECT_FALSE(metro->InMetro);
            } else {
                EXPECT_TRUE(RunUntil([&] { return bool(Shown("LeaveMetroButton")); }, 8s));
                EXPECT_FALSE(HeroIsInside() || PlayerInteractionsManager::Instance()->MovePlayerToVehicle);
            }
        }
    }
}

// Boxed in at the head of the stairs, the hero cannot walk down: the walk gives up and hands back the controls.
TEST_F(PlayVehicles, AWalkIntoTheMetroThatCannotGetThereEndsAtOnce) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Vec3 doorstep = metro->Metros[0]->EnterPoint->Position();
    PlaceHero(doorstep, metro->Metros[0]->GetNode()->Euler().y);
    for (const float side : {-1.4f, 1.4f}) {
        StageBlock(doorstep + Vec3(side, -0.3f, 0), {0.3f, 4, 3.1f});
        StageBlock(doorstep + Vec3(0, -0.3f, side), {3.1f, 4, 0.3f});
    }
    RunFor(0.5s);
    Tap("MetroButton");
    RunFor(0.5s);
    ASSERT_TRUE(metro->InMetro);
    EXPECT_FALSE(Shown("JumpButton"));
    EXPECT_TRUE(RunUntil([&] { return !metro->InMetro && Shown("JumpButton"); }, 4s)) << "Not after its time limit";
    EXPECT_LT(Distance(HeroPosition(), doorstep), 1.5f);
}

TEST_F(PlayVehicles, TheMetroLeadsToTheChosenStation) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Ref<Metro> station = metro->Metros[0];
    PlaceHero(station->EnterPoint->Position(), station->GetNode()->Euler().y);  // His back to the stairs.
    RunFor(0.5s);
    Shot("metro-station");
    Tap("MetroButton");
    const Vec3 platform = station->GetNode()->Find("WayIn/Platform")->Position();
    const float start = Distance(HeroPosition(), platform);
    RunFor(0.75s);
    EXPECT_LT(Distance(HeroPosition(), platform), start - 2) << "He walks to the stairs by himself";
    EXPECT_FALSE(Shown("JumpButton")) << "The controls make way for the cutscene";
    EXPECT_FALSE(Shown("LeaveMetroButton"));
    Shot("metro-walk");
    ASSERT_TRUE(RunUntil([&] { return Distance(HeroPosition(), platform) <= 0.5f; }, 4s));
    EXPECT_LT(HeroPosition().y, station->GetNode()->Position().y - 3) << "Down the stairs";
    ASSERT_TRUE(RunUntil([&] { return bool(Shown("LeaveMetroButton")); }, 2s));
    RunFor(0.5s);
    Shot("metro-map");
    for (int tap = 0; tap < 2; ++tap) metro->Metros[1]->MetroMark->MarckOnClick();
    RunFrames(2);
    EXPECT_THAT(View()->Position(), IsNear(metro->Metros[1]->GetNode()->Find("WayOut/View")->Position(), 0.01))
        << "The screen clears on him from across the plaza";
    RunFor(0.5s);
    Shot("metro-arrival");
    RunFor(2.5s);
    EXPECT_LT(Distance(HeroPosition(), metro->Metros[1]->EnterPoint->Position()), 1);
    EXPECT_FALSE(metro->InMetro);
    EXPECT_EQ(CameraKind(), CameraModeType::ThirdPerson);
    EXPECT_LT(Distance(View()->Position(), HeroPosition()), 6);
    EXPECT_TRUE(Shown("JumpButton"));
}

// The get-in button stays while the hero is within 7 m of the station's middle, so he may be anywhere about the
// stairwell when it is pressed; the walk must end at the platform from each side, well within its time limit.
TEST_F(PlayVehicles, TheWalkDownTheMetroStairsEndsFromAnywhereTheButtonShows) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Ref<Node> station = metro->Metros[0]->GetNode();
    const Vec3 platform = station->Find("WayIn/Platform")->Position();
    const struct {
        const char* Where;
        Vec3 Local;
    } starts[] = {
        {"beside the parapet", {2.8f, 0.15f, 1}},
        {"behind the far wall", {0, 0.15f, -6.5f}},
        {"at a far corner", {-2.8f, 0.15f, -5.5f}},
    };
    for (const auto& [where, local] : starts) {
        SCOPED_TRACE(where);
        PlaceHero(metro->Metros[0]->EnterPoint->Position());
        RunFor(0.3s);
        PlaceHero(station->PointToWorld(local), 90);
        RunFor(0.3s);
        Tap("MetroButton");
        EXPECT_TRUE(RunUntil([&] { return Distance(HeroPosition(), platform) <= 0.5f; }, 8s));
        EXPECT_TRUE(RunUntil([&] { return bool(Shown("LeaveMetroButton")); }, 2s));
        Tap("LeaveMetroButton");
        ASSERT_TRUE(RunUntil([&] { return !metro->InMetro; }, 3s));
    }
}

TEST_F(PlayVehicles, WalkingDownIntoAStationCalmsThePoliceAndOpensTheMap) {
    StartCity();
    const auto metro = MetroManager::Instance();
    const Ref<Node> station = metro->Metros[0]->GetNode();
    const auto factions = FactionsManager::Instance();
    factions->ChangePlayerRelations(Faction::Police, -4500 - factions->GetPlayerRelationsValue(Faction::Police));
    PlaceHero(metro->Metros[0]->EnterPoint->Position(), station->Euler().y + 180);
    RunFor(0.5s);
    EXPECT_TRUE(Shown("MetroButton"));
    HoldKey(Key::W);
    const bool inside = RunUntil([&] { return metro->InMetro; }, 6s);
    ReleaseKey(Key::W);
    ASSERT_TRUE(inside);
    Shot("metro-stairs");
    EXPECT_LT(HeroPosition().y, station->Position().y - 2) << "Down the stairs";
    RunFor(2s);
    ASSERT_TRUE(Shown("LeaveMetroButton"));
    EXPECT_EQ(Time::Scale(), 0) << "Paused";
    EXPECT_NEAR(factions->GetPlayerRelationsValue(Faction::Police), -500, 1);
    Tap("LeaveMetroButton");
    RunFrames(2);
    const Vec3 toHero = Normalized(HeroPosition() + axis::Up - View()->Position());
    EXPECT_GT(Dot(View()->Forward(), toHero), 0.99f) << "The way out looks at him";
    RunFor(3s);
    EXPECT_FALSE(metro->InMetro);
    EXPECT_LT(Distance(HeroPosition(), metro->Metros[0]->EnterPoint->Position()), 1) << "Back up at the top";
}

}  // namespace

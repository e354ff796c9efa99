#include "content/city/CityLayout.h"
#include "content/items/Catalogue.h"
#include "engine/physics/Physics.h"
#include "play/CityTest.h"

using namespace engine;
using namespace content;
using city::Compass;

namespace {

class PlayCityClimb : public CityTest {
protected:
    PlayCityClimb() {
        StartCity();
        Grant(items::WallClimb);
        Grant(items::Rope);
    }

    /// The facade that a player on that pavement sees when turning away from the road, above any hedge.
    static RayHit FacadeBehind(const city::Site& pavement) {
        const Vec3 inward = -(pavement.Rotation() * axis::Forward);
        const auto hit =
            Physics::Raycast({pavement.Position + axis::Up * 1.6f, inward}, 30, {LayerMask::Castable(), false});
        if (!hit) throw Error("No facade behind " + testing::PrintToString(pavement.Position));
        return *hit;
    }
};

struct Facade {
    const char* Kind;
    city::Site Pavement;
};

const Facade Facades[] = {
    {"tower", city::OnPavement(3, 3, Compass::South, 0.5f)}, {"tower", city::OnPavement(4, 5, Compass::West, -0.5f)},
    {"shop", city::OnPavement(1, 4, Compass::East, 0.5f)},   {"house", city::OnPavement(0, 0, Compass::East, 0.5f)},
    {"shed", city::OnPavement(7, 7, Compass::North)},
};

TEST_F(PlayCityClimb, EveryKindOfFacadeCanBeClimbed) {
    for (const auto& [kind, pavement] : Facades) {
        const RayHit wall = FacadeBehind(pavement);
        SCOPED_TRACE(fmt::format("{} at {}", kind, testing::PrintToString(wall.Point)));
        PlaceHero(WithY(wall.Point + wall.Normal * 2.5f, pavement.Position.y), Yaw(-wall.Normal));
        HoldKey(Key::W);
        RunFor(0.6s);
        TapKey(Key::Space);
        const float foot = HeroPosition().y;
        EXPECT_TRUE(RunUntil([&] { return Locomotion().IsWallClimbing() && HeroPosition().y > foot + 2.5f; }, 4s));
        // On the wall the screen says what takes him off it, beside the control that does.
        EXPECT_TRUE(Shown("JumpButton/LetGoCaption"));
        EXPECT_TRUE(Shown("JumpButton/KeyCap"));
        Shot(fmt::format("climb-{}", kind));
        ReleaseKey(Key::W);
        TapKey(Key::Space);
        EXPECT_TRUE(RunUntil([&] { return !Locomotion().IsWallClimbing(); }, 1s));
        EXPECT_FALSE(Shown("LetGoCaption"));
        RunFor(0.3s);
    }
}

// A hero who has the climb but not the rope: the wall still takes the sprint control away.
class PlayCityClimbWithoutRope : public CityTest {
protected:
    PlayCityClimbWithoutRope() {
        StartCity();
        Grant(items::WallClimb);
    }
};

TEST_F(PlayCityClimbWithoutRope, TheSprintControlHidesOnTheWallAndComesBackOnTheGround) {
    const city::Site pavement = city::OnPavement(3, 3, Compass::South, 0.5f);
    const Vec3 inward = -(pavement.Rotation() * axis::Forward);
    const auto wall =
        Physics::Raycast({pavement.Position + axis::Up * 1.6f, inward}, 30, {LayerMask::Castable(), false});
    ASSERT_TRUE(wall);
    PlaceHero(WithY(wall->Point + wall->Normal * 2.5f, pavement.Position.y), Yaw(-wall->Normal));
    RunFor(0.3s);
    EXPECT_TRUE(Shown("SprintButton"));
    HoldKey(Key::W);
    RunFor(0.6s);
    TapKey(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return Locomotion().IsWallClimbing(); }, 4s));
    RunFor(0.2s);
    EXPECT_FALSE(Shown("SprintButton"));
    ReleaseKey(Key::W);
    TapKey(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return !Locomotion().IsWallClimbing() && Locomotion().AnimOnGround; }, 4s));
    RunFor(0.2s);
    EXPECT_TRUE(Shown("SprintButton"));
}

TEST_F(PlayCityClimb, ARopeAcrossTheStreetPullsTheHeroOntoATower) {
    const RayHit wall = FacadeBehind(city::OnPavement(3, 3, Compass::South, 0.5f));
    const city::Site across = city::OnPavement(3, 2, Compass::North, 0.5f);
    PlaceHero(across.Position, across.Yaw);
    RunFor(0.5s);
    LookAt(wall.Point + axis::Up * 14.0f);
    TapKey(Key::Q);
    ASSERT_TRUE(RunUntil([] { return Locomotion().IsWallClimbing(); }, 5s));
    EXPECT_LT(Distance(Flat(HeroPosition()), Flat(wall.Point)), 3);
    EXPECT_GT(HeroPosition().y, 8);
    Shot("climb-roped");
}

// With keys alone, no jump: held toward the wall, or turned into it from a run along it. A run along it, or one that
// meets it at a slant, goes on along the street.
TEST_F(PlayCityClimb, RunningAtAFacadeWithTheKeysClimbsItAndRunningAlongItDoesNot) {
    struct Approach {
        const char* Way;
        float Slant;   ///< Degrees between the run and square into the wall, at the start.
        bool TurnsIn;  ///< Runs along the wall on W, then holds the key that turns toward it too.
        bool Climbs;
    };
    const Approach approaches[] = {
        {"straight at it", 0, false, true},  {"at 30 degrees", 30, false, true},
        {"at 45 degrees", 45, false, true},  {"turning in from along it", 90, true, true},
        {"at 70 degrees", 70, false, false}, {"along it", 90, false, false},
    };
    for (const auto& facade : Facades) {
        const RayHit wall = FacadeBehind(facade.Pavement);
        for (const auto& [way, slant, turnsIn, climbs] : approaches) {
            // The smaller buildings end within a run's length, where a run along one meets the wall round its corner.
            if (!climbs && std::string_view(facade.Kind) != "tower") continue;
            for (const float side : {1.0f, -1.0f}) {
                SCOPED_TRACE(fmt::format("{}, {}, from the {}", facade.Kind, way, side > 0 ? "left" : "right"));
                const Vec3 along = Normalized(Cross(axis::Up, wall.Normal)) * side;
                const Vec3 heading =
                    Normalized(along * std::sin(slant * DegToRad) - wall.Normal * std::cos(slant * DegToRad));
                // Four metres out, or running along the pavement beside the wall.
                const Vec3 start = slant < 60 ? wall.Point - heading * (4 / std::cos(slant * DegToRad))
                                              : wall.Point + wall.Normal * 1.5f - along * 5.0f;
                PlaceHero(WithY(start, facade.Pavement.Position.y), Yaw(heading));
                Hero().stats.stamina.Set(Hero().stats.stamina.Max);  // Each hop costs a jump's stamina.
                RunFor(1s);
                const float foot = HeroPosition().y;
                HoldKey(Key::W);
                const Key inward = Dot(Hero().GetNode()->Right(), -wall.Normal) > 0 ? Key::D : Key::A;
                if (turnsIn) {
                    RunFor(0.6s);
                    HoldKey(inward);
                }
                const bool climbed =
                    RunUntil([&] { return Locomotion().IsWallClimbing() && HeroPosition().y > foot + 2.5f; }, 4s);
                EXPECT_EQ(climbed, climbs);
                if (climbed && slant == 0 && side > 0) Shot(fmt::format("climb-on-keys-{}", facade.Kind));
                ReleaseKey(Key::W);
                ReleaseKey(inward);
                if (climbed) TapKey(Key::Space);  // Off the wall, or the next run would start on it.
                RunFor(0.3s);
            }
        }
    }
}

// The hop onto the wall is a jump: it costs a jump's stamina, and a hero without that much runs on at the wall.
TEST_F(PlayCityClimb, TheHopOntoAWallCostsAJumpAndATiredHeroStaysOnTheGround) {
    const city::Site& pavement = Facades[0].Pavement;
    const RayHit wall = FacadeBehind(pavement);
    game::CharacterStat& stamina = Hero().stats.stamina;
    stamina.RegenPerSecond = 0;  // So that only the spending shows.
    for (const float left : {Hero().StaminaPerJump - 0.5f, Hero().StaminaPerJump + 3}) {
        const bool affordable = left >= Hero().StaminaPerJump;
        SCOPED_TRACE(fmt::format("{} stamina", left));
        PlaceHero(WithY(wall.Point + wall.Normal * 4.0f, pavement.Position.y), Yaw(-wall.Normal));
        RunFor(1s);
        stamina.Set(left);
        const float foot = HeroPosition().y;
        HoldKey(Key::W);
        const bool climbed =
            RunUntil([&] { return Locomotion().IsWallClimbing() && HeroPosition().y > foot + 2.5f; }, 3s);
        EXPECT_EQ(climbed, affordable);
        EXPECT_NEAR(stamina.Current, affordable ? left - Hero().StaminaPerJump : left, 0.01f);
        if (!climbed) {
            EXPECT_LT(HeroPosition().y, foot + 0.3f);
            EXPECT_LT(Distance(Flat(HeroPosition()), Flat(wall.Point)), 1.5f);  // Pressed against it all along.
        }
        ReleaseKey(Key::W);
        RunFor(0.3s);
    }
}

}  // namespace

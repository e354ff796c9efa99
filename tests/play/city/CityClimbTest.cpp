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
        EXPECT_TRUE(RunUntil([&] { return Locomotion().IsWallClimbing() && HeroPosition().y > foot + 4; }, 4s));
        Shot(fmt::format("climb-{}", kind));
        ReleaseKey(Key::W);
        RunFor(0.3s);
    }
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

}  // namespace

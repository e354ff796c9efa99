#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/scenes/CameraRig.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/core/Layers.h"
#include "game/vehicles/traffic/RoadMap.h"
#include "play/PlayTest.h"

using namespace content;
using namespace engine;
using city::Compass;

namespace {

/// The bare city, without anybody in it.
class PlayCityPlan : public PlayTest {
protected:
    PlayCityPlan() {
        Scenes::Register("BareCity", [this] {
            PlayScene scene{.World = Node::Create("World")};
            AddCity(scene);
            camera = AddStillCamera({}, axis::Forward);
        });
        LoadScene("BareCity");
        SetView(8, 450);
    }

    void SetView(int quality, float distance) {
        Graphics::SetQuality(quality);
        camera->Get<Camera>()->FarClip = Graphics::Air().FogEnd = distance;
        Graphics::Air().FogStart = distance / 4;
        Graphics::Air().Fog = quality > Graphics::LowestQuality;
    }

    void ShotFrom(const std::string& name, city::Site site, float pitch = 0) {
        camera->SetPose(site.At({0, 2.6f, 0}), FromEuler(pitch, site.Yaw, 0));
        Shot("city-" + name);
    }

    static void ExpectFreeGround(Vec3 point) {
        const QueryFilter solids{LayerMask::Castable(), false};
        const auto ground = Physics::Raycast({point + axis::Up, axis::Down}, 1.3f, solids);
        EXPECT_TRUE(ground && std::abs(ground->Point.y - point.y) < 0.2f) << testing::PrintToString(point);
        EXPECT_THAT(Physics::OverlapSphere(point + axis::Up, 0.45f, solids), testing::IsEmpty())
            << testing::PrintToString(point);
    }

    Ref<Node> camera;
};

TEST_F(PlayCityPlan, EachDistrictHasItsOwnLookWithinTheDrawingBudget) {
    ShotFrom("downtown", {city::Parked(4, 4, Compass::South, -0.9f).Position, 280}, -8);
    EXPECT_LE(Graphics::LastFrameStats().DrawCalls, 200);
    EXPECT_LE(Graphics::LastFrameStats().Triangles, 90'000);
    ShotFrom("plaza", {city::HeroStart().At({4, 0, -8}), 335});
    ShotFrom("shops", city::Parked(3, 1, Compass::North, -0.8f));
    ShotFrom("houses", city::Parked(7, 1, Compass::North, -0.8f));
    ShotFrom("docks", city::DockYard(), -8);
    ShotFrom("park", city::ParkLawn());
    ShotFrom("beach", city::Beach());
    ShotFrom("river", {city::OnPavement(6, 3, Compass::West).At({0, 3, -8}), 30});
    ShotFrom("base", {city::ArmyGate().At({0, 4, -10}), 0});
    ShotFrom("skyline", {city::Rooftops().front() + Vec3(-4, 4, -4), 140}, 20);
    SetView(Graphics::LowestQuality, 50);
    ShotFrom("lowest-quality", city::HeroStart());
}

TEST_F(PlayCityPlan, BothRoadMapsAreConnectedAndLieOnFreeGround) {
    for (const std::string& text : {city::RoadMapText(), city::SidewalkMapText()}) {
        const game::RoadMap map = game::RoadMap::FromJson(text);
        std::set<const game::RoadPoint*> reached;
        for (std::vector pending{map.Points().front().Get()}; !pending.empty();) {
            const game::RoadPoint* point = pending.back();
            pending.pop_back();
            if (!reached.insert(point).second) continue;
            ExpectFreeGround(point->Point);
            for (const game::RoadLink& link : point->RoadLinks) {
                EXPECT_LE(Distance(point->Point, link.Link->Point), 50);
                EXPECT_FALSE(Physics::Linecast(point->Point + axis::Up * 0.5f, link.Link->Point + axis::Up * 0.5f,
                                               {LayerMask::Castable(), false}));
                pending.push_back(link.Link.Get());
            }
        }
        EXPECT_EQ(reached.size(), map.Points().size());
    }
}

TEST_F(PlayCityPlan, EveryNamedPlaceIsFreeAndCanBeWalkedTo) {
    std::vector sites{city::ParkLawn(),      city::Beach(),   city::DockYard(), city::Garage(),
                      city::PoliceStation(), city::Helipad(), city::ArmyBay(0), city::Bandstand()};
    for (const auto& more : {city::MetroStations(), city::GangTurfs()})
        sites.insert(sites.end(), more.begin(), more.end());
    for (const city::Site& site : sites) {
        const auto path = Navigation::FindPath(city::HeroStart().Position, site.Position, NavAreas::Ground);
        EXPECT_TRUE(path && path->Complete) << testing::PrintToString(site.Position);
        ExpectFreeGround(site.Position);
    }
    for (const city::Site& site : city::SpawnPoints()) ExpectFreeGround(site.Position);
    for (const Vec3& roof : city::Rooftops()) ExpectFreeGround(roof);
}

}  // namespace

#include <fmt/format.h>

#include <iostream>

#include "content/city/CityLayout.h"
#include "content/city/StreetLife.h"
#include "content/people/People.h"
#include "content/vehicles/Vehicles.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

/// How a player goes round the middle of downtown, and at which graphics level.
struct Outing {
    const char* Name;
    int QualityLevel;
    float Speed;  ///< Metres a second: a walk, or a car in town.
};

/// Counts of what is near the hero, added up over many looks.
struct Company {
    static constexpr float Near = 50;  ///< All that the lowest level draws.
    static constexpr float Far = 80;

    int Looks = 0;
    double MovingCars = 0, StandingCars = 0, Walkers = 0, Loiterers = 0;
    int LooksWithACarNear = 0, LooksWithAPersonNear = 0;

    void Look(Vec3 hero) {
        ++Looks;
        int carsNear = 0, peopleNear = 0;
        for (const auto& car : Scenes::FindAll<DrivableVehicle>()) {
            const float away = Distance(Flat(car->GetNode()->Position()), Flat(hero));
            if (away > Far) continue;
            const bool driven =
                car->GetNode()->GetInChildren<TrafficDriver>() || car->GetNode()->GetInChildren<Autopilot>();
            (driven ? MovingCars : StandingCars) += 1;
            carsNear += away <= Near;
        }
        for (const auto& npc : Scenes::FindAll<BaseNPC>()) {
            const float away = Distance(Flat(npc->GetNode()->Position()), Flat(hero));
            if (away > Far || npc->GetNode()->GetInParents<DrivableVehicle>()) continue;
            (npc->QuietControllerType == BaseNPC::NPCControllerType::Pedestrian ? Walkers : Loiterers) += 1;
            peopleNear += away <= Near;
        }
        LooksWithACarNear += carsNear > 0;
        LooksWithAPersonNear += peopleNear > 0;
    }

    double Share(int count) const { return double(count) / Looks; }
    std::string Report(const char* outing) const {
        return fmt::format(
            "{}: within {:.0f} m on average {:.2f} cars in traffic, {:.2f} standing, {:.2f} people walking, {:.2f} "
            "standing about; a car within {:.0f} m {:.0f}% of the time, a person {:.0f}%",
            outing, Far, MovingCars / Looks, StandingCars / Looks, Walkers / Looks, Loiterers / Looks, Near,
            100 * Share(LooksWithACarNear), 100 * Share(LooksWithAPersonNear));
    }
};

class PlayStreetLife : public CityTest, public testing::WithParamInterface<Outing> {
public:
    /// Round the four blocks about the central plaza, on the pavements' inner side.
    static std::vector<Vec3> Round() {
        using content::city::Crossing;
        const auto halfWidth = [](int lanes) { return float(lanes) * 3 + 2.5f + 2; };
        const float west = Crossing(3, 0).x + halfWidth(1), east = Crossing(5, 0).x - halfWidth(2);
        const float south = Crossing(0, 4).z + halfWidth(2), north = Crossing(0, 6).z - halfWidth(1);
        constexpr float Kerb = content::city::KerbHeight + 0.3f;
        return {{west, Kerb, south}, {east, Kerb, south}, {east, Kerb, north}, {west, Kerb, north}};
    }
};

// Walking or driving round downtown, a player has cars and people about him most of the time, at the lowest level as
// at a high one, though the traffic's caps keep the cars that drive few.
TEST_P(PlayStreetLife, DowntownHasCarsAndPeopleAboutMostOfTheTime) {
    const Outing outing = GetParam();
    BaseProfile::StoreValue(outing.QualityLevel, "QualityLevel");
    StartCity();
    const std::vector<Vec3> round = Round();
    PlaceHero(round.front(), 90);
    RunFor(20s);  // The city fills as it would while a player looks about at the start.

    Company company;
    constexpr float Step = 0.1f;  // Seconds.
    constexpr float Outing = 240;
    std::size_t leg = 0;
    Vec3 place = round.front();
    for (float time = 0; time < Outing; time += Step) {
        const Vec3 goal = round[(leg + 1) % round.size()];
        const Vec3 way = goal - place;
        const float stride = outing.Speed * Step;
        if (Length(way) <= stride) {
            place = goal;
            leg = (leg + 1) % round.size();
        } else {
            place += Normalized(way) * stride;
        }
        Hero().TeleportTo(place, FromEuler(0, Yaw(way), 0));
        RunFor(Duration(Step));
        // A quest's first words stop play where the round passes its start; a player reads them and goes on.
        for (int taps = 0; Time::Scale() == 0 && taps < 20; ++taps) TapKey(Key::Enter);
        if (int(time / Step) % 5 == 0) company.Look(HeroPosition());
    }
    std::cout << company.Report(outing.Name) << "\n";
    EXPECT_GT(company.Share(company.LooksWithACarNear), 0.8) << company.Report(outing.Name);
    EXPECT_GT(company.Share(company.LooksWithAPersonNear), 0.8) << company.Report(outing.Name);
}

// A parked car keeps out of the lanes, so that traffic passes it, and has room at the kerb: no lamp, tree or wall
// where it stands.
TEST_F(PlayStreetLife, EveryParkedCarStandsClearOfTheLanesAndOfWhatStandsAtTheKerb) {
    StartCity();
    const auto traffic = TrafficManager::Instance();
    std::vector<Lane> lanes;
    for (const auto& point : traffic->RoadPoints()) {
        for (const RoadLink& link : point->RoadLinks) {
            for (int line = 1; line <= point->LineCount; ++line)
                lanes.push_back(traffic->CalcTargetPoint(point, link.Link, line));
        }
    }
    const QueryFilter solid({layers::SimpleStaticObject, layers::ComplexStaticObject}, false);
    const std::vector<content::city::Site> spots = content::city::ParkingSpots();
    ASSERT_GT(spots.size(), 20u);
    for (const content::city::Site& spot : spots) {
        SCOPED_TRACE(testing::PrintToString(spot.Position));
        float nearest = Infinity;
        for (const auto& lane : lanes) {
            const Vec3 along = Flat(lane.End - lane.Start);
            const float share =
                std::clamp(Dot(Flat(spot.Position - lane.Start), along) / Dot(along, along), 0.0f, 1.0f);
            nearest = std::min(nearest, Distance(Flat(spot.Position), Flat(lane.Start) + along * share));
        }
        EXPECT_GT(nearest, 2.4f) << "From the middle of the nearest lane";
        EXPECT_THAT(Physics::OverlapSphere(spot.Position + axis::Up * 0.8f, 0.9f, solid), testing::IsEmpty());
    }
}

// Everybody who stands about has the pavement under his feet and room round him: no wall, lamp, tree, bench or other
// person where he stands, nor anybody just in front of him, where he would feel them every moment.
TEST_F(PlayStreetLife, EveryoneStandingAboutHasRoomOnThePavement) {
    StartCity();
    struct {
        Vec3 Where;   ///< Of what a quiet person feels in front of him, from his feet,
        float Reach;  ///< and how near it another body comes: the two radii.
    } const Feeling{{0, 0, 0.7f}, 0.25f + 0.32f};
    const QueryFilter solid({layers::SimpleStaticObject, layers::ComplexStaticObject, layers::SmallDynamic}, false);
    const std::vector<content::city::Loiterer> loiterers = content::city::Loiterers();
    ASSERT_GT(loiterers.size(), 60u);
    for (std::size_t i = 0; i < loiterers.size(); ++i) {
        const Vec3 place = loiterers[i].Place.Position;
        SCOPED_TRACE(testing::PrintToString(place));
        const auto ground = Physics::Raycast({place + axis::Up, axis::Down}, 2, {LayerMask::Castable(), false});
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground->Point.y, content::city::KerbHeight, 0.02f);
        EXPECT_THAT(Physics::OverlapSphere(place + axis::Up, 0.35f, solid), testing::IsEmpty());
        const Vec3 ahead = loiterers[i].Place.At(Feeling.Where);
        for (std::size_t j = 0; j < loiterers.size(); ++j) {
            if (j == i) continue;
            EXPECT_GT(Distance(place, loiterers[j].Place.Position), 0.9f);
            EXPECT_GT(Distance(Flat(ahead), Flat(loiterers[j].Place.Position)), Feeling.Reach) << "In front";
        }
    }
}

/// Where a passer-by stands in the road when he goes back to his walk, in a parked van's own space: across to the
/// right, toward the kerb, and along.
struct TakenUp {
    const char* Name;
    Vec3 Place;
};

class PlayBackToThePavement : public CityTest, public testing::WithParamInterface<TakenUp> {};

// One who goes back to his walk out in the road, as after running off or being knocked down, makes for the pavement
// round a van parked in his way, without walking into it and standing there.
TEST_P(PlayBackToThePavement, APasserByInTheRoadGoesRoundAParkedVan) {
    StartCity();
    ClearStreetLife();
    TrafficManager::Instance()->MaxCountVehicles = TrafficManager::Instance()->MaxCountPedestrians = 0;
    const auto spot = content::city::Parked(4, 3, content::city::Compass::South, 0.2f);
    const Vec3 onlooker = spot.At({-9, 0, -6});
    PlaceHero(onlooker, Yaw(spot.Position - onlooker));
    const auto van = PoolManager::Instance()
                         ->GetFromPool(content::VehicleTemplate(VehicleList::Van)->GetNode(),
                                       spot.Position + axis::Up * 0.3f, spot.Rotation())
                         ->Get<DrivableVehicle>();
    RunFor(1s);
    const Vec3 start = van->GetNode()->PointToWorld(GetParam().Place);
    const auto prefab = content::NpcTemplate(content::PeopleOf(Faction::Civilian)[0]);
    const auto person = PoolManager::Instance()->GetFromPool(prefab, start, van->GetNode()->Rotation())->Get<BaseNPC>();
    person->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    person->ChangeController(BaseNPC::NPCControllerType::Pedestrian);

    float stillFor = 0, longestStill = 0;
    const auto onPavement = [&] {
        const Vec3 was = person->GetNode()->Position();
        RunFor(0.1s);
        stillFor = Distance(Flat(person->GetNode()->Position()), Flat(was)) < 0.02f ? stillFor + 0.1f : 0;
        longestStill = std::max(longestStill, stillFor);
        return person->GetNode()->Position().y > content::city::KerbHeight - 0.02f;
    };
    ASSERT_TRUE(RunUntil(onPavement, 12s)) << "He gets there";
    Shot(fmt::format("back-to-the-pavement-{}", GetParam().Name));
    EXPECT_LT(longestStill, 1.5f) << "Nothing stops him on the way";
    EXPECT_EQ(person->CurrentControllerType(), BaseNPC::NPCControllerType::Pedestrian);
}

INSTANTIATE_TEST_SUITE_P(PlayStreetLife, PlayBackToThePavement,
                         testing::Values(TakenUp{"BehindIt", {0, 0, -4.5f}}, TakenUp{"BesideIt", {-2.6f, 0, 0}},
                                         TakenUp{"InFrontOfIt", {0, 0, 4.5f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(PlayStreetLife, PlayStreetLife,
                         testing::Values(Outing{"WalkAtLow", 6, 1.8f}, Outing{"WalkAtHigh", 8, 1.8f},
                                         Outing{"DriveAtLow", 6, 11}, Outing{"DriveAtHigh", 8, 11}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

#include <functional>
#include <set>

#include "content/people/People.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "game/camera/CameraManager.h"
#include "game/combat/powers/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/core/quality/QualityManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/player/DamageType.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/TrafficLight.h"
#include "game/world/sound/PointSoundManager.h"
#include "play/PlayVehicles.h"

using namespace engine;
using namespace game;

namespace {

/// An officer of the police on foot within 6 m of a place, such as the car that he got out of; the last found of any.
Ref<HumanoidStatusNPC> OfficerOnFootBeside(Vec3 place) {
    Ref<HumanoidStatusNPC> found;
    for (const auto& npc : Scenes::FindAll<HumanoidStatusNPC>()) {
        if (npc->Faction == Faction::Police && npc->GetNode()->ActiveInScene() &&
            !npc->GetNode()->GetInParents<DrivableVehicle>() && Distance(npc->GetNode()->Position(), place) < 6)
            found = npc;
    }
    return found;
}

// Traffic in the streets, and the police it sends after the hero.

TEST_F(PlayVehicles, TrafficFillsTheStreetsAndMoves) {
    StartCity();
    RunFor(10s);
    EXPECT_GE(TrafficManager::Instance()->VehicleCount(), 2);
    EXPECT_GE(TrafficManager::Instance()->PedestrianCount(), 3);
    Shot("plaza");
    int moving = 0;
    for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
        vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
        EXPECT_GT(Uprightness(), 0.9f);
        moving += Kmh() > 10;
    }
    EXPECT_GT(moving, 0);
}

/// Stands the hero about on pavements across the city, two minutes at each, and has the look run once a second.
void StandAboutTheCity(PlayVehicles& play, const std::function<void()>& look) {
    using enum content::city::Compass;
    using content::city::OnPavement;
    for (const auto& place : {OnPavement(4, 4, South), OnPavement(2, 6, East), OnPavement(6, 2, West),
                              OnPavement(7, 7, West), OnPavement(3, 1, East), OnPavement(5, 5, North)}) {
        play.PlaceHero(place.Position, place.Yaw);
        play.RunFor(5s);
        for (int second = 0; second < 120; ++second) {
            play.RunFor(1s);
            look();
        }
    }
}

// The few cars that the caps allow come in at the edge of the live city heading for the hero, and those that drive on
// past the spawn radius turn back toward him where they can: standing about in the street, he has them near rather
// than somewhere out of sight.
TEST_F(PlayVehicles, TheTrafficThatTheCapsAllowKeepsAboutTheHero) {
    constexpr float Near = 80;  // Metres.
    StartCity();
    const auto traffic = TrafficManager::Instance();
    int looks = 0, near = 0;
    StandAboutTheCity(*this, [&] {
        ++looks;
        for (const auto& child : traffic->GetNode()->Children()) {
            near += child->ActiveInScene() && child->Get<DrivableVehicle>() &&
                    Distance(Flat(child->Position()), Flat(HeroPosition())) < Near;
        }
    });
    const float average = float(near) / float(looks);
    RecordProperty("cars_within_80m", fmt::format("{:.2f} of {}", average, traffic->MaxCountVehicles));
    EXPECT_GT(average, 0.3f * float(traffic->MaxCountVehicles));
}

// So do the passers-by, at each cap that the settings offer: a street about the hero has people walking in it, not
// just somewhere out at the edge of the live city.
TEST_F(PlayVehicles, ThePassersByThatTheCapsAllowWalkAboutTheHero) {
    constexpr float Near = 40, Around = 80;  // Metres.
    for (const int cap : {QualityManager::MinCap, QualityManager::CountPedestrians(), QualityManager::MaxCap}) {
        StartCity();
        QualityManager::SetCountPedestrians(cap);
        const auto traffic = TrafficManager::Instance();
        int looks = 0, near = 0, around = 0;
        StandAboutTheCity(*this, [&] {
            ++looks;
            for (const auto& child : traffic->GetNode()->Children()) {
                if (!child->ActiveInScene() || !child->Get<BaseNPC>()) continue;
                const float away = Distance(Flat(child->Position()), Flat(HeroPosition()));
                near += away < Near;
                around += away < Around;
            }
        });
        const float nearShare = float(near) / float(looks), aroundShare = float(around) / float(looks);
        RecordProperty(fmt::format("cap_{}", cap),
                       fmt::format("{:.2f} within 40 m, {:.2f} within 80 m", nearShare, aroundShare));
        EXPECT_GT(aroundShare, 0.4f * float(cap));
        EXPECT_GT(nearShare, 0.1f * float(cap));
    }
}

TEST_F(PlayVehicles, TrafficComesOneByOneOutOfSightKeepsRightAndGoesOnlyUnseenAndAway) {
    StartCity();
    const auto traffic = TrafficManager::Instance();
    const auto sectors = SectorManager::Instance();
    const auto keepsRight = [&](Vec3 place) {
        for (const auto& point : traffic->RoadPoints()) {
            for (const RoadLink& link : point->RoadLinks) {
                const Vec3 along = Normalized(Flat(link.Link->Point - point->Point));
                const Vec3 offset = Flat(place - point->Point);
                const float side = Dot(offset, Cross(axis::Up, along));
                const float ahead = Dot(offset, along);
                const bool inALane = std::abs(side - 1.5f) < 0.2f || std::abs(side - 4.5f) < 0.2f;
                if (inALane && ahead > -0.1f && ahead < 12.5f) return true;
            }
        }
        return false;
    };
    struct Seen {
        Vec3 Place;
        bool Away;          ///< Or stuck in a jam where nobody sees it, which a car also leaves.
        Vec3 StandingAt{};  ///< Where it last stood still, and since when.
        float StandingSince = 0;
    };
    std::map<std::uint64_t, Seen> cars;
    for (const auto& driver : Scenes::FindAll<TrafficDriver>())  // Those that came while the city loaded.
        cars[driver->GetNode()->GetInParents<DrivableVehicle>()->GetNode().Id()] = {};
    float lastArrival = -1;
    int arrivals = 0, departures = 0;
    std::set<std::uint64_t> robots;
    const auto watch = [&] {
        std::map<std::uint64_t, Seen> now;
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            if (!driver->IsControlled()) continue;
            const auto car = driver->GetNode()->GetInParents<DrivableVehicle>();
            const Vec3 place = car->GetNode()->Position();
            const bool unseen = !CameraManager::Instance()->IsInCameraFrustrum(place);
            Seen seen{place, unseen && !sectors->IsInActiveSector(place), place, Time::Now()};
            if (const auto before = cars.find(car->GetNode().Id());
                before != cars.end() && Distance(before->second.StandingAt, place) < 3) {
                seen.StandingAt = before->second.StandingAt;
                seen.StandingSince = before->second.StandingSince;
            }
            seen.Away = seen.Away || (unseen && Time::Now() - seen.StandingSince > 14);
            now[car->GetNode().Id()] = seen;
            if (cars.contains(car->GetNode().Id())) continue;
            ++arrivals;
            EXPECT_GT(Time::Now() - lastArrival, 0.45f) << "One at a time";
            lastArrival = Time::Now();
            EXPECT_GT(Distance(place, sectors->DynamicWorldCenter()), sectors->DynamicSectorSize()) << "Out of sight";
            EXPECT_TRUE(keepsRight(place)) << place.x << ", " << place.z;
            const float share = driver->CruiseVel() / car->MaxSpeed;
            EXPECT_TRUE(share >= 0.2f - 0.001f && (share <= 0.39f + 0.001f || driver->CruiseVel() == 100)) << share;
        }
        for (const auto& [id, seen] : cars) {
            if (now.contains(id)) continue;
            ++departures;
            EXPECT_TRUE(seen.Away) << "Gone at " << seen.Place.x << ", " << seen.Place.z;
        }
        cars = std::move(now);
        for (const auto& pilot : Scenes::FindAll<TransformerAutopilot>()) {
            if (pilot->IsWorking()) robots.insert(pilot->GetNode()->GetInParents<DrivableVehicle>()->GetNode().Id());
        }
        EXPECT_LE(traffic->VehicleCount(), traffic->MaxCountVehicles);
        EXPECT_LE(traffic->PedestrianCount(), traffic->MaxCountPedestrians);
    };
    for (const Vec3 place :
         {content::city::HeroStart().Position, content::city::DockYard().Position, content::city::Beach().Position}) {
        PlaceHero(place);
        // The jump leaves the cars about him far behind at once, and until the sectors have followed him, which takes
        // up to their period, a car may still come where they were and go again at once. Those may go unseen.
        for (auto& [id, seen] : cars) seen.Away = true;
        for (const float settled = Time::Now() + 2.5f; Time::Now() < settled; RunFor(0.02s)) {
            watch();
            for (auto& [id, seen] : cars)
                seen.Away = seen.Away || !CameraManager::Instance()->IsInCameraFrustrum(seen.Place);
        }
        for (const float until = Time::Now() + 30; Time::Now() < until; RunFor(0.02s)) watch();
    }
    // At the docks a robot car takes a civil car's place.
    EXPECT_GE(arrivals + int(robots.size()), 10);
    EXPECT_GE(departures, 5) << "New ones replace those left behind";
}

TEST_F(PlayVehicles, OneStarBringsAPoliceCarWhoseOfficerGetsOut) {
    StartCity();
    PlaceHero(content::city::Parked(4, 4, content::city::Compass::South).Position);
    FactionsManager::Instance()->ChangePlayerRelations(Faction::Police, -3500);
    bool arrived = false;
    for (int second = 0; second < 60 && !arrived; ++second) {
        RunFor(1s);
        arrived =
            std::ranges::any_of(Scenes::FindAll<Autopilot>(), [](const auto& pilot) { return pilot->DriverExit; });
    }
    EXPECT_EQ(TrafficManager::Instance()->CopVehicleCount(), 1);
    EXPECT_TRUE(arrived);
}

// Crimes alone take the standing no lower than hostile, and that is wanted enough.
TEST_F(PlayVehicles, PunchingPassersByBringsAPoliceCarThatTheHeroCanTake) {
    StandOnTheBusyPavement();
    const auto factions = FactionsManager::Instance();
    const auto passerBy = content::NpcTemplate(content::PeopleOf(Faction::Civilian)[0]);
    Ref<Autopilot> pilot;
    const auto arrived = [&] {
        for (const auto& candidate : Scenes::FindAll<Autopilot>()) {
            if (candidate->DriverExit) pilot = candidate;
        }
        return bool(pilot);
    };
    bool wasHostile = false;
    int victims = 0;
    for (; victims < 40 && !arrived(); ++victims) {
        PoolManager::Instance()->GetFromPool(passerBy, HeroPosition() + Hero().GetNode()->Forward() * 1.2f, Quat());
        const float before = factions->GetPlayerRelationsValue(Faction::Police);
        for (int punch = 0; punch < 15 && factions->GetPlayerRelationsValue(Faction::Police) == before; ++punch) {
            TapKey(Key::MouseLeft);
            RunFor(0.4s);
        }
        wasHostile = wasHostile || factions->GetPlayerRelations(Faction::Police) == Relations::Hostile;
    }
    EXPECT_TRUE(wasHostile);
    EXPECT_GT(factions->CopRelationSlider->Value(), 0) << "The star bar shows what brought the police";
    ASSERT_TRUE(pilot) << "Its officer gets out";
    EXPECT_EQ(TrafficManager::Instance()->CopVehicleCount(), 1);
    vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
    LookAt(Place());
    Shot("police-came-for-punches");

    // Where it stops may be beside the plaza's bikes; the hero is to take the police car.
    for (const auto& other : Scenes::FindAll<DrivableVehicle>()) {
        if (other != vehicle && Distance(other->GetNode()->Position(), Place()) < 10)
            PoolManager::Instance()->ReturnToPool(other->GetNode());
    }
    PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
    Tap("GetInButton");
    ASSERT_TRUE(RunUntil(HeroIsInside, 7s));
    Hold(Key::W, 3s);
    EXPECT_GT(Kmh(), 10);
    Shot("police-car-taken");
}

TEST_F(PlayVehicles, EveryPoliceCarReachesTheHeroWhereverHeStands) {
    using enum content::city::Compass;
    using content::city::OnPavement;
    const content::city::Site places[] = {OnPavement(0, 0, North), OnPavement(8, 8, South), OnPavement(2, 6, East),
                                          OnPavement(6, 2, West),  OnPavement(4, 4, South), OnPavement(7, 7, West),
                                          OnPavement(1, 3, North), OnPavement(5, 8, South), OnPavement(3, 1, East)};
    StartCity();
    const auto factions = FactionsManager::Instance();
    const auto pools = PoolManager::Instance();
    for (const auto& place : places) {
        PlaceHero(place.Position, place.Yaw);
        RunFor(3s);  // Until the sectors have followed.
        factions->ChangePlayerRelations(Faction::Police, -3500 - factions->GetPlayerRelationsValue(Faction::Police));
        Ref<Autopilot> pilot;
        const auto chases = [&] {
            for (const auto& candidate : Scenes::FindAll<Autopilot>()) {
                if (candidate->IsWorking()) pilot = candidate;
            }
            return bool(pilot);
        };
        ASSERT_TRUE(RunUntil(chases, 60s)) << "It takes the place of a car that leaves";
        vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
        const float start = Time::Now();
        const float from = Distance(Place(), HeroPosition());
        auto siren = vehicle->GetNode()->GetInChildren<PoliceSiren>();
        ASSERT_TRUE(siren);
        std::vector<float> swaps;
        bool watching = true;
        for (bool blue = siren->BlueLight->ActiveSelf(); swaps.size() < 5 && Time::Now() - start < 6; RunFor(0.02s)) {
            // A car that leaves the live city at once goes back to its pool with its lights: the one sent instead is
            // watched from its start.
            if (!pilot->IsWorking()) {
                watching = false;
                swaps.clear();
                continue;
            }
            if (!std::exchange(watching, true)) {
                vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
                siren = vehicle->GetNode()->GetInChildren<PoliceSiren>();
                ASSERT_TRUE(siren);
                blue = siren->BlueLight->ActiveSelf();
            }
            const bool now = siren->BlueLight->ActiveSelf();
            if (now != std::exchange(blue, now)) swaps.push_back(Time::Now());
        }
        ASSERT_EQ(swaps.size(), 5u);
        EXPECT_NEAR((swaps.back() - swaps.front()) / 4, 0.5f, 0.03f) << "Its lights swap every half second";
        EXPECT_TRUE(siren->SirenAudioSource->IsPlaying());
        const bool arrived = RunUntil([&] { return pilot->DriverExit; }, 60s);
        // A car that falls out of range on the way goes back to its pool, and its pilot drives the one sent instead.
        if (const auto driven = pilot->GetNode()->GetInParents<DrivableVehicle>()) vehicle = driven;
        RecordProperty(fmt::format("at{:.0f}_{:.0f}", place.Position.x, place.Position.z),
                       fmt::format("{:.0f} m in {:.1f} s", from, Time::Now() - start));
        EXPECT_TRUE(arrived) << "From " << from << " m to " << place.Position.x << ", " << place.Position.z
                             << ", it stood at " << Place().x << ", " << Place().z;
        // It stops near him, unless it was wedged on the way and could not back out: then the chase goes on on foot.
        const float left = Length(Flat(pilot->NavMeshAgent->GetNode()->Position() - HeroPosition()));
        Ref<HumanoidStatusNPC> out;
        const auto officerOut = [&] { return bool(out = OfficerOnFootBeside(Place())); };
        EXPECT_TRUE(RunUntil(officerOut, 4s)) << "The officer gets out";
        if (left >= 20 && out) {
            const auto closing = [&] { return Length(Flat(out->GetNode()->Position() - HeroPosition())) < left - 15; };
            EXPECT_TRUE(RunUntil(closing, 20s)) << "Left " << left << " m away, the officer comes on foot";
        }
        if (&place == &places[0]) {
            LookAt(Place());
            Shot("police-arrived");
        }
        // Clear the stage for the next one.
        factions->ChangePlayerRelations(Faction::Police, -factions->GetPlayerRelationsValue(Faction::Police));
        for (const auto& officer : Scenes::FindAll<HumanoidStatusNPC>()) {
            if (officer->Faction == Faction::Police && officer->GetNode()->ActiveInScene())
                pools->ReturnToPool(officer->GetNode());
        }
        for (const auto& chaser : Scenes::FindAll<Autopilot>())
            pools->ReturnToPool(chaser->GetNode()->GetInParents<DrivableVehicle>()->GetNode());
        RunFor(1s);
        ASSERT_EQ(TrafficManager::Instance()->CopVehicleCount(), 0);
    }
}

// With every car of the smallest traffic driving round him in the live city, none may leave for minutes: the police
// do not wait for that, and the traffic stays within its cap.
TEST_F(PlayVehicles, ThePoliceComeAtOnceWhenTheTrafficIsFull) {
    using enum content::city::Compass;
    using content::city::OnPavement;
    StartCity();
    QualityManager::SetCountVehicles(QualityManager::MinCap);
    const auto traffic = TrafficManager::Instance();
    const auto factions = FactionsManager::Instance();
    const auto pools = PoolManager::Instance();
    for (const auto& place : {OnPavement(4, 4, South), OnPavement(2, 6, East), OnPavement(6, 2, West),
                              OnPavement(7, 7, West), OnPavement(3, 1, East)}) {
        PlaceHero(place.Position, place.Yaw);
        ASSERT_TRUE(RunUntil([&] { return traffic->VehicleCount() == traffic->MaxCountVehicles; }, 20s));
        RunFor(3s);  // Until the sectors have followed.
        factions->ChangePlayerRelations(Faction::Police, -2500 - factions->GetPlayerRelationsValue(Faction::Police));
        int most = 0;
        const auto chases = [&] {
            most = std::max(most, traffic->VehicleCount());
            return std::ranges::any_of(Scenes::FindAll<Autopilot>(),
                                       [](const auto& pilot) { return pilot->IsWorking(); });
        };
        EXPECT_TRUE(RunUntil(chases, 2s)) << "At " << place.Position.x << ", " << place.Position.z;
        EXPECT_LE(most, traffic->MaxCountVehicles);
        factions->ChangePlayerRelations(Faction::Police, -factions->GetPlayerRelationsValue(Faction::Police));
        for (const auto& chaser : Scenes::FindAll<Autopilot>())
            pools->ReturnToPool(chaser->GetNode()->GetInParents<DrivableVehicle>()->GetNode());
    }
}

/// Which sides of a wedged police car are walled in too.
enum class Walled { Neither, DriversSide, Both };

class PlayWedgedPoliceCar : public PlayVehicles, public testing::WithParamInterface<Walled> {};

// Turned to face +z between walls just before and behind it, it gets nowhere backing out. Its officer goes on foot,
// by the far side when its driver's door is blocked; boxed in on both sides, the car gives up the chase as soon as the
// hero looks away, and another is sent.
TEST_P(PlayWedgedPoliceCar, GivesUpDrivingAndNeverWaitsThereForEver) {
    const Walled walled = GetParam();
    StandOnTheBusyPavement();
    const auto factions = FactionsManager::Instance();
    factions->ChangePlayerRelations(Faction::Police, -3500 - factions->GetPlayerRelationsValue(Faction::Police));
    Ref<Autopilot> pilot;
    // Well within the live city, on its way.
    const auto onItsWay = [&] {
        for (const auto& candidate : Scenes::FindAll<Autopilot>()) {
            const auto car = candidate->GetNode()->GetInParents<DrivableVehicle>();
            const float away = car ? Length(Flat(car->GetNode()->Position() - HeroPosition())) : 0;
            if (candidate->IsWorking() && away > 40 && away < 80) pilot = candidate;
        }
        return bool(pilot);
    };
    ASSERT_TRUE(RunUntil(onItsWay, 60s));
    vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();

    vehicle->MainRigidbody()->SetVelocity({});
    vehicle->GetNode()->SetRotation(Quat{});
    const auto& size = *vehicle->VehicleSpecificPrefab;
    // Walls, which the walking mesh knows of as it does of those that the city is built with.
    const auto wall = [&](Vec3 base, Vec3 extent) {
        NavObstacle outline;
        outline.Size = extent;
        StageBlock(base, extent)->Add<NavObstacle>(outline);
    };
    for (const float end : {-1.0f, 1.0f})
        wall(Place() + Vec3(0, -0.5f, end * (size.MaxLength / 2 + 0.5f)), {size.MaxWidth + 2, 3, 0.6f});
    // Backing out would turn it, and shift it from a wall beside it: it is held where it stands.
    const Ref<RigidBody> body = vehicle->MainRigidbody();
    const Freeze free = body->Frozen();
    body->SetFrozen(Freeze::PositionX | Freeze::PositionZ | Freeze::RotationY);
    PoolManager::Instance()->AddBeforeReturnEvent(vehicle->GetNode(),
                                                  [body, free](Ref<Node>) { body->SetFrozen(free); });
    // Their near faces stand just within the room that a door needs. Its driver sits on its left, at -x.
    for (const float side : {-1.0f, 1.0f}) {
        const float reach = (side < 0 ? vehicle->ExitLeftMinDistance : vehicle->ExitRightMinDistance) + 0.1f;
        if (walled == Walled::Both || (walled == Walled::DriversSide && side < 0))
            wall(Place() + Vec3(side * reach, -0.5f, 0), {0.4f, 3, size.MaxLength + 1.6f});
    }
    const float wedgedAt = Length(Flat(Place() - HeroPosition()));
    if (walled == Walled::Both) {
        const Ref<Node> car = vehicle->GetNode();
        LookAt(HeroPosition() + Flat(HeroPosition() - Place()));
        EXPECT_TRUE(RunUntil([&] { return !car->ActiveInScene(); }, 30s)) << "It goes, unseen";
        EXPECT_FALSE(pilot->DriverExit) << "Nobody got out";
        const auto chases = [] {
            return std::ranges::any_of(Scenes::FindAll<Autopilot>(),
                                       [](const auto& other) { return other->IsWorking(); });
        };
        EXPECT_TRUE(RunUntil(chases, 20s)) << "Another takes up the chase";
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return pilot->DriverExit; }, 30s)) << "It gives up driving";
    Ref<HumanoidStatusNPC> officer;
    const auto out = [&] { return bool(officer = OfficerOnFootBeside(Place())); };
    ASSERT_TRUE(RunUntil(out, 4s)) << "The officer gets out";
    EXPECT_NEAR(Length(Flat(Place() - HeroPosition())), wedgedAt, 2) << "Where it was wedged";
    EXPECT_EQ(officer->GetNode()->Position().x > Place().x, walled == Walled::DriversSide) << "By a free side";
    const float left = Length(Flat(officer->GetNode()->Position() - HeroPosition()));
    EXPECT_TRUE(
        RunUntil([&] { return Length(Flat(officer->GetNode()->Position() - HeroPosition())) < left - 15; }, 20s))
        << "He comes on foot from " << left << " m";
}

std::string WalledName(const testing::TestParamInfo<Walled>& info) {
    constexpr std::array<const char*, 3> Names{"Neither", "DriversSide", "Both"};
    return Names[std::size_t(info.param)];
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayWedgedPoliceCar,
                         testing::Values(Walled::Neither, Walled::DriversSide, Walled::Both), WalledName);

// An officer who gets out far off, beside a police car that stands between two parked vans with the hero on its far
// side, walks round them all and on toward him, rather than turning from the car and back into it at its door; and
// so he does with two more vans beyond the ends of that row, which he cannot feel until he has got round it.
class PlayOfficerRoundCars : public PlayVehicles, public testing::WithParamInterface<bool> {};

TEST_P(PlayOfficerRoundCars, AnOfficerOutFarOffWalksRoundTheCarsBetweenHimAndTheHero) {
    const bool vansBeyond = GetParam();
    StartCity();
    PlaceHero(content::city::Crossing(4, 4) + Vec3(27, 0.2f, 6), 270);
    RunFor(3s);  // Until the sectors have followed.
    FactionsManager::Instance()->ChangePlayerRelations(Faction::Police, -3500);
    Ref<Autopilot> pilot;
    const auto chases = [&] {
        for (const auto& candidate : Scenes::FindAll<Autopilot>()) {
            if (candidate->IsWorking()) pilot = candidate;
        }
        return bool(pilot);
    };
    ASSERT_TRUE(RunUntil(chases, 60s));
    vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
    // Facing +z, with its driver's door at -x and the hero far off at +x.
    const Vec3 spot = content::city::Crossing(3, 4) + Vec3(-1.5f, 0.3f, 6);
    vehicle->GetNode()->SetPose(spot, Quat{});
    vehicle->MainRigidbody()->SetVelocity({});
    const auto parkVan = [](Vec3 at) {
        PoolManager::Instance()->GetFromPool(content::VehicleTemplate(VehicleList::Van)->GetNode(), at, Quat{});
    };
    for (const float end : {-1.0f, 1.0f}) {
        parkVan(spot + Vec3(0, 0, end * 5.6f));
        if (vansBeyond) parkVan(spot + Vec3(5, 0, end * 8));  // Where the way round the row's end turns toward him.
    }
    RunFor(0.1s);
    ASSERT_GT(Length(Flat(HeroPosition() - Place())), 100);
    pilot->DropPassangers();
    Ref<HumanoidStatusNPC> officer;
    const auto out = [&] { return bool(officer = OfficerOnFootBeside(Place())); };
    ASSERT_TRUE(RunUntil(out, 4s));
    int turnsBack = 0;
    bool facesHim = false;
    const auto pastThemAll = [&] {
        RunFor(0.1s);
        const Ref<Node> body = officer->GetNode();
        const float facing = Dot(body->Forward(), Normalized(Flat(HeroPosition() - body->Position())));
        if (facesHim && facing < -0.3f) ++turnsBack;
        facesHim = facing > 0.7f || (facesHim && facing > -0.3f);
        return body->Position().x > Place().x + 12;
    };
    EXPECT_TRUE(RunUntil(pastThemAll, 15s)) << "He gets round";
    EXPECT_EQ(turnsBack, 0) << "Times that he turned from the hero";
}

INSTANTIATE_TEST_SUITE_P(PlayVehicles, PlayOfficerRoundCars, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithVansBeyond" : "BesideTheRow";
                         });

TEST_F(PlayVehicles, AWallBesideAPoliceCarKeepsItsOfficerIn) {
    StartCity();
    StageYard();
    RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
    vehicle =
        PoolManager::Instance()
            ->GetFromPool(content::VehicleTemplate(VehicleList::Police)->GetNode(), Yard + Vec3(20, 0.05f, 10), Quat{})
            ->Get<DrivableVehicle>();
    RunFor(1s);
    const LayerMask door = TrafficManager::Instance()->AutopilotPrefab->DropPassengersBlockingLayer;
    Vec3 way;
    EXPECT_FALSE(vehicle->IsDoorBlockedOffset(door, vehicle->GetNode(), way)) << "In the open";
    for (const int layer : {layers::SimpleStaticObject, layers::ComplexStaticObject}) {
        // Its near face stands just within the room that the door needs.
        const float reach = vehicle->ExitLeftMinDistance + 0.1f;
        const Ref<Node> wall = StageBlock(Place() - vehicle->GetNode()->Right() * reach, {0.4f, 3, 6}, layer);
        RunFor(0.1s);
        EXPECT_TRUE(vehicle->IsDoorBlockedOffset(door, vehicle->GetNode(), way)) << layer;
        DestroyNow(wall);
    }
}

TEST_F(PlayVehicles, EveryRobotCarReachesTheHeroAtTheDocksAndStandsUp) {
    StartCity();
    const auto pools = PoolManager::Instance();
    const auto robotStands = [] {
        return std::ranges::any_of(Scenes::FindAll<Transformer>(), [](const auto& robot) {
            return !robot->isPlayer && robot->currentForm == TransformerForm::Robot && !robot->transformating;
        });
    };
    // Around the docks, where robot cars come without a cool-down.
    using enum content::city::Compass;
    for (const auto side : {North, West, South, East}) {
        const content::city::Site place = content::city::OnPavement(8, 5, side);
        PlaceHero(place.Position, place.Yaw);
        RunFor(3s);  // Until the sectors have followed.
        const auto chases = [&] {
            for (const auto& pilot : Scenes::FindAll<TransformerAutopilot>()) {
                if (pilot->IsWorking()) vehicle = pilot->GetNode()->GetInParents<DrivableVehicle>();
            }
            return bool(vehicle);
        };
        vehicle = nullptr;
        ASSERT_TRUE(RunUntil(chases, 60s));
        const float start = Time::Now();
        const float from = Distance(Place(), HeroPosition());
        const bool arrived = RunUntil(robotStands, 60s);
        RecordProperty(fmt::format("robot{:.0f}_{:.0f}", place.Position.x, place.Position.z),
                       fmt::format("{:.0f} m in {:.1f} s", from, Time::Now() - start));
        EXPECT_TRUE(arrived) << "From " << from << " m, it stood at " << Place().x << ", " << Place().z;
        EXPECT_EQ(TrafficManager::Instance()->TransformerCount(), 1) << "The robot holds the car's slot";
        // Clear the stage for the next one.
        for (const auto& robot : Scenes::FindAll<Transformer>()) {
            if (!robot->isPlayer && robot->GetNode()->ActiveInScene()) pools->ReturnToPool(robot->GetNode());
        }
        if (!arrived) pools->ReturnToPool(vehicle->GetNode());
    }
}

TEST_F(PlayVehicles, TrafficKeepsToTheRoads) {
    StartCity();
    for (int look = 0; look < 12; ++look) {
        RunFor(5s);
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            EXPECT_GT(Uprightness(), 0.9f);
            EXPECT_FALSE(IsInsideABlock()) << Place().x << ", " << Place().z;
        }
    }
}

TEST_F(PlayVehicles, TenMinutesOfTheFullestTrafficKeepFlowingOutOfTheBuildings) {
    StartCity();
    QualityManager::SetCountVehicles(QualityManager::MaxCap);
    QualityManager::SetCountPedestrians(QualityManager::MaxCap);
    using enum content::city::Compass;
    using content::city::OnPavement;
    const content::city::Site stops[] = {OnPavement(4, 4, South), OnPavement(2, 2, East), OnPavement(6, 6, West),
                                         OnPavement(1, 7, North), OnPavement(7, 1, South)};
    struct Watch {
        Vec3 Place;
        float Since;
    };
    std::map<std::uint64_t, Watch> still;  // Cars that have not moved a metre, since when.
    int stuck = 0, inside = 0, seen = 0;
    std::set<std::uint64_t> counted;
    for (int minute = 0; minute < 10; ++minute) {
        const auto& stop = stops[minute % std::size(stops)];
        PlaceHero(stop.Position, stop.Yaw);
        HoldKey(Key::W);  // He walks along the pavement.
        for (const float until = Time::Now() + 60; Time::Now() < until; RunFor(0.5s)) {
            if (Time::Now() + 30 > until) ReleaseKey(Key::W);
            std::map<std::uint64_t, Watch> now;
            for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
                if (!driver->IsControlled()) continue;
                vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
                const auto id = vehicle->GetNode().Id();
                const auto before = still.find(id);
                seen += before == still.end();
                const bool moved = before == still.end() || Distance(before->second.Place, Place()) > 1;
                now[id] = moved ? Watch{Place(), Time::Now()} : before->second;
                if (Time::Now() - now[id].Since > 30 && !counted.contains(~id)) {
                    ++stuck;
                    counted.insert(~id);
                }
                if (IsInsideABlock() && !counted.contains(id ^ 0x5a5a)) {
                    ++inside;
                    counted.insert(id ^ 0x5a5a);
                    ADD_FAILURE() << "Inside a block at " << Place().x << ", " << Place().z;
                }
            }
            still = std::move(now);
        }
    }
    RecordProperty("cars", seen);
    RecordProperty("cap", TrafficManager::Instance()->MaxCountVehicles);
    RecordProperty("stuck_over_30s", stuck);
    RecordProperty("inside_blocks", inside);
    EXPECT_GT(seen, 100) << "New cars keep coming";
    EXPECT_LE(stuck, seen / 10) << "Few jam for long";
}

// At the fullest traffic, with the hero standing at one corner of a crossing, no car waits there or anywhere else for
// longer than a red light and the queue behind it take, and a steady stream of cars goes by him.
TEST_F(PlayVehicles, FullTrafficNeverLocksUpAtACrossing) {
    StartCity();
    QualityManager::SetCountVehicles(QualityManager::MaxCap);
    QualityManager::SetCountPedestrians(QualityManager::MaxCap);
    const Vec3 crossing = content::city::Crossing(4, 3);
    const auto corner = content::city::OnPavement(3, 3, content::city::Compass::East, 0.9f);
    PlaceHero(corner.Position, corner.Yaw);
    // He watches the crossing, which decides where cars may come and go unseen.
    LookAt(crossing);
    constexpr float Minutes = 4, LongestWait = 20, Near = 12;
    struct Watch {
        Vec3 Place;
        float Since;
        bool Near;
    };
    std::map<std::uint64_t, Watch> still;  // Since when each car has stayed within a metre.
    std::set<std::uint64_t> stuck;
    int passing = 0, samples = 0, moving = 0, around = 0;
    float longest = 0;
    for (const float until = Time::Now() + Minutes * 60; Time::Now() < until; RunFor(0.25s)) {
        std::map<std::uint64_t, Watch> now;
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            if (!driver->IsControlled()) continue;
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            const auto id = vehicle->GetNode().Id();
            const bool near = Distance(Flat(Place()), Flat(crossing)) < Near;
            const auto before = still.find(id);
            const bool moved = before == still.end() || Distance(before->second.Place, Place()) > 1;
            now[id] = moved ? Watch{Place(), Time::Now(), near} : before->second;
            passing += near && before != still.end() && !before->second.Near;
            moving += Kmh() > 5;
            around += Distance(Place(), corner.Position) < 80;
            now[id].Near = near;
            const float waited = Time::Now() - now[id].Since;
            longest = std::max(longest, waited);
            if (waited > LongestWait && stuck.insert(id).second)
                ADD_FAILURE() << "Stuck for " << LongestWait << " s at " << Place().x << ", " << Place().z;
        }
        still = std::move(now);
        ++samples;
    }
    RecordProperty("moving_cars_avg", fmt::format("{:.1f}", float(moving) / float(samples)));
    RecordProperty("cars_within_80m_avg", fmt::format("{:.1f}", float(around) / float(samples)));
    RecordProperty("passing_per_minute", fmt::format("{:.1f}", passing / Minutes));
    RecordProperty("stuck_over_20s", int(stuck.size()));
    RecordProperty("longest_wait_s", fmt::format("{:.1f}", longest));
    Shot("traffic-crossing");
    EXPECT_GE(passing, Minutes) << "Cars keep coming by";
}

TEST_F(PlayVehicles, ATrafficRiderKeepsHisLaneUntilHeIsShot) {
    PickFromTraffic(VehicleList::Motorbike, 25s);
    int moving = 0;
    Ref<DrivableVehicle> ridden;
    for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
        vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
        if (vehicle->ModelName() != VehicleList::Motorbike) continue;
        ridden = vehicle;
        EXPECT_GT(Uprightness(), 0.9f);
        EXPECT_FALSE(IsInsideABlock());
        moving += Kmh() > 10;
    }
    ASSERT_GT(moving, 0);
    ridden->CurrentDriver->OnHit(DamageType::Bullet, &Hero(), 10, ridden->GetNode()->Position(), axis::Forward);
    RunFor(1s);
    EXPECT_FALSE(ridden->DummyDriver);
}

TEST_F(PlayVehicles, ARobotCarComesToTheDocksAndStandsUp) {
    StartCity();
    PlaceHero(content::city::DockYard().At({0, 0, -70}));
    RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
    PlaceHero(content::city::DockYard().Position);
    const auto robotStands = [] {
        return std::ranges::any_of(Scenes::FindAll<Transformer>(), [](const auto& robot) {
            return !robot->isPlayer && robot->currentForm == TransformerForm::Robot && !robot->transformating;
        });
    };
    ASSERT_TRUE(RunUntil([] { return bool(Scenes::Find<TransformerAutopilot>()); }, 20s));
    // Spare it the way through the streets, which takes a very uneven time.
    vehicle = Scenes::Find<TransformerAutopilot>()->GetNode()->GetInParents<DrivableVehicle>();
    vehicle->GetNode()->SetPose(content::city::DockYard().At({0, 0.2f, -28}), content::city::DockYard().Rotation());
    vehicle->MainRigidbody()->SetVelocity({});
    EXPECT_TRUE(RunUntil(robotStands, 20s));
    Shot("robot-car");
    EXPECT_EQ(TrafficManager::Instance()->TransformerCount(), 1);
}

TEST_F(PlayVehicles, ACarWaitsAtRedAndLeavesAtGreen) {
    StartCity();
    TrafficManager::Instance()->MaxCountVehicles = 15;
    Ref<TrafficLight> light;
    Ref<TrafficDriver> driver;
    const auto waitsAtRed = [&] {
        for (const auto& candidate : Scenes::FindAll<TrafficDriver>()) {
            driver = candidate;
            vehicle = driver->GetNode()->GetInParents<DrivableVehicle>();
            if (!driver->RoadBlocked() || Kmh() > 1) continue;
            for (const auto& stop : Physics::OverlapSphere(driver->GetNode()->PointToWorld({0, 0, 1.5f}), 1,
                                                           LayerMask{layers::TrafficPseudoObstacles})) {
                light = stop->GetNode()->GetInParents<TrafficLight>();
                if (light->CurrentColor() == TrafficLightColor::Red) return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(waitsAtRed, 60s));
    const Vec3 line = Place();
    ASSERT_TRUE(RunUntil([&] { return light->CurrentColor() == TrafficLightColor::Green; }, 12.1s));
    EXPECT_LT(Distance(line, Place()), 1);
    RunFor(3s);
    EXPECT_GT(Distance(line, Place()), 2);
}

TEST_F(PlayVehicles, ACarHaltedInTheRoadHonksAndDrivesOnJustAfterTheWayClears) {
    PickFromTraffic(VehicleList::Sedan, 6s);
    // One on its way, not one that waits at a red light.
    Ref<TrafficDriver> driver;
    const auto cruising = [&] {
        for (const auto& candidate : Scenes::FindAll<TrafficDriver>()) {
            vehicle = candidate->GetNode()->GetInParents<DrivableVehicle>();
            if (candidate->IsControlled() && Kmh() > 15 && !candidate->RoadBlocked()) driver = candidate;
            if (driver) return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(cruising, 10s));
    std::vector<AudioClipPtr> horns;
    for (const auto& sound : PointSoundManager::Instance()->AudioClips) {
        if (sound.type == TypeOfSound::Klaxon) horns.push_back(sound.clip);
    }
    const auto honking = [&] {
        return std::ranges::any_of(Scenes::FindAll<AudioSource>(), [&](const auto& source) {
            return Contains(horns, source->Clip) && source->IsPlaying() &&
                   Distance(source->GetNode()->Position(), driver->GetNode()->Position()) < 1;
        });
    };

    // The hero steps into its way, as a signal's stop box would.
    const Vec3 aside = Place() + vehicle->GetNode()->Right() * 30.0f;
    PlaceHero(Place() + vehicle->GetNode()->Forward() * 9.0f + axis::Up * 0.1f);
    ASSERT_TRUE(RunUntil([&] { return driver->RoadBlocked(); }, 3s));
    float blocked = Time::Now();
    // Its look-ahead shrinks as it stops, so he stays close in front of it, as a queue's last car would.
    ASSERT_TRUE(RunUntil([&] { return Kmh() < 1; }, 3s));
    PlaceHero(Place() + vehicle->GetNode()->Forward() * 3.4f + axis::Up * 0.1f);
    std::vector<float> honks;
    for (bool before = false, wasBlocked = true; Time::Now() - blocked < 40; RunFor(0.02s)) {
        // The wait, and the honks' count, start again whenever the road frees for a moment.
        if (driver->RoadBlocked() && !std::exchange(wasBlocked, true)) {
            blocked = Time::Now();
            honks.clear();
        }
        wasBlocked = driver->RoadBlocked();
        const bool now = honking();
        if (now && !std::exchange(before, now)) honks.push_back(Time::Now() - blocked);
        before = now;
    }
    EXPECT_LT(Kmh(), 1) << "It halts";
    ASSERT_GE(honks.size(), 3u);
    EXPECT_NEAR(honks[0], 3, 0.1f) << "The first honk comes after three seconds of waiting";
    for (std::size_t i = 1; i < honks.size(); ++i) {
        EXPECT_GE(honks[i] - honks[i - 1], 2.95f);
        EXPECT_LE(honks[i] - honks[i - 1], 15.05f);
    }

    const float cleared = Time::Now();
    PlaceHero(aside);
    ASSERT_TRUE(RunUntil([&] { return !driver->RoadBlocked(); }, 1s));
    EXPECT_NEAR(Time::Now() - cleared, 0.3f, 0.04f) << "The road counts as free 0.3 s after he goes";
    EXPECT_TRUE(RunUntil([&] { return Kmh() > 3; }, 3s)) << "and it drives on";
}

}  // namespace

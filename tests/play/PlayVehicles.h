#pragma once

#include "content/city/CityLayout.h"
#include "content/vehicles/Vehicles.h"
#include "engine/physics/Physics.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "play/CityTest.h"

/// Vehicles in the city: the hero boards, drives and leaves them, and others drive them about him.
class PlayVehicles : public CityTest {
public:
    static bool HeroIsInside() { return game::PlayerInteractionsManager::Instance()->inVehicle; }
    float Kmh() const { return engine::Length(vehicle->MainRigidbody()->Velocity()) * game::KmhPerMetrePerSecond; }
    engine::Vec3 Place() const { return vehicle->GetNode()->Position(); }
    float Uprightness() const { return vehicle->GetNode()->Up().y; }
    bool IsInsideABlock() const {
        const auto holdsIt = [&](const auto& block) {
            return block.Inside().Contains(engine::Vec2(Place().x, Place().z));
        };
        return std::ranges::any_of(content::city::Blocks(), holdsIt);
    }

    /// Puts one at the west end of the yard, facing east, and has the hero get in.
    void Board(game::VehicleList model) {
        StartCity();
        StageYard();
        vehicle = ParkAndStandAtTheDoor(model, Yard + engine::Vec3(-50, 0.05f, 0));
        Tap("GetInButton");
        RunFor(5s);
        ASSERT_TRUE(HeroIsInside());
    }

    /// Starts the city with the hero on a downtown pavement, by a crossing the traffic and the police come through.
    void StandOnTheBusyPavement() {
        StartCity();
        const auto site = content::city::OnPavement(4, 4, content::city::Compass::South);
        PlaceHero(site.Position, site.Yaw);
        RunFor(3s);
    }

    /// Starts the city with the hero a short walk from the helicopter on the army's pad, and takes that helicopter.
    void ComeToTheHelicopterPad() {
        StartCity();
        const engine::Vec3 pad = content::city::Helipad().Position;
        PlaceHero(pad + engine::Vec3(0, 0, 14));
        RunFor(3s);
        for (const auto& found : engine::Scenes::FindAll<game::DrivableVehicle>()) {
            if (found->ModelName() == game::VehicleList::Helicopter &&
                engine::Distance(found->GetNode()->Position(), pad) < 3)
                vehicle = found;
        }
    }

    /// Starts the city with the hero a walk from a site where it parks a model, and takes that vehicle.
    void ComeToParked(game::VehicleList model, const content::city::Site& site) {
        PlaceHero(site.Position + engine::Vec3(0, 0, 14));
        RunFor(3s);  // Until the sectors have followed and it has settled.
        vehicle = nullptr;
        for (const auto& found : engine::Scenes::FindAll<game::DrivableVehicle>()) {
            const float off = engine::Distance(engine::Flat(found->GetNode()->Position()), engine::Flat(site.Position));
            if (found->ModelName() == model && off < 10) vehicle = found;
        }
        if (!vehicle) throw engine::Error("None is parked there");
    }

    /// Fills the streets with one model for a while, and takes the first that drives there.
    void PickFromTraffic(game::VehicleList model, Duration wait) {
        StartCity();
        game::TrafficManager::Instance()->VehiclesPrefab = {content::VehicleTemplate(model)};
        RunFor(wait);
        for (const auto& driver : engine::Scenes::FindAll<game::TrafficDriver>()) {
            vehicle = driver->GetNode()->GetInParents<game::DrivableVehicle>();
            if (vehicle->ModelName() == model) return;
        }
        throw engine::Error("None is in the traffic");
    }

    /// Stands the hero in the way of the vehicle that `PickFromTraffic` took, again if it turned off at a crossing,
    /// until it stops for him.
    void StandInItsWay() {
        for (int attempt = 0; attempt < 6 && (attempt == 0 || Kmh() >= 3); ++attempt) {
            PlaceHero(Place() + vehicle->GetNode()->Forward() * 9.0f + engine::axis::Up * 0.1f);
            RunFor(4s);
        }
        ASSERT_LT(Kmh(), 3) << "It stops for the hero";
    }

    void Hold(engine::Key key, Duration time) {
        HoldKey(key);
        RunFor(time);
        ReleaseKey(key);
    }

    /// Rides off, and turns right.
    void ExpectToRide(game::VehicleList model, float leastKmh) {
        ASSERT_NO_FATAL_FAILURE(Board(model));
        HoldKey(engine::Key::W);
        RunFor(3s);
        EXPECT_GT(Kmh(), leastKmh);
        Shot(engine::EnumName(model));
        Hold(engine::Key::D, 1s);
        EXPECT_LT(vehicle->GetNode()->Forward().z, -0.2f);
        EXPECT_GT(Uprightness(), 0.7f);
        EXPECT_TRUE(HeroIsInside());
    }

    /// Drops the vehicle onto a shoal that is two metres deep.
    void Sink(engine::Vec3 place) {
        const engine::Vec3 bed = engine::WithY(place, content::city::WaterLevel - 2);
        StageBlock(bed - engine::axis::Up, {30, 1, 30}, game::layers::Terrain);
        vehicle->GetNode()->SetPosition(engine::WithY(place, content::city::WaterLevel + 0.2f));
        vehicle->MainRigidbody()->SetVelocity({});
    }

    void ExpectAWallToThrowTheRider(game::VehicleList model) {
        ASSERT_NO_FATAL_FAILURE(Board(model));
        StageBlock(Place() + engine::Vec3(6, 0, 0), {2, 0.9f, 20});
        vehicle->MainRigidbody()->SetVelocity(engine::axis::Right * 18.0f);
        ASSERT_TRUE(RunUntil([] { return bool(Hero().CurrentRagdoll()); }, 1s));
        EXPECT_TRUE(RunUntil([&] { return !Hero().CurrentRagdoll() && Shown("JumpButton"); }, 15s)) << "He gets up";
        EXPECT_FALSE(HeroIsInside());
        EXPECT_FALSE(vehicle->controller);
        RunFor(3s);
        EXPECT_NEAR(HeroPosition().y, Yard.y, 1.2f);
        const engine::Vec3 risen = HeroPosition();
        Hold(engine::Key::S, 1s);
        EXPECT_GT(engine::Distance(risen, HeroPosition()), 1);
    }

    /// Backs the boarded vehicle for 4 s into a wall staged behind it, and gives its hull's bounds from before.
    engine::Bounds BackIntoAWall() {
        const engine::Bounds hull =
            vehicle->GetNode()->GetInChildren<game::VehicleStatus>()->MainCollider->WorldBounds();
        StageBlock(
            engine::WithY(Place(), Yard.y) - engine::Flat(vehicle->GetNode()->Forward()) * (hull.Size().x / 2 + 2),
            {1, 6, 20});
        HoldKey(engine::Key::S);
        RunFor(4s);
        ReleaseKey(engine::Key::S);
        RunFor(1s);
        return hull;
    }

    /// Lifts off from the yard and climbs until it is that high above it.
    void Lift(float height) {
        ASSERT_NO_FATAL_FAILURE(Board(game::VehicleList::Helicopter));
        HoldKey(engine::Key::Space);
        ASSERT_TRUE(RunUntil([&] { return Place().y > Yard.y + height; }, 30s));
        ReleaseKey(engine::Key::Space);
        RunFor(0.5s);
    }

    /// Where each rocket leaves from, in the vehicle's space, in order of launch. Pooled ones fly again.
    std::vector<engine::Vec3> RocketLaunches(Duration time) {
        std::vector<engine::Vec3> launches;
        std::vector<engine::Ref<game::Projectile>> flying = engine::Scenes::FindAll<game::Projectile>();
        for (auto left = time; left > 0s; left -= 1s / 60.0) {
            RunFrames(1);
            const auto now = engine::Scenes::FindAll<game::Projectile>();
            for (const auto& rocket : now) {
                if (std::ranges::find(flying, rocket) == flying.end())
                    launches.push_back(vehicle->GetNode()->PointToLocal(rocket->GetNode()->Position()));
            }
            flying = now;
        }
        return launches;
    }

    /// How many of the guns that hang on the vehicle now are marked as a vehicle's.
    std::size_t MountedGuns() const {
        return std::ranges::count_if(vehicle->GetNode()->GetAllInChildren<game::RangedWeapon>(),
                                     [](const auto& gun) { return gun->ScatterCalculateFromMuzzle(); });
    }

    engine::Ref<game::DrivableVehicle> vehicle;
};

/*
 * These tests check that the city wakes and sleeps around the hero, and that what he disturbs is
 * put right. A prop at rest has an Animator and no RigidBody; a hard enough hit gives it a
 * RigidBody and switches the Animator off, and the tests read its state from those two. The
 * fixture starts the city in its constructor, and BoardCar hands back the car's body, which the
 * tests then drive by setting its velocity or position, with the hero aboard.
 */
#include <set>

#include "content/city/CityLayout.h"
#include "content/vehicles/Vehicles.h"
#include "engine/animation/Animator.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
namespace city = content::city;

namespace {

class PlaySectors : public FightScene {
public:
    PlaySectors() {
        StartCity();
        // A million health, so that no crash or gunfight ends the test early.
        Hero().Health.Setup(1e6f, 1e6f);
    }

    static SectorManager& Grid() { return *SectorManager::Instance(); }

    // At least one prop must bear the name, since the minimum of an empty range is undefined.
    // Sleeping props are searched too.
    static Ref<Node> NearestProp(std::string_view name, Vec3 place) {
        auto props = Scenes::FindAll<PseudoDynamicObject>(Inactive::Include);
        std::erase_if(props, [&](const auto& prop) { return prop->GetNode()->Name() != name; });
        return std::ranges::min(props, {},
                                [&](const auto& prop) { return Distance(prop->GetNode()->Position(), place); })
            ->GetNode();
    }

    /// The sectors in which props are awake.
    static std::set<int> LiveSectors() {
        std::set<int> sectors;
        for (const auto& prop : Scenes::FindAll<PseudoDynamicObject>()) {
            // Props with a RigidBody are left out: they have been knocked loose and may lie in a
            // sector other than their own.
            if (!prop->GetNode()->Get<RigidBody>()) sectors.insert(Grid().GetSector(prop->GetNode()->Position()));
        }
        return sectors;
    }

    /// An achievement pauses the game.
    void CloseRewards() {
        while (Shown("CloseRewardButton")) {
            Tap("CloseRewardButton");
            RunFor(0.5s);
        }
    }

    // The pauses let the car settle, the button appear and the hero climb in. The check inside is
    // an EXPECT because an ASSERT can't be used in a function that returns a value.
    Ref<RigidBody> BoardCar(Vec3 place, float yaw) {
        const auto car =
            PoolManager::Instance()
                ->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(), place, FromEuler(0, yaw, 0))
                ->Get<DrivableVehicle>();
        RunFor(0.5s);
        PlaceHero(car->VehiclePoints.EnterFromPositions.front()->Position(), yaw);
        RunFor(0.6s);
        Tap("GetInButton");
        RunFor(5s);
        EXPECT_TRUE(PlayerInteractionsManager::Instance()->inVehicle);
        return car->MainRigidbody();
    }
};

TEST_F(PlaySectors, ACarGoesThroughAPropThatIsBackOnceTheHeroHasBeenAway) {
    const Ref<Node> prop = NearestProp("TurningSign", city::HeroStart().Position);
    const Vec3 home = prop->Position();
    const Vec3 along = prop->Right();
    // Three seconds beside the prop let its sector wake before the car arrives.
    PlaceHero(home - along * 3.0f);
    RunFor(3s);
    const Ref<RigidBody> car = BoardCar(home - along * 4.0f, Yaw(along));
    // Both rams start from the same spot, 3.2 short of the prop, and end once it breaks loose or
    // after 400 steps. Only the speed along the road is forced; the vertical part is kept, so the
    // car still falls and rests as physics has it.
    const auto ramAt = [&](float speed) {
        car->GetNode()->SetPose(home - along * 3.2f + axis::Up * 0.05f, LookRotation(along));
        for (int step = 0; step < 400 && !prop->Get<RigidBody>(); ++step) {
            car->SetVelocity(along * speed + axis::Up * car->Velocity().y);
            RunSteps();
        }
    };
    ramAt(0.3f);
    ASSERT_FALSE(prop->Get<RigidBody>());
    // The car began about 3.2 away, so under 2.9 shows that it did move up to the prop, and that
    // the prop held because the push was gentle.
    EXPECT_LT(Distance(car->GetNode()->Position(), home), 2.9f);
    EXPECT_TRUE(prop->Get<Animator>()->Enabled());

    ramAt(15);
    ASSERT_TRUE(prop->Get<RigidBody>());
    EXPECT_EQ(prop->Get<RigidBody>()->Mass(), 100);
    EXPECT_FALSE(prop->Get<Animator>()->Enabled());
    RunSteps(3);
    // Of a speed of 15 the car must keep over 12, so the prop may cost it less than a fifth.
    EXPECT_GT(Dot(car->Velocity(), along), 12);
    RunFor(0.5s);
    Shot("prop-hit");
    EXPECT_GT(Distance(prop->Position(), home), 3);
    // A speed of 120 is asked for and at most 75 may be left a frame later; the extra 0.01 is for
    // rounding.
    prop->Get<RigidBody>()->SetVelocity(axis::Up * 120.0f);
    RunFrames();
    EXPECT_LE(Length(prop->Get<RigidBody>()->Velocity()), 75.01f);

    car->SetVelocity({});
    // First to a crossing toward the other side of the city, so that the prop's sector goes to
    // sleep, then back to within 8 of it.
    for (const Vec3 place : {city::Crossing(home.x > 0 ? 0 : 9, 4), home - along * 8.0f}) {
        car->GetNode()->SetPosition(place + axis::Up * 0.3f);
        RunFor(5s);
    }
    EXPECT_TRUE(prop->ActiveInScene());
    EXPECT_FALSE(prop->Get<RigidBody>());
    EXPECT_TRUE(prop->Get<Animator>()->Enabled());
    EXPECT_THAT(prop->Position(), IsNear(home, 0.001));
}

TEST_F(PlaySectors, TheLiveCityFollowsTheHeroAndLeavesNothingBehind) {
    // As a set, so that order and repeats don't matter. The comparison is exact: each sector
    // around the camera needs an awake prop, and no other may have one.
    const auto around = [] {
        const std::vector<int> sectors = Grid().GetAroundSectors(Grid().GetSector(View()->Position()));
        return std::set(sectors.begin(), sectors.end());
    };
    RunFor(5s);
    EXPECT_EQ(LiveSectors(), around());

    // What is in use where the fight will be, before it: the traffic, and the people who stand about there.
    PlaceHero(city::Crossing(1, 4));
    RunFor(3s);
    const int calm = PoolManager::Instance()->ItemInUseCount();
    Grant(content::items::WeaponId(WeaponNameList::Glock));
    DrawWeapon(WeaponNameList::Glock);
    std::vector<Ref<HumanoidStatusNPC>> gang;
    for (int i = 0; i < 24; ++i) {
        // Six rows of four: the last, i = 23, stands at x = 3 * 1.5 - 2 = 2.5 and z = 6 + 5 * 2 =
        // 16.
        gang.push_back(Stage(Faction::Gang, 0, HeroPosition() + Vec3(i % 4 * 1.5f - 2, 0, 6 + i / 4 * 2)));
    }
    for (const auto& npc : gang) {
        // One point of damage leaves them alive to fight for four seconds, before the blow of
        // 10,000 below.
        npc->OnHit(DamageType::Bullet, &Hero(), 1, npc->AimPoint(), axis::Forward);
    }
    RunFor(4s);
    for (const auto& npc : gang) {
        npc->OnHit(DamageType::Bullet, &Hero(), 1e4f, npc->AimPoint(), axis::Forward);
    }
    RunFor(1s);
    CloseRewards();
    Hero().Health.Setup(1e6f, 1e6f);
    const int busy = PoolManager::Instance()->ItemInUseCount();
    ASSERT_GT(busy, calm + 20);

    // East across the city, held over the road so that no traffic gets in the way.
    PlaceHero(city::ParkLawn().At({8, 0, 4}));
    RunFor(3s);
    CloseRewards();
    const Ref<RigidBody> car = BoardCar(city::ParkLawn().At({8, 0.05f, 0}), 90);
    car->GetNode()->SetPosition(city::Crossing(1, 4) + axis::Up * 4.0f);
    bool lookedAhead = false;
    for (int round = 0; car->GetNode()->Position().x < city::Crossing(8, 4).x; ++round) {
        ASSERT_LT(round, 1500);
        // The climb is 4 minus the height, so at 3 the car rises at 1 and at 5 it sinks at 1,
        // which holds it near 4.
        car->SetVelocity({25, 4 - car->GetNode()->Position().y, 0});
        RunFrames(2);
        CloseRewards();
        if (!lookedAhead && Grid().IsExtraSectors()) {
            lookedAhead = LiveSectors().contains(Grid().GetSector(View()->Position()) + 2);
        }
    }
    EXPECT_TRUE(lookedAhead);
    car->SetVelocity({});
    RunFor(30s);
    // More than half of the rise must be handed back: with 40 before and 70 after the fight, fewer
    // than 55 may remain in use.
    EXPECT_LT(PoolManager::Instance()->ItemInUseCount(), (calm + busy) / 2);
    for (const char* line : {"Out of sector net", "No such pool named "}) EXPECT_FALSE(Logged(line)) << line;
}

}  // namespace

#include "content/city/CityLayout.h"
#include "engine/render/Camera.h"
#include "game/npc/arena/BotSpawnManager.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/player/DamageType.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;

namespace {

/// What hurts the hero in a match, and how fast.
class PlayArenaHarm : public FightScene {
public:
    PlayArenaHarm() {
        StartCity(content::PlayScene::Variant::Arena);
        Tap("ParachuteButton");
        RunFor(2s);
        EXPECT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 40s));
        StageYard();
        Hero().DamageEvent.Subscribe([this](float damage, Ref<HitEntity> by) {
            taken.push_back({Hero().LastDamageType, damage, by});
        });
    }

    struct Harm {
        DamageType Kind;
        float Damage;
        Ref<HitEntity> By;
    };

    static GameplayFlowManager& Match() { return *GameplayFlowManager::Instance(); }

    /// A rival of the lowest level holding the weapon set of that index, standing there.
    static Ref<HitEntity> Rival(int weaponSet, Vec3 at) {
        const auto spawner = BotSpawnManager::Instance();
        const auto all = spawner->Weapons;
        spawner->Weapons = {all.at(weaponSet)};
        EXPECT_TRUE(spawner->SpawnCall(0, BotType::Ordinary));
        spawner->Weapons = all;
        const auto bot = Match().AliveEnemyList.back();
        bot->GetNode()->SetPosition(at);
        return bot;
    }

    std::vector<Harm> Taken(DamageType kind) const {
        std::vector<Harm> found;
        std::ranges::copy_if(taken, std::back_inserter(found), [&](const Harm& harm) { return harm.Kind == kind; });
        return found;
    }

    std::vector<Harm> taken;
};

constexpr int PistolSet = 1;  // A knife and a pistol.
constexpr int RifleSet = 4;   // A knife and an assault rifle.

// The zone's damage comes once a second, so a slow device loses no more than a fast one.
TEST_F(PlayArenaHarm, OutsideTheZoneTheHeroLosesThreePercentOfHisHealthASecondAtAnyFrameRate) {
    ASSERT_TRUE(RunUntil([] { return Match().Zone->IsActive(); }, 20s));
    ASSERT_FALSE(Match().Zone->ArePointInCircle(HeroPosition())) << "The yard lies out at sea";
    for (const float frame : {1 / 60.0f, 1 / 12.0f}) {
        taken.clear();
        for (float time = 0; time < 5; time += frame) RunFrameOf(Duration(frame));
        const auto ticks = Taken(DamageType::Instant);
        EXPECT_NEAR(ticks.size(), 5, 1) << frame;
        for (const Harm& tick : ticks) {
            EXPECT_FLOAT_EQ(tick.Damage, 0.03f * Hero().Health.Max);
            EXPECT_FALSE(tick.By) << "Nobody is to blame";
        }
        EXPECT_EQ(ticks.size(), taken.size()) << "Nothing else hurts in an empty yard";
    }
}

TEST_F(PlayArenaHarm, ARivalHitsOnlyWhatItSeesWithinItsRangeAndNoFasterThanItsGunFires) {
    struct Stand {
        const char* Case;
        Vec3 Offset;
        bool Wall;
        bool Hits;
    };
    // The far one stands on an island of its own, beyond the pistol's reach and with no way across.
    StageBlock(Yard + Vec3(0, -1, 60), {20, 1, 20}, layers::Terrain);
    for (const auto& [name, offset, wall, hits] :
         {Stand{"behind a wall", {0, 0, 10}, true, false}, Stand{"out of range", {0, 0, 60}, false, false},
          Stand{"in the open", {0, 0, 10}, false, true}}) {
        const auto cover = wall ? StageBlock(Yard + Vec3(0, 0, 4), {30, 6, 1}) : Ref<Node>();
        const auto rival = Rival(PistolSet, Yard + offset);
        taken.clear();
        RunFor(8s);
        const auto shots = Taken(DamageType::Bullet);
        EXPECT_EQ(!shots.empty(), hits) << name;
        for (const Harm& shot : shots) EXPECT_EQ(shot.By, rival) << name;
        if (hits) {
            // A rival's pistol is slower and weaker than the hero's, and each bullet counts once.
            EXPECT_LE(shots.size(), 8.0f / 0.75f + 1) << name;
            for (const Harm& shot : shots) EXPECT_FLOAT_EQ(shot.Damage, 25 * 0.35f) << name;
        }
        rival->Die();
        if (cover) Destroy(cover);
        RunFor(1s);
    }
}

TEST_F(PlayArenaHarm, ARivalWithARifleShootsNotThroughAWall) {
    StageBlock(Yard + Vec3(0, 0, 4), {30, 6, 1});
    Rival(RifleSet, Yard + Vec3(0, 0, 12));
    RunFor(10s);
    EXPECT_TRUE(Taken(DamageType::Bullet).empty());
}

TEST_F(PlayArenaHarm, TheMarkOnTheSideOfARivalOutOfViewSaysWhereItsShotsComeFrom) {
    const auto shownMarks = [this] {
        std::vector<std::string> marks;
        for (const char* side : {"Ahead", "Behind", "Left", "Right"}) {
            if (Shown(std::string("HitSplash/") + side)) marks.push_back(side);
        }
        return marks;
    };
    EXPECT_TRUE(shownMarks().empty());
    const auto rival = Rival(PistolSet, Yard + Vec3(0, 0, -12));  // Behind the camera.
    ASSERT_TRUE(RunUntil([&] { return !Taken(DamageType::Bullet).empty(); }, 8s));
    RunFrames(2);
    EXPECT_FALSE(Camera::Main()->WorldToViewport(rival->AimPoint()).z > 0 &&
                 Rect2({0, 0}, {1, 1}).Contains(Vec2(Camera::Main()->WorldToViewport(rival->AimPoint()))))
        << "Out of view";
    EXPECT_THAT(shownMarks(), testing::ElementsAre("Behind"));
    Shot("arena-hit-from-behind");

    LookAt(rival->AimPoint());
    taken.clear();
    ASSERT_TRUE(RunUntil([&] { return !Taken(DamageType::Bullet).empty(); }, 8s));
    RunFrames(2);
    EXPECT_THAT(shownMarks(), testing::ElementsAre("Ahead"));

    rival->Die();
    RunFor(2s);
    EXPECT_TRUE(shownMarks().empty()) << "It fades once the shots stop";
}

// A rival's drowning is a toll of 12 each quarter of a second of play, however long its frames are.
TEST_F(PlayArenaHarm, ARivalInDeepWaterLosesTwelveAQuarterSecondAtAnyFrameRate) {
    // The second rival may be the first one again, out of its pool, and still heard by the first listener.
    std::vector<float> tolls;
    int round = 0;
    for (const float frame : {1 / 60.0f, 1 / 12.0f}) {
        const auto rival = Rival(PistolSet, WithY(Yard + Vec3(100, 0, 0), content::city::WaterLevel - 3));
        rival->Health.Current = rival->Health.Max = 1000;
        tolls.clear();
        rival->DamageEvent.Subscribe([&, rival, mine = ++round](float damage, Ref<HitEntity>) {
            if (mine == round && rival->LastDamageType == DamageType::Water) tolls.push_back(damage);
        });
        for (float time = 0; time < 3; time += frame) RunFrameOf(Duration(frame));
        EXPECT_NEAR(tolls.size(), 12, 1) << frame;
        for (const float toll : tolls) EXPECT_FLOAT_EQ(toll, 12) << frame;
        rival->Die();
        RunFor(1s);
    }
}

// Only a fall of some storeys hurts; stepping off a wall or a porch does not.
TEST_F(PlayArenaHarm, SteppingDownALedgeOrSwimmingDoesNoHarm) {
    for (const float height : {1.0f, 2.0f, 4.0f}) {
        const Vec3 at = Yard + Vec3(height * 10 - 30, 0, 0);
        StageBlock(at, {3, height, 3});
        PlaceHero(at + axis::Up * height);
        RunFor(1s);
        taken.clear();
        HoldKey(Key::W);
        RunFor(2s);
        ReleaseKey(Key::W);
        RunFor(2s);
        EXPECT_LT(HeroPosition().y, at.y + 0.5f) << height << " m: he is down";
        EXPECT_TRUE(Taken(DamageType::Collision).empty()) << height << " m";
    }
    PlaceHero(WithY(Yard, content::city::WaterLevel + 1), 180);
    ASSERT_TRUE(RunUntil([] { return Hero().IsSwiming; }, 3s));
    taken.clear();
    HoldKey(Key::W);
    RunFor(10s);
    ReleaseKey(Key::W);
    EXPECT_TRUE(Taken(DamageType::Water).empty()) << "With strength left he keeps his head above water";
}

}  // namespace

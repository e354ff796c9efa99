#include <array>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Devices.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/core/BaseProfile.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/world/pickups/PickUp.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;

namespace {

/// A player who keeps to the circle, takes up what he needs on the way and shoots the rivals in his sight. He leaves
/// alone those behind walls, as a player who cannot see them would.
class PlayArenaWin : public FightScene {
public:
    // A first load deals the day's sales, which a profile draws once, ahead of the matches' own draws.
    PlayArenaWin() { StartCity(content::PlayScene::Variant::Arena); }

    static GameplayFlowManager& Match() { return *GameplayFlowManager::Instance(); }

    static bool InSight(const HitEntity& rival) {
        const LayerMask walls = LayerMask{layers::Terrain} | LayerMask{layers::SimpleStaticObject};
        return !Physics::Linecast(Hero().AimPoint(), rival.AimPoint(), {walls, false});
    }

    static Ref<HitEntity> NearestRivalInSight(float within) {
        Ref<HitEntity> nearest;
        for (const auto& rival : GameplayFlowManager::AliveEnemies()) {
            const float distance = Distance(rival->GetNode()->Position(), HeroPosition());
            if (!rival->Dead && distance < within && InSight(*rival)) {
                within = distance;
                nearest = rival;
            }
        }
        return nearest;
    }

    /// A gun while he has none or runs short of rounds, rounds for his gun, and health once he has lost some.
    static bool Wants(const PickUp& pickup) {
        const auto gun = Gun();
        const bool lowOnRounds = !gun || gun->AmmoCount() < 20;
        const auto* rounds = dynamic_cast<const BulletsPickup*>(&pickup);
        return (lowOnRounds && (dynamic_cast<const WeaponPickupSimple*>(&pickup) ||
                                (gun && rounds && rounds->BulletType == gun->AmmoType))) ||
               (Hero().Health.Current < Hero().Health.Max * 0.85f && dynamic_cast<const HealthPickup*>(&pickup));
    }

    static Ref<PickUp> NearestWanted(float within) {
        Ref<PickUp> nearest;
        for (const auto& pickup : Scenes::FindAll<PickUp>()) {
            const Vec3 place = pickup->GetNode()->Position();
            const float distance = Distance(place, HeroPosition());
            if (distance < within && Wants(*pickup) && Match().Zone->ArePointInCircle(place)) {
                within = distance;
                nearest = pickup;
            }
        }
        return nearest;
    }

    /// Opens the wheel and takes the gun with the most rounds from its slot, as after a climb or a swim, which put it
    /// away, or when the gun at hand runs dry.
    void DrawOnTheWheel() {
        const auto& arms = *Hero().WeaponController();
        int best = -1;
        int most = Gun() ? Gun()->AmmoCount() : 0;
        for (int slot = 0; slot < std::ssize(arms.WeaponSet.Slots); ++slot) {
            const auto gun = arms.WeaponSet.WeaponInSlot(slot).As<RangedWeapon>();
            if (gun && gun->AmmoCount() > most) {
                best = slot;
                most = gun->AmmoCount();
            }
        }
        if (best < 0) return;
        TapKey(Key::Tab);
        Tap("Slot" + std::to_string(best));
        RunFor(1s);
    }

    /// Turns the view toward a point over a few frames, as a quick hand on the mouse does.
    void AimAt(Vec3 point, int frames) {
        constexpr float CountsPerDegree = 1;
        HoldKey(Key::MouseMiddle);
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 ahead = View()->DirectionToLocal(point - View()->Position());
            DeviceFeed::MoveMouseBy(Vec2(Yaw(ahead), std::atan2(ahead.y, Length(Flat(ahead))) * RadToDeg) *
                                    CountsPerDegree);
            RunFrames();
        }
        ReleaseKey(Key::MouseMiddle);
    }

    /// Keeps the sight on the rival while the trigger is held, until he falls, slips from sight or the burst ends.
    void Shoot(const Ref<HitEntity>& rival) {
        AimAt(rival->AimPoint(), 8);
        HoldKey(Key::MouseMiddle);
        HoldKey(Key::MouseLeft);
        for (int frame = 0; frame < 45 && !rival->Dead && InSight(*rival); ++frame) {
            const Vec3 ahead = View()->DirectionToLocal(rival->AimPoint() - View()->Position());
            DeviceFeed::MoveMouseBy(Vec2(Yaw(ahead), std::atan2(ahead.y, Length(Flat(ahead))) * RadToDeg) * 0.5f);
            RunFrames();
        }
        ReleaseKey(Key::MouseLeft);
        ReleaseKey(Key::MouseMiddle);
        ++shots;
    }

    void RunTo(Vec3 place, Duration time) {
        AimAt(place + axis::Up * 1.5f, 10);
        HoldKey(Key::W);
        HoldKey(Key::Shift);
        RunFor(time);
        ReleaseKey(Key::W);
        ReleaseKey(Key::Shift);
    }

    /// One decision and what it takes to carry it out.
    void PlayOn() {
        if (Shown("NoButton")) return Tap("NoButton");  // He asks no help of an ad.
        if (Locomotion().IsWallClimbing() && HeroPosition().y < -0.5f) {
            // Up the river's bank, out of the water, where no gun is held.
            HoldUntil(
                Key::W, [] { return !Locomotion().IsWallClimbing(); }, 3s);
            return;
        }
        if (Locomotion().IsWallClimbing()) {
            // Off the wall, where no gun is held, and along it, to go round what he cannot go over.
            TapKey(Key::Space);
            HoldKey(Key::S);
            RunFor(0.6s);
            ReleaseKey(Key::S);
            const Key side = ++walls % 4 < 2 ? Key::A : Key::D;
            HoldKey(side);
            HoldKey(Key::Shift);
            RunFor(1.5s);
            ReleaseKey(Key::Shift);
            return ReleaseKey(side);
        }
        const auto& zone = *Match().Zone;
        const Vec3 middle = zone.IsActive() ? zone.NextZoneCenter() : HeroPosition();
        const bool away =
            zone.IsActive() && (!zone.ArePointInCircle(HeroPosition()) ||
                                Distance(Flat(HeroPosition()), Flat(middle)) > zone.NextZoneRadius() * 0.7f);
        if (!Gun() || Gun()->AmmoCount() < 20) DrawOnTheWheel();
        const auto gun = Gun();
        // A rival who has just hurt him is answered first, as far as he can be seen.
        const bool hurt = Hero().Health.Current < healthBefore;
        healthBefore = Hero().Health.Current;
        const auto attacker = Hero().LastHitOwner;
        const bool answer = hurt && attacker && attacker.Get() != &Hero() && !attacker->Dead &&
                            Distance(attacker->GetNode()->Position(), HeroPosition()) < 60 && InSight(*attacker);
        if (const auto rival = !gun || gun->AmmoCount() == 0 ? nullptr
                               : answer                      ? attacker
                                                             : NearestRivalInSight(away ? 25 : 40)) {
            Shoot(rival);
        } else if (hurt && attacker && attacker.Get() != &Hero() && !attacker->Dead &&
                   Distance(attacker->GetNode()->Position(), HeroPosition()) < 40) {
            RunTo(attacker->GetNode()->Position(), 0.6s);  // Out of the hollow or round the corner he is shot from.
        } else if (const auto pickup = away ? nullptr : NearestWanted(60)) {
            RunTo(pickup->GetNode()->Position(), 0.8s);
        } else if (away) {
            RunTo(middle, 1s);
        } else if (gun && gun->AmmoInCartridgeCount() < gun->AmmoCartridgeCapacity / 2 && !gun->IsRecharging) {
            TapKey(Key::R);  // A full magazine before the next rival, while none is in sight.
            RunFor(0.5s);
        } else {
            RunFor(0.5s);
        }
    }

    /// Plays a match with those draws from the jump to its end, and tells whether he was the last one standing.
    void PlayMatch(std::uint64_t seed) {
        StartArena(seed);
        shots = 0;
        won = false;
        ASSERT_TRUE(RunUntil([this] { return ShowsText("jump now!"); }, 30s));
        Tap("ParachuteButton");
        ASSERT_TRUE(RunUntil([] { return Match().DropShip->Landed; }, 60s));
        EXPECT_FALSE(Gun());
        bool gunAtHand = false;
        for (const auto& gun : Scenes::FindAll<WeaponPickupSimple>())
            gunAtHand |= Distance(gun->GetNode()->Position(), HeroPosition()) < 60;
        EXPECT_TRUE(gunAtHand) << "On one of the nearest blocks";

        // He has played before, and has the money for a carbine and its rounds, which the match's shop sells.
        Grant(content::items::WeaponId(WeaponNameList::M4A1));
        for (int box = 0; box < 3; ++box) Grant(content::items::AmmoId(AmmoTypes::NATO556mm));
        DrawOnTheWheel();
        ASSERT_TRUE(Gun());
        healthBefore = Hero().Health.Current;
        const auto start = Time::Now();
        while (Time::Now() - start < 600 && !ShowsText("RANK #")) {
            ASSERT_FALSE(Hero().Immortal) << "Until he has won";
            wanted |= bool(Shown("Wanted"));
            if (Time::Scale() == 0 && !Shown("NoButton")) {
                TapKey(Key::Enter);  // A panel that stops play, such as an achievement, is read and closed.
                RunFor(0.5s);
            } else {
                PlayOn();
            }
        }
        won = ShowsText("Last one standing!");
    }

    int shots = 0;
    float healthBefore = 0;
    int walls = 0;
    bool won = false;
    bool wanted = false;
};

/// The same draws give the same match. He wins most, but any change to what the game draws deals new matches, so he
/// has a few goes, as a player does.
constexpr std::array<std::uint64_t, 4> MatchSeeds{1, 2, 6, 7};

TEST_F(PlayArenaWin, TheHeroLandsNearAGunAndWinsTheMatchByFighting) {
    // A close loss makes the next match's bots tougher; each go is as hard as the first.
    const int difficulty = GameplayFlowManager::DifficultyValue();
    for (const auto seed : MatchSeeds) {
        BaseProfile::StoreValue(float(difficulty), "DifficultyValue");
        ASSERT_NO_FATAL_FAILURE(PlayMatch(seed));
        if (won) break;
    }
    EXPECT_TRUE(ShowsText("Last one standing!")) << "In one of " << MatchSeeds.size() << " matches";
    EXPECT_FALSE(ShowsText("KILL 0")) << "He fought his way to it";
    EXPECT_GT(shots, 0);
    EXPECT_FALSE(wanted) << "Kills are crimes, but no police come to a match";
    Shot("arena-won-by-fighting");
}

}  // namespace

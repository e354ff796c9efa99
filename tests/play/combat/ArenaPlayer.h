#pragma once

#include "engine/physics/Physics.h"
#include "engine/platform/Devices.h"
#include "engine/scene/Scenes.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/world/pickups/PickUp.h"
#include "play/combat/FightScene.h"

/// A player of the arena who keeps to the circle, takes up what he needs on the way and shoots the rivals in his sight.
/// He leaves alone those behind walls, as a player who cannot see them would.
class ArenaPlayer : public FightScene {
public:
    static game::GameplayFlowManager& Match() { return *game::GameplayFlowManager::Instance(); }

    static bool InSight(const game::HitEntity& rival) {
        const engine::LayerMask walls =
            engine::LayerMask{game::layers::Terrain} | engine::LayerMask{game::layers::SimpleStaticObject};
        return !engine::Physics::Linecast(Hero().AimPoint(), rival.AimPoint(), {walls, false});
    }

    static engine::Ref<game::HitEntity> NearestRivalInSight(float within) {
        engine::Ref<game::HitEntity> nearest;
        for (const auto& rival : game::GameplayFlowManager::AliveEnemies()) {
            const float distance = engine::Distance(rival->GetNode()->Position(), HeroPosition());
            if (!rival->Dead && distance < within && InSight(*rival)) {
                within = distance;
                nearest = rival;
            }
        }
        return nearest;
    }

    /// A gun while he has none or runs short of rounds, rounds for his gun, and health once he has lost some.
    static bool Wants(const game::PickUp& pickup) {
        const auto gun = Gun();
        const bool lowOnRounds = !gun || gun->AmmoCount() < 20;
        const auto* rounds = dynamic_cast<const game::BulletsPickup*>(&pickup);
        return (lowOnRounds && (dynamic_cast<const game::WeaponPickupSimple*>(&pickup) ||
                                (gun && rounds && rounds->BulletType == gun->AmmoType))) ||
               (Hero().Health.Current < Hero().Health.Max * 0.85f && dynamic_cast<const game::HealthPickup*>(&pickup));
    }

    static engine::Ref<game::PickUp> NearestWanted(float within) {
        engine::Ref<game::PickUp> nearest;
        for (const auto& pickup : engine::Scenes::FindAll<game::PickUp>()) {
            const engine::Vec3 place = pickup->GetNode()->Position();
            const float distance = engine::Distance(place, HeroPosition());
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
            const auto gun = arms.WeaponSet.WeaponInSlot(slot).As<game::RangedWeapon>();
            if (gun && gun->AmmoCount() > most) {
                best = slot;
                most = gun->AmmoCount();
            }
        }
        if (best < 0) return;
        TapKey(engine::Key::Tab);
        Tap("Slot" + std::to_string(best));
        RunFor(1s);
    }

    /// Turns the view toward a point over a few frames, as a quick hand on the mouse does.
    void AimAt(engine::Vec3 point, int frames) {
        constexpr float CountsPerDegree = 1;
        HoldKey(engine::Key::MouseMiddle);
        for (int frame = 0; frame < frames; ++frame) {
            const engine::Vec3 ahead = View()->DirectionToLocal(point - View()->Position());
            engine::DeviceFeed::MoveMouseBy(
                engine::Vec2(engine::Yaw(ahead),
                             std::atan2(ahead.y, engine::Length(engine::Flat(ahead))) * engine::RadToDeg) *
                CountsPerDegree);
            RunFrames();
        }
        ReleaseKey(engine::Key::MouseMiddle);
    }

    /// Keeps the sight on the rival while the trigger is held, until he falls, slips from sight or the burst ends.
    void Shoot(const engine::Ref<game::HitEntity>& rival) {
        AimAt(rival->AimPoint(), 8);
        HoldKey(engine::Key::MouseMiddle);
        HoldKey(engine::Key::MouseLeft);
        for (int frame = 0; frame < 45 && !rival->Dead && InSight(*rival); ++frame) {
            const engine::Vec3 ahead = View()->DirectionToLocal(rival->AimPoint() - View()->Position());
            engine::DeviceFeed::MoveMouseBy(
                engine::Vec2(engine::Yaw(ahead),
                             std::atan2(ahead.y, engine::Length(engine::Flat(ahead))) * engine::RadToDeg) *
                0.5f);
            RunFrames();
        }
        ReleaseKey(engine::Key::MouseLeft);
        ReleaseKey(engine::Key::MouseMiddle);
        ++shots;
    }

    void RunTo(engine::Vec3 place, Duration time) {
        AimAt(place + engine::axis::Up * 1.5f, 10);
        HoldKey(engine::Key::W);
        HoldKey(engine::Key::Shift);
        RunFor(time);
        ReleaseKey(engine::Key::W);
        ReleaseKey(engine::Key::Shift);
    }

    /// One decision and what it takes to carry it out.
    void PlayOn() {
        if (Shown("NoButton")) return Tap("NoButton");  // He asks no help of an ad.
        if (Locomotion().IsWallClimbing() && HeroPosition().y < -0.5f) {
            // Up the river's bank, out of the water, where no gun is held.
            HoldUntil(
                engine::Key::W, [] { return !Locomotion().IsWallClimbing(); }, 3s);
            return;
        }
        if (Locomotion().IsWallClimbing()) {
            // Off the wall, where no gun is held, and along it, to go round what he cannot go over.
            TapKey(engine::Key::Space);
            HoldKey(engine::Key::S);
            RunFor(0.6s);
            ReleaseKey(engine::Key::S);
            const engine::Key side = ++walls % 4 < 2 ? engine::Key::A : engine::Key::D;
            HoldKey(side);
            HoldKey(engine::Key::Shift);
            RunFor(1.5s);
            ReleaseKey(engine::Key::Shift);
            return ReleaseKey(side);
        }
        const auto& zone = *Match().Zone;
        const engine::Vec3 middle = zone.IsActive() ? zone.NextZoneCenter() : HeroPosition();
        const bool away = zone.IsActive() && (!zone.ArePointInCircle(HeroPosition()) ||
                                              engine::Distance(engine::Flat(HeroPosition()), engine::Flat(middle)) >
                                                  zone.NextZoneRadius() * 0.7f);
        if (!Gun() || Gun()->AmmoCount() < 20) DrawOnTheWheel();
        const auto gun = Gun();
        // A rival who has just hurt him is answered first, as far as he can be seen.
        const bool hurt = Hero().Health.Current < healthBefore;
        healthBefore = Hero().Health.Current;
        const auto attacker = Hero().LastHitOwner;
        const bool answer = hurt && attacker && attacker.Get() != &Hero() && !attacker->Dead &&
                            engine::Distance(attacker->GetNode()->Position(), HeroPosition()) < 60 &&
                            InSight(*attacker);
        if (const auto rival = !gun || gun->AmmoCount() == 0 ? nullptr
                               : answer                      ? attacker
                                                             : NearestRivalInSight(away ? 25 : 40)) {
            Shoot(rival);
        } else if (hurt && attacker && attacker.Get() != &Hero() && !attacker->Dead &&
                   engine::Distance(attacker->GetNode()->Position(), HeroPosition()) < 40) {
            RunTo(attacker->GetNode()->Position(), 0.6s);  // Out of the hollow or round the corner he is shot from.
        } else if (const auto pickup = away ? nullptr : NearestWanted(60)) {
            RunTo(pickup->GetNode()->Position(), 0.8s);
        } else if (away) {
            RunTo(middle, 1s);
        } else if (gun && gun->AmmoInCartridgeCount() < gun->AmmoCartridgeCapacity / 2 && !gun->IsRecharging) {
            TapKey(engine::Key::R);  // A full magazine before the next rival, while none is in sight.
            RunFor(0.5s);
        } else {
            RunFor(0.5s);
        }
    }

    int shots = 0;
    float healthBefore = 0;
    int walls = 0;
};

#pragma once

#include "game/combat/Blast.h"
#include "game/combat/powers/Talent.h"
#include "game/player/locomotion/AnimationController.h"

namespace game {

/// A pooled trigger volume that hurts and throws all that it sweeps through.
class SuperSonicShockWave : public engine::Component {
public:
    game::ForceMultipliers ForceMultipliers;
    float MinMassToBePushed = 5;  ///< Kilograms.
    engine::Ref<engine::RigidBody> Rigidbody;

    float Force = 0;
    float Damage = 0;
    engine::Ref<HitEntity> Owner;

    /// It goes back to its pool after this many seconds, or half a second for 0.
    void TurnOnCountDown(float time);
    void DestroySelf();

    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

private:
    float timer = 0;
    bool countDown = false;
};

/// A dash behind a shock wave, at the nearest of the arena's rivals ahead or else straight on.
class SuperSonicStrike : public Talent {
public:
    float Damage = 50;
    float Force = 50;  ///< Newton seconds.
    engine::Ref<engine::Node> SuperSonicButton;
    float TargetSearchAngle = 45;  ///< The opening of the search cone, in radians.
    float Range = 0;               ///< Metres.
    float MaxDuration = 3;         ///< Seconds.
    float StaminaCost = 10;
    float StopAt = 1;  ///< Metres from the target.
    engine::Ref<engine::Node> SuperSonicShockWavePrefab;
    engine::Vec3 OffsetForShockWave{};
    AnimationController::Input input;  ///< What moves the hero during the dash; only `camMove` is written.

    void OnPointerDown() override { StartSuperSonicStrike(); }
    void StartSuperSonicStrike();
    void BreakSuperSonicStrike() { EndCast(); }
    engine::Ref<HitEntity> GetTarget() const;
    bool IsTheHitEntityInCone(engine::Ref<HitEntity> target) const;

    void OnFrame() override { UpdateButton(SuperSonicButton, StaminaCost); }
    void OnStep() override;

private:
    void ReleaseHero() override;

    float timer = 0;
    engine::Ref<HitEntity> currentTarget;
    engine::Vec3 targetPosition{};  ///< Where it last stood.
    engine::Ref<SuperSonicShockWave> shockWave;
};

}  // namespace game

/*
 * Keeps a flame burning between attacks and damages what the camera's aim finds within reach.
 * Attack lights the flame if the hero has enough stamina and notes the time, and OnFrame puts it
 * out once attacks have ceased for StopTime. Both share the working flag and a stamina threshold
 * that rises when the flame dies for want of stamina.
 */
#include "game/combat/weapons/FlameThrower.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/combat/effects/FireEffect.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/TargetManager.h"

using namespace engine;

namespace game {

namespace {

bool HeroHasStamina(float needed) {
    const auto hero = CurrentHero();
    return hero && hero->stats.stamina.Current >= needed;
}

}  // namespace

void FlameThrower::OnCreate() {
    RangedWeapon::OnCreate();
    particleSystems = GetNode()->GetAllInChildren<ParticleEmitter>(Inactive::Include);
    currentStaminaThreshold = StartStaminaThreshold;
}

void FlameThrower::Attack(Ref<HitEntity> owner) {
    // The time is noted before the checks, so an attack refused for lack of stamina still puts off
    // the end of a burning flame.
    lastShotTime = Time::Now();
    if (!PrepareAttack() || !HeroHasStamina(currentStaminaThreshold)) return;
    currentStaminaThreshold = StartStaminaThreshold;
    if (!working) Fire();

    const auto targeting = TargetManager::Instance();
    if (!targeting) return;
    Vec3 direction{};
    const CastResult cast = targeting->ShootFromCamera(owner, {}, direction, Radius, this, true);
    if (cast.HitEntity && WholeEntity(cast.HitEntity) != owner && !cast.HitEntity->Dead) {
        cast.HitEntity->OnHit(DamageType::Explosion, owner, Damage, cast.HitPosition, cast.HitVector);
    }
}

void FlameThrower::OnFrame() {
    RangedWeapon::OnFrame();
    if (!working) return;
    if (Time::Now() - lastShotTime > StopTime) Stop();
    // With steps of 1000 and 5000, the sound jumps back to 1000 once it reaches 5000. Equal steps,
    // like the defaults, turn the loop off.
    if (Source && SecondStep > FirstStep && Source->SamplePosition() >= SecondStep)
        Source->SetSamplePosition(FirstStep);
}

void FlameThrower::OnDisable() {
    RangedWeapon::OnDisable();
    // Its particles and sound have stopped with the node, so the next attack has to light it again.
    working = false;
}

void FlameThrower::Fire() {
    working = true;
    StartFire();
    if (Source) Source->Play();
    Log::Info("fire!");
}

void FlameThrower::StartParticleSystems() { StartFireParticles(particleSystems, ManualParticleSystems); }

void FlameThrower::Stop() {
    if (!std::exchange(working, false)) return;
    for (const auto& emitter : particleSystems) emitter->Stop();
    // If 4 stamina is left against a threshold of 10, relighting takes 20. The next attack that
    // passes the check brings it back to 10. The exchange above keeps a repeated Stop from
    // doubling it again.
    if (!HeroHasStamina(currentStaminaThreshold)) currentStaminaThreshold *= 2;
}

}  // namespace game

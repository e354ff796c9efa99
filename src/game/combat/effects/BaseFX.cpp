/*
 * Gives buffs and visuals a start, a running time and a stop. StartEffect sets the stop time,
 * OnStep calls the virtual StopEffect once it is reached, and BaseFX turns both into ActivateFX
 * and DeactivateFX, which its subclasses fill with particles, trails or objects.
 */
#include "game/combat/effects/BaseFX.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {

void TimedEffect::StartEffect() {
    effectIsActive = true;
    // With a duration of 5, a start at 10 ends at 15; a second start at 12 moves that to 20 if
    // stackable, else to 17.
    timeToStop = (StackableDuration && timeToStop != 0 ? timeToStop : Time::Now()) + EffectDuration;
}

void TimedEffect::StopEffect() {
    effectIsActive = false;
    timeToStop = 0;
}

void TimedEffect::OnStep() {
    if (effectIsActive && EffectDuration != 0 && timeToStop != 0 && Time::Now() >= timeToStop) StopEffect();
}

void BaseFX::StartEffect() {
    TimedEffect::StartEffect();
    ActivateFX();
}

void BaseFX::StopEffect() {
    TimedEffect::StopEffect();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() {
    for (const auto& emitter : ParticleEffects) emitter->Play();
}

void BaseParticlesVFX::DeactivateFX() {
    for (const auto& emitter : ParticleEffects) emitter->Stop();
}

void BaseComboVFX::ActivateFX() {
    BaseParticlesVFX::ActivateFX();
    for (const auto& emitter : OneshotParticles) emitter->Emit(1);
}

void TrailedComboVFX::ActivateFX() {
    BaseComboVFX::ActivateFX();
    for (const auto& trail : Trails) trail->SetActive(true);
}

void TrailedComboVFX::DeactivateFX() {
    BaseComboVFX::DeactivateFX();
    for (const auto& trail : Trails) trail->SetActive(false);
}

void BaseObjectsVFX::ActivateFX() {
    for (const auto& object : Objects) object->SetActive(true);
}

void BaseObjectsVFX::DeactivateFX() {
    for (const auto& object : Objects) object->SetActive(false);
}

}  // namespace game

/*
 * Small timers and switches for particle nodes. Those with a countdown refill it in OnEnable and
 * use it up in OnFrame, so each activation starts afresh.
 */
#include "game/combat/effects/ParticleControls.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {

void DelayedDisableObject::OnFrame() {
    delayTimer -= Time::Delta();
    if (delayTimer <= 0) GetNode()->SetActive(false);
}

void EmitOnEnable::OnEnable() { GetNode()->Get<ParticleEmitter>()->Emit(1); }

void EmitOnEnable::OnDisable() { GetNode()->Get<ParticleEmitter>()->Stop(); }

void FadeOutParticles::OnEnable() {
    emitter = GetNode()->Get<ParticleEmitter>();
    delayTimer = DelayBeforeFade;
    fadeOutProgress = StartedFadeProgress;
    emitter->Emit(1);
}

void FadeOutParticles::OnFrame() {
    if (!emitter->IsEmitting()) return;
    if (delayTimer > 0) {
        delayTimer -= Time::Delta();
    } else if (fadeOutProgress > 0) {
        // The fade is only a further wait and changes nothing in the look: a delay of 2 and a
        // progress of 1 stop the emitter after about 3 seconds.
        fadeOutProgress -= Time::Delta();
    } else {
        emitter->Stop();
    }
}

void RotateParticle::OnFrame() {
    if (!Target) return;
    GetNode()->LookAt(Target->Position());
    const float distance = Distance(GetNode()->Position(), Target->Position());
    for (const auto& emitter : Particles) {
        // At speed 5 and distance 10 a particle lives 2 seconds.
        if (emitter->Speed > 0) emitter->Lifetime = distance / emitter->Speed;
    }
}

}  // namespace game

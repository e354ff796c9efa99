/*
 * Scales particle emitters with a radius that either follows SampleCollider or grows by itself in
 * OnStep. OnStart collects the emitters and starts the effect at once, without waiting for
 * StartEffect; until then the list is empty and no emitter is touched.
 */
#include "game/combat/effects/AreaVFX.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"

using namespace engine;

namespace game {

void AreaVFX::OnStart() {
    defaultRadius = SampleCollider ? SampleCollider->Radius() : StartRadius();
    for (const auto& object : ParticleObjects) {
        if (const auto emitter = object->Get<ParticleEmitter>()) particleSystems.push_back(emitter);
    }
    if (DebugLog && GameManager::ShowDebugs()) Log::Info("AreaVFX {} started", GetNode()->Name());
    // The flag is set directly, so no stop time is set here.
    effectIsActive = true;
    ActivateFX();
}

void AreaVFX::OnStep() {
    BaseFX::OnStep();
    if (IsActive()) SetAreaRadius(SampleCollider ? SampleCollider->Radius() : Grown(currRadius));
}

void AreaVFX::ActivateFX() {
    SetAreaRadius(defaultRadius);
    for (const auto& emitter : particleSystems) {
        if (!emitter->IsEmitting()) emitter->Play();
    }
}

void AreaVFX::SetAreaRadius(float radius) {
    currRadius = radius;
    // At radius 3 a multiplier of 2 gives a scale of 6, and one of 0 gives 1.
    const auto scale = [&](float multiplier) { return multiplier == 0 ? 1 : multiplier * radius; };
    for (const auto& emitter : particleSystems) {
        emitter->GetNode()->SetLocalScale(
            {scale(ScaleMultiplier.x), scale(ScaleMultiplier.y), scale(ScaleMultiplier.z)});
    }
}

void AreaVFX::StopParticleSystems() {
    for (const auto& emitter : particleSystems) emitter->Stop();
}

void AreaVFX::StopAndClearParticleSystems() {
    // Stopped first, so that no new particles follow the clearing.
    StopParticleSystems();
    for (const auto& emitter : particleSystems) emitter->Clear();
}

}  // namespace game

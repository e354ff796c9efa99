/*
 * Runs a fire from enabling to removal in two countdowns. While it burns, OnFrame uses up
 * Duration; when that runs out it stops the emitters and starts stopTimeLeft, and at the end of
 * that it calls Remove. With the defaults of 2 and 3 seconds the node goes about 5 seconds after
 * it was enabled.
 */
#include "game/combat/effects/FireEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/OrderedMap.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float ShortestStartDelay = 0.01f;  // Lets the effect be placed before its first particles leave.
}  // namespace

void StartFireParticles(const std::vector<Ref<ParticleEmitter>>& emitters,
                        const std::vector<Ref<ParticleEmitter>>& manual) {
    for (const auto& emitter : emitters) {
        if (Contains(manual, emitter)) continue;
        if (emitter->StartDelay == 0) emitter->StartDelay = ShortestStartDelay;
        emitter->Play();
    }
}

void FireEffect::OnCreate() {
    // Duration is itself the countdown, so its set value is saved here for OnEnable to restore
    // when a pooled node is used again.
    fullDuration = Duration;
    particleSystems = GetNode()->GetAllInChildren<ParticleEmitter>();
}

void FireEffect::OnEnable() {
    Duration = fullDuration;
    stopping = false;
    StartFireParticles(particleSystems, ManualParticleSystems);
    if (AudioSource) AudioSource->Play();
}

void FireEffect::OnFrame() {
    if (stopping) {
        stopTimeLeft -= Time::Delta();
        if (stopTimeLeft <= 0) Remove();
        return;
    }
    Duration -= Time::Delta();
    if (Duration > 0) return;
    stopping = true;
    stopTimeLeft = StopTime;
    for (const auto& emitter : particleSystems) emitter->Stop();
}

void FireEffect::Remove() {
    if (!PoolManager::Instance()->ReturnToPool(GetNode())) Destroy(GetNode());
}

}  // namespace game

/*
 * Stops a set of particle emitters when the component starts, then lets a derived class tie them
 * to events of the game. The super flight variant listens to the animation controller for start
 * and stop, and to the player for being disabled or enabled, both of which stop the particles.
 */
#include "game/combat/effects/TriggerableVFX.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"

using namespace engine;

namespace game {

void TriggerableVFX::OnStart() {
    // Has to come before `SetTriggerEvent`, which may start the emitters right away.
    StopParticles();
    SetTriggerEvent();
}

void TriggerableVFX::PlayParticles() {
    if (ShowDebug) Log::Info("Triggered particles start");
    for (const auto& emitter : ParticleSystems) emitter->Play();
}

void TriggerableVFX::StopParticles() {
    for (const auto& emitter : ParticleSystems) {
        if (emitter) emitter->Stop();
    }
}

void VFXTriggerableOnFly::SetTriggerEvent() {
    const auto players = PlayerManager::Instance();
    if (!players) return;
    if (players->Player->IsFlying()) PlayParticles();
    players->AnimationController->StartSuperFlyEvent.Subscribe(this, [this] { PlayParticles(); });
    players->AnimationController->StopSuperFlyEvent.Subscribe(this, [this] { StopParticles(); });
    players->Player->PlayerDisableEvent.Subscribe(this, [this] { StopParticles(); });
    players->Player->PlayerEnableEvent.Subscribe(this, [this] { StopParticles(); });
}

}  // namespace game

/*
 * Keeps the list of camera effects and advances those that are playing. Effects enter the list
 * through their own Init, which Create calls, and the manager's PostUpdate then drives each
 * playing one once per pass.
 */
#include "game/camera/effects/EffectManager.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"

using namespace engine;

namespace game {

Ref<EffectManager> EffectManager::Instance() { return SceneInstance<EffectManager>::Get(); }

void EffectManager::OnCreate() { SceneInstance<EffectManager>::Set(this); }

// Fall has no type of its own here and has to be made through the template.
Ref<CameraEffect> EffectManager::Create(CameraEffect::Type type) {
    switch (type) {
        case CameraEffect::Type::Explosion: return Create<ExplosionCFX>();
        case CameraEffect::Type::Stomp: return Create<Stomp>();
        case CameraEffect::Type::Earthquake: return Create<Earthquake>();
        case CameraEffect::Type::Yes: return Create<Yes>();
        case CameraEffect::Type::No: return Create<No>();
        case CameraEffect::Type::FireKick: return Create<FireKick>();
        case CameraEffect::Type::SprintShake: return Create<SprintShake>();
    }
    return {};
}

void EffectManager::Register(Ref<CameraEffect> effect) {
    if (effect) effects.push_back(effect);
}

void EffectManager::Delete(Ref<CameraEffect> effect) { RemoveFirst(effects, effect); }

void EffectManager::StopAll() {
    for (const Ref<CameraEffect>& effect : effects) {
        if (effect) effect->Stop();
    }
}

void EffectManager::PostUpdate() {
    // Goes by index and reads the size anew, so an effect that gets registered during the pass
    // cannot invalidate the loop.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (effects[i] && effects[i]->Playing()) effects[i]->PostUpdate();
    }
}

}  // namespace game

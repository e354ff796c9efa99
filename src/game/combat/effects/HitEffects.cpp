#include "game/combat/effects/HitEffects.h"

#include "engine/math/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float BloodLifetime = 5;
}  // namespace

void BaseHitEffect::OnCreate() { emmiters = GetNode()->GetAllInChildren<ParticleEmitter>(); }

void BaseHitEffect::Emit(Vec3 pos) {
    GetNode()->SetPosition(pos);
    for (const auto& emitter : emmiters) emitter->Emit(1);
}

void DirectedHitEffect::Emit(Vec3 pos, Vec3 direction) {
    GetNode()->SetForward(direction);
    Emit(pos);
}

void BloodEffect::Emit(Vec3 pos) {
    if (BloodSFXPrefabs.empty()) {
        BaseHitEffect::Emit(pos);
    } else {
        ShowPooledEffect(Random().Pick(BloodSFXPrefabs), pos, BloodLifetime);
    }
}

void ExplosionSFX::Emit(Vec3 pos, Ref<Node> prefub, const AudioClipPtr& customSound, float customVolume) {
    if (customSound) {
        PointSoundManager::Instance()->PlaySoundAtPoint(pos, customSound, customVolume);
    } else {
        PointSoundManager::Instance()->PlaySoundAtPoint(pos, TypeOfSound::Explosion);
    }
    if (prefub) {
        ShowPooledEffect(prefub, pos, PrefabDestructTime);
    } else {
        BaseHitEffect::Emit(pos);
    }
}

void BloodScreenSplash::OnFrame() { timeout -= Time::Delta(); }

Ref<Node> ShowPooledEffect(Ref<Node> prefab, Vec3 position, float seconds) {
    const auto pools = PoolManager::Instance();
    const Ref<Node> effect = pools->GetFromPool(prefab, position, Quat());
    pools->ReturnToPoolWithDelay(effect, seconds);
    return effect;
}

}  // namespace game

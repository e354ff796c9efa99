/*
 * Shows hits, blasts and blood. BaseHitEffect moves its one node to the spot and emits there,
 * while BloodEffect and ExplosionSFX can take a pooled node through ShowPooledEffect instead.
 * BloodScreenSplash draws on the screen: a hit restarts its timeout, and on each frame ShowMarks
 * asks Shows how bright each mark should be.
 */
#include "game/combat/effects/HitEffects.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/combat/Targets.h"
#include "game/core/PoolManager.h"
#include "game/player/Player.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {
constexpr float BloodLifetime = 5;
constexpr float SideShareToShow = 0.4f;  // Of the way to the attacker, along a mark's side.
constexpr float MinimumReach = 0.01f;    // Metres; nearer than this an attacker lies on no side.
}  // namespace

void BaseHitEffect::OnCreate() { emmiters = GetNode()->GetAllInChildren<ParticleEmitter>(); }

void BaseHitEffect::Emit(Vec3 pos) {
    GetNode()->SetPosition(pos);
    for (const auto& emitter : emmiters) emitter->Emit(1);
}

void DirectedHitEffect::Emit(Vec3 pos, Vec3 direction) {
    // Turned before emitting, so that the new particles leave with the node already facing the
    // right way.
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
    // Sound and visual are chosen separately, so a custom clip can go with the shared particles,
    // or the common sound with a template.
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

void BloodScreenSplash::OnCreate() {
    SceneEffect::OnCreate();
    ShowMarks();
}

void BloodScreenSplash::HitFrom(Vec3 from) {
    // Kept as a world point, so that Shows can work out its side afresh as the hero moves or the
    // camera turns.
    source = from;
    Hit();
}

float BloodScreenSplash::Shows(Side side) const {
    const auto camera = Camera::Main();
    const auto hero = CurrentHero();
    // A hit with a FadeoutTimer of 0 leaves timeout at 0, so it returns here and never reaches the
    // division by that timer.
    if (timeout <= 0 || !source || !camera || !hero) return 0;
    const Vec3 toward = Flat(*source - hero->GetNode()->Position());
    const Vec3 forward = Flat(camera->GetNode()->Forward());
    if (Length(toward) < MinimumReach || Length(forward) < MinimumReach) return 0;
    const Vec3 way = Normalized(toward);
    const float ahead = Dot(way, Normalized(forward));
    const float right = Dot(way, Normalized(Cross(axis::Up, forward)));
    // An attacker halfway between ahead and right has a share of about 0.71 for both. Then (0.71 -
    // 0.4) / 0.6 lights each of those marks to about half, before the fade over time.
    const float share = side == Ahead ? ahead : side == Behind ? -ahead : side == Left ? -right : right;
    // A mark shows only for what lies well off to its side, so that one straight ahead lights no side marks.
    const float off = std::clamp((share - SideShareToShow) / (1 - SideShareToShow), 0.0f, 1.0f);
    return off * std::min(1.0f, timeout / FadeoutTimer);
}

void BloodScreenSplash::OnFrame() {
    timeout -= Time::Delta();
    ShowMarks();
}

void BloodScreenSplash::ShowMarks() {
    for (int side = Ahead; side <= Right; ++side) {
        const auto mark = Marks[side];
        if (!mark) continue;
        const float shown = Shows(Side(side));
        mark->Tint = mark->Tint.WithAlpha(shown);
        mark->GetNode()->SetActive(shown > 0);
    }
}

Ref<Node> ShowPooledEffect(Ref<Node> prefab, Vec3 position, float seconds) {
    const auto pools = PoolManager::Instance();
    const Ref<Node> effect = pools->GetFromPool(prefab, position, Quat());
    pools->ReturnToPoolWithDelay(effect, seconds);
    return effect;
}

}  // namespace game

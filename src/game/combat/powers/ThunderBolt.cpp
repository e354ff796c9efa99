/*
 * Casts a lightning strike as a routine: the hero is rooted, the animation plays, and after
 * AnimationOffset every bolt flashes at once. AttackThey pairs bolts and targets by index, relying
 * on GiveMeTargets to return exactly one entry per bolt. EndCast then frees the hero through
 * ReleaseHero, as it does when the power is disabled during the wait.
 */
#include "game/combat/powers/ThunderBolt.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "game/combat/effects/Lightning.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {

constexpr float StrayBoltLength = 5;

Vec3 RandomSkyward() { return Normalized(Vec3{Random().Float(-1, 1), Random().Value(), Random().Float(-1, 1)}); }

}  // namespace

void ThunderBolt::StartThunderBolt() {
    if (BeginCast(EnergyPrice)) StartRoutine(Cast());
}

Routine ThunderBolt::Cast() {
    InvulForHero(true);
    casterAnimator->SetTrigger("ThunderBolt");
    co_await Seconds(AnimationOffset);

    Pay(EnergyPrice);
    Guarded("ThunderBolt", [this] { AttackThey(); });
    if (ViewBolts) ViewBolts->Trigger();
    if (ElectroSound) ElectroSound->Play();
    EndCast();
}

std::vector<Ref<HitEntity>> ThunderBolt::GiveMeTargets() const {
    const Vec3 heroPosition = Hero()->GetNode()->Position();
    std::vector<Ref<HitEntity>> inRange;
    for (const auto& enemy : GameplayFlowManager::AliveEnemies()) {
        if (Distance(enemy->GetNode()->Position(), heroPosition) <= Range) inRange.push_back(enemy);
    }
    // This both pads and cuts. With three bolts, two enemies in range leave the third entry empty,
    // while five enemies keep the first three in list order, not the nearest.
    inRange.resize(LightningBoltScripts.size());
    return inRange;
}

// The list holds the empty entries of stray bolts as well, so the pick can be empty even when the
// list is not.
Ref<HitEntity> ThunderBolt::GetRandomTargetFromList() const {
    return targets.empty() ? nullptr : Random().Pick(targets);
}

void ThunderBolt::AttackThey() {
    targets = GiveMeTargets();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Ref<HitEntity> target = targets[i];
        // The random direction has unit length, so a stray bolt ends 5 units from the hand.
        const Vec3 end = target ? target->AimPoint() : Hand->Position() + StrayBoltLength * RandomSkyward();
        StretchBolt(*LightningBoltScripts[i], Hand, end);
        LightningBoltScripts[i]->Flash();
        if (target) target->OnHit(DamageType::Energy, Hero(), Damage, end, axis::Down);
    }
}

}  // namespace game

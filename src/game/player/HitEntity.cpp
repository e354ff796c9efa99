/*
 * Runs the life cycle shared by everything that can be hurt. A life begins with registration in
 * the entity manager, hits lower health through the defence, and the hit that empties it sends
 * word of the death to the manager, the entity's listeners and the scene's event hub. `Dead` gates
 * the cycle: hits are ignored while it is set, and resurrection while it is not.
 */
#include "game/player/HitEntity.h"

#include "engine/scene/Scenes.h"
#include "game/combat/effects/HitEffects.h"
#include "game/npc/EntityManager.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/world/GameEventManager.h"

using namespace engine;

namespace game {

namespace {
void ScoreArenaHit(Ref<HitEntity> attacker, float damage) {
    if (!attacker.Is<Player>()) return;
    const auto arena = GameplayFlowManager::Instance();
    if (arena && attacker == PlayerManager::Instance()->Player) arena->PlayerHitEnemy(damage);
}
}  // namespace

Vec3 HitEntity::NPCShootVectorOffset() const { return GetNode()->DirectionToWorld(NpcShootVectorOffset); }

Vec3 HitEntity::AimPoint() const { return GetNode()->Position() + NPCShootVectorOffset(); }

void HitEntity::Initialization(bool setUpHealth) {
    DiedEvent.Clear();
    Dead = false;
    if (setUpHealth) Health.Setup();
    EntityManager::Instance()->Register(this);
    LastDamageType = DamageType::Instant;
    KilledByAbillity = WeaponNameList::None;
}

void HitEntity::Resurrect() {
    if (!Dead) return;
    Health.Setup();
    Dead = false;
    EntityManager::Instance()->Register(this);
    ResurrectedEvent.Raise();
}

void HitEntity::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                      float defenceReduction) {
    if (Dead) return;
    // Defence is a share of the damage: 100 against a defence of 0.3 with a reduction of 0.1
    // leaves 80. The clamp keeps a large reduction from adding damage.
    damage -= std::max(0.0f, Defence.GetValue(damageType) - defenceReduction) * damage;
    // Recorded before health changes, since `OnDie` reads `LastHitOwner` when this very hit kills.
    LastHitOwner = owner;
    LastHitVector = hitVector;
    LastDamage = damage;
    LastDamageType = damageType;

    if (!Immortal) {
        Health.Change(-damage);
        OnHitEvent.Raise(owner);
        if (Health.Current <= 0) OnDie();
        DamageEvent.Raise(damage, owner);
    }
    SpecifficEffect(hitPos);
    ScoreArenaHit(owner, damage);
}

void HitEntity::Die(Ref<HitEntity> lastHitOwner) {
    // With 60 health left the hit is 120, so a defence of one half still lets the fatal 60
    // through.
    OnHit(DamageType::Instant, lastHitOwner, 2 * Health.Current, {}, {});
}

void HitEntity::OnDie() {
    if (Dead) return;
    Dead = true;
    EntityManager::Instance()->OnDeath(this);
    DiedEvent.Raise();
    if (const auto hub = SceneInstance<GameEventManager>::Get()) {
        hub->Event.NpcKilledEvent(GetNode()->Position(), Faction, this, LastHitOwner);
    }
}

void HitEntity::SpecifficEffect(Vec3 hitPos) {
    Ref<BaseHitEffect> effect;
    switch (HitEffect) {
        case HitEffectType::Blood: effect = BloodHitEffect::Instance(); break;
        case HitEffectType::Sparks: effect = SparksHitEffect::Instance(); break;
    }
    if (effect) effect->Emit(hitPos);
}

bool HitEntity::OnHealthPickUp(float hp) {
    if (!Dead && Health.Current < Health.Max) Health.Change(hp);
    return false;
}

}  // namespace game

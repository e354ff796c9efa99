#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/npc/Faction.h"
#include "game/player/Defence.h"
#include "game/player/stats/CharacterStat.h"

namespace game {

enum class HitEffectType { Blood, Sparks };

/// Anything that takes damage, dies and comes back. All damage goes through `OnHit`.
class HitEntity : public engine::Component {
public:
    game::Faction Faction = game::Faction::NoneFaction;
    engine::Ref<engine::Collider> MainCollider;
    HitEffectType HitEffect = HitEffectType::Blood;
    bool Immortal = false;  ///< Hits are recorded and shown, but take no health and raise no events.
    CharacterStat Health{"Health"};
    game::Defence Defence;
    float ExperienceForAKill = 100;
    engine::Vec3 NpcShootVectorOffset{0, 1, 0};  ///< Where shooters aim, in metres along the entity's own axes.
    bool IsDebug = false;

    engine::Vec3 LastHitVector{};
    float LastDamage = 0;  ///< After defence.
    engine::Ref<HitEntity> LastHitOwner;
    DamageType LastDamageType = DamageType::Instant;
    bool IsInWater = false;
    bool Dead = false;
    WeaponNameList KilledByAbillity = WeaponNameList::None;  ///< Set by a superpower before it strikes.

    /// With the attacker, when a hit has taken health and before the death that it may cause.
    engine::Event<engine::Ref<HitEntity>> OnHitEvent;
    /// With the damage after defence and the attacker, after the death that it may cause.
    engine::Event<float, engine::Ref<HitEntity>> DamageEvent;
    /// Its listeners last for one life: `Initialization` drops them.
    engine::Event<> DiedEvent;
    engine::Event<> ResurrectedEvent;

    bool IsDead() const { return Dead; }
    /// Whether so much damage, with no defence against it, would kill.
    bool DeadByDamage(float damage) const { return damage >= Health.Current; }
    /// The aim offset as a world direction.
    engine::Vec3 NPCShootVectorOffset() const;
    void SetNPCShootVectorOffset(engine::Vec3 local) { NpcShootVectorOffset = local; }
    /// The world point that shooters aim at and that sight lines run between.
    engine::Vec3 AimPoint() const;

    /// Begins a life, when the entity is placed or taken from a pool.
    virtual void Initialization(bool setUpHealth = true);
    virtual void Resurrect();

    /// The owner may be empty. `defenceReduction` is how much of the victim's multiplier the attack disregards.
    virtual void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
                       engine::Vec3 hitVector, float defenceReduction = 0);
    /// A hit of twice the health, so strong defence or immortality still saves the entity.
    virtual void Die(engine::Ref<HitEntity> lastHitOwner = {});
    /// Called by a water sensor for as long as the entity is too deep.
    virtual void Drowning(float /*waterHeight*/, float /*drowningDamageCounter*/) {}
    virtual void SpecifficEffect(engine::Vec3 hitPos);
    /// Heals a living entity. The result is always false here.
    virtual bool OnHealthPickUp(float hp);

    virtual void OnDieEventCaller() { OnDie(); }
    virtual void OnDie();
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/player/DamageType.h"

namespace game {

class HitEntity;

/// Anything a character or a vehicle attacks with. Its holder listens to the two events and hands the damage on.
class Weapon : public engine::Component {
public:
    using AttackEvent = engine::Event<engine::Ref<Weapon>>;
    /// The weapon, its owner, the victim, the hit position, the hit vector and the defence reduction.
    using DamageEvent = engine::Event<engine::Ref<Weapon>, engine::Ref<HitEntity>, engine::Ref<HitEntity>, engine::Vec3,
                                      engine::Vec3, float>;

    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Ranged;
    WeaponTypes Type = WeaponTypes::None;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    float AttackDistance = 0;  ///< Metres; 0 is as far as the camera sees, or 1 for a hand weapon.
    float Damage = 0;          ///< Of one hit; 0 becomes 1.
    DamageType WeaponDamageType = DamageType::Bullet;
    float DefenceIgnorence = 0;  ///< Taken off the victim's defence.
    float AttackDelay = 0;       ///< Seconds between attacks; 0 becomes 1.
    engine::AudioClipPtr SoundAttack;
    engine::AudioClipPtr SoundHit;
    engine::SpritePtr image;
    std::vector<engine::Ref<engine::Node>> WeaponObjects;  ///< The visible parts.
    engine::Vec2 AimOffset{};        ///< Shares of the target's distance by which the aim pose looks right and up.
    int GameItemAccessoryIndex = 0;  ///< The item worn along with it; 0 for none.

    engine::Ref<HitEntity> WeaponOwner;
    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

    void OnCreate() override;
    /// When it is taken in hand.
    virtual void Init();
    virtual void DeInit() {}

    /// Along the crosshair.
    virtual void Attack(engine::Ref<HitEntity> owner) = 0;
    virtual void Attack(engine::Ref<HitEntity> owner, engine::Vec3 direction) = 0;
    virtual void Attack(engine::Ref<HitEntity> owner, engine::Ref<HitEntity> victim) = 0;

    /// Drops the listeners of its last holder.
    virtual void ClearHolderEvents();
    void SetWeaponOwner(engine::Ref<HitEntity> newOwner) { WeaponOwner = newOwner; }
    bool IsOnCooldown() const;

    static void PlaySound(engine::Ref<engine::AudioSource> audioSource, const engine::AudioClipPtr& audioClip);
    void PlayAttackSound(engine::Ref<engine::AudioSource> audioSource) const;
    void PlayHitSound(engine::Vec3 hitPosition) const;

protected:
    float lastAttackTime = -engine::Infinity;
};

enum class AttackMethod { None = -1, Attack, AttackByDirection, AttackEntity };

/// An attack that a holder has been asked for, kept until the animation performs it.
struct AttackTargetParameters {
    game::AttackMethod AttackMethod = game::AttackMethod::None;
    engine::Ref<HitEntity> Victim;
    engine::Vec3 Direction{};
};

/// The first weapon of the archetype, passing over guns without ammunition.
engine::Ref<Weapon> FirstUsableWeapon(const std::vector<engine::Ref<Weapon>>& weapons, WeaponArchetype archetype);

}  // namespace game

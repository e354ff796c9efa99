/*
 * Turns touches of a collider into melee hits while a swing is live. `Init` ties the trigger to a
 * weapon and its holder and leaves it switched off; `SetAttackStatus` opens and closes each swing,
 * and `OnTriggerEnter` deals the damage in between. The list of victims already hit lasts for one
 * swing, so a body with several colliders is hurt once.
 */
#include "game/combat/weapons/MeleeDamageTrigger.h"

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/physics/Collider.h"
#include "engine/render/Lines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/core/GameManager.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/ragdoll/RagdollStatus.h"

using namespace engine;

namespace game {

// May run again for another weapon: the latest caller becomes the parent. Its damage is copied, so
// a later change has to be passed on.
void MeleeDamageTrigger::Init(Ref<MeleeWeapon> weapon) {
    parentWeapon = weapon;
    Damage = weapon->Damage;
    owner = WholeEntity(GetNode()->GetInParents<HitEntity>());
    trail = GetNode()->Get<TrailRenderer>();
    if (!DamageTrigger) DamageTrigger = GetNode()->Get<Collider>();
    SetAttackStatus(false);
}

bool MeleeDamageTrigger::SwingsFor(Ref<MeleeWeapon> weapon) const { return parentWeapon == weapon; }

void MeleeDamageTrigger::SetAttackStatus(bool status) {
    if (status) hitedObjectsList.clear();
    if (DamageTrigger) DamageTrigger->SetEnabled(status);
}

void MeleeDamageTrigger::ActivateTrail() {
    if (!trail) return;
    trail->SetEnabled(true);
    lastSprintTime = Time::Now();
}

void MeleeDamageTrigger::OnFrame() {
    if (trail && Time::Now() - lastSprintTime > trail->Lifetime) trail->SetEnabled(false);
}

void MeleeDamageTrigger::OnTriggerEnter(Ref<Collider> other) {
    if (!owner || !DamageTrigger || !DamageTrigger->Enabled()) return;
    Ref<HitEntity> victim = EntityOn(other);
    // A ragdoll bone stands for its whole body, so two bones touched in one swing lead to the same
    // victim and one hit.
    if (const auto bone = victim.As<RagdollDamageReciever>()) victim = bone->RdStatus;
    if (!victim || victim == owner || Contains(hitedObjectsList, victim)) return;

    if (DebugLog && GameManager::ShowDebugs()) Log::Info("Boom");
    if (IsFriendOf(*owner, *victim)) return;

    const Vec3 position = GetNode()->Position();
    hitedObjectsList.push_back(victim);
    victim->OnHit(DamageType::MeleeHit, owner, Damage, position, Normalized(victim->AimPoint() - position));
    if (parentWeapon) parentWeapon->PlayHitSound(position);
}

}  // namespace game

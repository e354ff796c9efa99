/*
 * Supplies what all weapons share: defaults for unset numbers, the owner lookup, the cooldown test
 * and the sounds. Attacks themselves are left to the derived classes. A separate search picks a
 * weapon of a given archetype from a list.
 */
#include "game/combat/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/player/HitEntity.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

void Weapon::OnCreate() {
    if (AttackDistance <= 0) {
        const auto camera = Camera::Main();
        // Without a main camera, the far clip of a default-built one stands in.
        const float sight = camera ? camera->FarClip : Camera().FarClip;
        AttackDistance = Archetype == WeaponArchetype::Melee ? 1 : sight;
    }
    if (Damage <= 0) Damage = 1;
    if (AttackDelay <= 0) AttackDelay = 1;
}

void Weapon::Init() { WeaponOwner = WholeEntity(GetNode()->GetInParents<HitEntity>()); }

void Weapon::ClearHolderEvents() {
    PerformAttackEvent.Clear();
    InflictDamageEvent.Clear();
}

// The last attack time starts at minus infinity, so a fresh weapon is ready at once. With a delay
// of 0.5 and an attack at 10.0, it is cooling at 10.3 and ready at 10.5.
bool Weapon::IsOnCooldown() const { return Time::Now() - lastAttackTime < AttackDelay; }

void Weapon::PlaySound(Ref<AudioSource> audioSource, const AudioClipPtr& audioClip) {
    if (audioSource && audioClip) audioSource->PlayOneShot(audioClip);
}

void Weapon::PlayAttackSound(Ref<AudioSource> audioSource) const { PlaySound(audioSource, SoundAttack); }

void Weapon::PlayHitSound(Vec3 hitPosition) const {
    if (SoundHit) PointSoundManager::Instance()->Play3DSoundOnPoint(hitPosition, SoundHit);
}

// List order decides between several matches. Empty entries are skipped, weapons that are not guns
// need no ammunition, and the result is empty when nothing fits.
Ref<Weapon> FirstUsableWeapon(const std::vector<Ref<Weapon>>& weapons, WeaponArchetype archetype) {
    for (const auto& weapon : weapons) {
        if (!weapon || weapon->Archetype != archetype) continue;
        const auto gun = weapon.As<RangedWeapon>();
        if (!gun || gun->AmmoCount() > 0) return weapon;
    }
    return {};
}

}  // namespace game

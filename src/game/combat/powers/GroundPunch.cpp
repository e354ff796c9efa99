/*
 * Pays for the punch at the press, and after the wind-up sets off dust and a blast at the punch
 * point.
 */
#include "game/combat/powers/GroundPunch.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Node.h"
#include "game/combat/Explosion.h"
#include "game/combat/effects/HitEffects.h"
#include "game/player/Player.h"

using namespace engine;

namespace game {

namespace {
constexpr float DustLifetime = 3;
}  // namespace

void GroundPunch::OnFrame() {
    if (!PollButton(GroundPunchButton, "GroundPunch", Ready(float(StaminaForAbility)))) return;
    // Set, not added to, so waiting saves up no further punches.
    kickTimer = CooldownTime;
    if (IgnoreList.empty()) IgnoreList.emplace_back();
    // The hero can be swapped, so this is checked at each press. The first place must stay free
    // for him, as whatever stands there is overwritten.
    if (!Contains(IgnoreList, Hero()->GetNode())) IgnoreList.front() = Hero()->GetNode();
    WindUp("DoGroundPunch");
    Pay(float(StaminaForAbility));
}

void GroundPunch::Punch() {
    const Vec3 hitPosition = PunchPoint->Position();
    if (ParticleEffectPrefab) ShowPooledEffect(ParticleEffectPrefab, hitPosition, DustLifetime);
    Explosion::TakeAt(Explosion, hitPosition)->Init(Hero(), IgnoreList);
}

}  // namespace game

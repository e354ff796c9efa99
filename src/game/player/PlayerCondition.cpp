// The hero's stamina, and what water, falls, collisions and death do to it.

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/Explosion.h"
#include "game/combat/effects/HitEffects.h"
#include "game/combat/powers/ForceField.h"
#include "game/combat/powers/Transformer.h"
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/Layers.h"
#include "game/frontend/HelpfullAdsManager.h"
#include "game/npc/DriverStatus.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/player/stats/CharacterStatDisplay.h"
#include "game/world/map/MiniMap.h"
#include "game/world/sound/SoundManager.h"

using namespace engine;

namespace game {

namespace {
// Restarted by a jump and by each step of real sprinting, so stamina starts to come back only
// after 1.5 seconds without either.
constexpr float StaminaRefillDelayTimeout = 1.5f;  // Seconds.
constexpr float RestingForwardAmount = 0.5f;
// A share of the maximum: with a maximum of 100 the warning starts below 15.
constexpr float LowStaminaShare = 0.15f;

constexpr float FallVelocityTreshhold = 10;  // Metres per second.
constexpr float FallReferenceMass = 75;      // Kilograms.
// Seconds after a scene is loaded in which the hero is still dropping into place.
constexpr float QuietLandingTime = 5;
constexpr float QuietSuperLandingTime = 2;

constexpr float AltitudePitchGain = 0.75f;
}  // namespace

// Stamina

void Player::ProceedStamina() {
    // Refill and swimming cost come first, then the requests are checked against what is left, and
    // only a sprint that passed is charged. A granted jump is not paid for here but in
    // `ChangeStaminaForJump`.
    CharacterStat& stamina = stats.stamina;
    const float sprintCost = IsFlying() ? StaminaPerFlySprint : StaminaPerSprint;
    const float forward = animController->GetForwardAmount();

    StaminaRefillDelay -= Time::Step;
    // Uses the requests as the player made them, before any is refused below. Holding sprint with
    // too little stamina therefore still holds back the refill.
    const bool resting = !inputs.sprint && !inputs.jump && forward < RestingForwardAmount && !IsSwiming;
    if (resting && StaminaRefillDelay <= 0) stamina.DoFixedUpdate();
    if (IsSwiming) stamina.SetAmount(-StaminaPerSwim * Time::Step);

    // Clears a request that stamina cannot cover and passes its cost to the display, if there is
    // one. With the default costs and 3 points left, a jump (5) is refused while a sprint (0.4)
    // goes through.
    const auto refuseUnlessAffordable = [&](bool& request, float cost) {
        if (!request || stamina.Current >= cost) return;
        request = false;
        if (stamina.StatDisplay) stamina.StatDisplay->OnChanged(cost);
    };
    refuseUnlessAffordable(inputs.sprint, sprintCost);
    refuseUnlessAffordable(inputs.jump, StaminaPerJump);

    // Sprinting overrides the stick with full forward. The cost is taken only once the hero really
    // moves forward, so the first step of a sprint from standstill is free. The sprint costs are
    // rates per second, hence the scaling by the step.
    if (inputs.sprint) {
        inputs.moveInput.y = 1;
        if (forward > 0) {
            stamina.SetAmount(-sprintCost * Time::Step);
            StaminaRefillDelay = StaminaRefillDelayTimeout;
        }
    }
    WarnOfLowStamina();
    if (const auto gun = CurrentWeapon().As<EnergyAmmoRangedWeapon>()) weaponController->UpdateAmmoText(gun);
}

// Two thresholds apply: help is offered when not even one jump is affordable, while the bar and
// the sound react to a share of the maximum.
void Player::WarnOfLowStamina() {
    const CharacterStat& stamina = stats.stamina;
    if (stamina.Current < StaminaPerJump) {
        if (const auto help = SceneInstance<HelpfullAdsManager>::Get())
            help->OfferAssistance(HelpfullAdsType::Stamina, {});
    }
    const bool low = stamina.Current < LowStaminaShare * stamina.Max;
    if (const auto bar = stamina.StatDisplay.As<StatBar>(); bar && low) bar->Blink(bar->BarColor);
    // Leaves when the sound is already in the wanted state. Otherwise `Play` would be called again
    // on each step that stamina stays low.
    if (!StaminaAduioSource || StaminaAduioSource->IsPlaying() == low) return;
    if (low) {
        StaminaAduioSource->Play();
    } else {
        StaminaAduioSource->Stop();
    }
}

void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

// Water and wind

bool Player::CheckSwiming() {
    // A flying hero and a transformer never swim, however deep the water is.
    if (IsFlying() || IsTransformer || !IsInWater) return false;
    // Depth is measured from the hero's origin up to the surface. With a `SwimOffset` of -1.2,
    // water 1.5 above the origin makes him swim and water 1.0 above it does not; the sign of the
    // offset plays no part.
    const float depth = animController->SurfaceSensor->CurrWaterSurfaceHeight() - GetNode()->Position().y;
    if (depth <= std::abs(SwimOffset)) return false;
    Human::Swim();
    return true;
}

bool Player::CheckDrowning() {
    if (!animController->SurfaceSensor->InWater() || IsFlying()) return false;
    // A transformer, or a hero inside a vehicle, is hurt at once, whatever his stamina. Otherwise
    // the harm begins when stamina has run out.
    const bool canSwim = !IsTransformer && !PlayerInteractionsManager::Instance()->inVehicle;
    if (canSwim && stats.stamina.Current > 0) return false;
    // The damage is a rate per second cut down to one step, so this must run once per physics
    // step. The hit has no owner, so it shows no blood splash. True is returned even if a raised
    // force field takes the hit.
    OnHit(DamageType::Water, {}, DamagePerDrow * Time::Step, {}, {});
    return true;
}

void Player::UpdateWaterEffect() {
    if (!WaterEffect) return;
    const SurfaceSensor& surface = *animController->SurfaceSensor;
    // Besides wading and swimming, the spray also follows a hero who flies above water. It keeps
    // his horizontal position and sits at surface height.
    if (IsInWater || (IsFlying() && surface.AboveWater())) {
        WaterEffect->GetNode()->SetPosition(WithY(GetNode()->Position(), surface.CurrWaterSurfaceHeight()));
        WaterEffect->Emit(1);
    } else {
        WaterEffect->Stop();
    }
}

void Player::Footsteps() {
    if (!IsFlying()) {
        // The flag is cleared as it is read, so the source is stopped and its pitch and volume
        // restored just once after a flight, before ordinary steps use it again.
        if (std::exchange(flyingSound, false)) {
            AudioSource->Stop();
            AudioSource->Pitch = 1;
            AudioSource->Volume = SoundManager::Instance().GetSoundValue();
        }
        Human::Footsteps();
        return;
    }
    const auto& winds = PlayerManager::Instance()->DefaulPlayer->FlySounds;
    if (!AudioSource->IsPlaying() && !winds.empty()) {
        AudioSource->Clip = Random().Pick(winds);
        AudioSource->Play();
    }
    flyingSound = true;
    const float speed = animController->MoveAmount();
    // Squared, so height matters little near the ground: at half of `MaxHigh` it is 0.25, adding
    // about 0.19 to the pitch, and at `MaxHigh` it is 1, adding 0.75.
    const float altitude = std::pow(GetNode()->Position().y / animController->MaxHigh, 2.0f);
    AudioSource->Pitch = speed + AltitudePitchGain * altitude;
    AudioSource->Volume = (speed + altitude) * SoundManager::Instance().GetSoundValue();
}

// Falls and collisions

void Player::UpdateOnFallImpact() {
    // The handler is chosen when it is bound, not when the hero lands. Changing the flag alone
    // leaves the former handler in place.
    const auto handler = animController->useSuperheroLandings ? &Player::OnFallImpactSuperhero : &Player::OnFallImpact;
    animController->OnFallImpactCallback = std::bind_front(handler, this);
}

void Player::OnFallImpact(Vec3 velocity) {
    const float speed = std::abs(velocity.y);
    if (speed > FallVelocityTreshhold && !IsInWater) {
        // Only speed above the threshold hurts, and it counts squared. A hero of 75 kilograms
        // landing at 14 metres per second takes 4 * 4 = 16 damage; at exactly 10 he takes none.
        const float excess = speed - FallVelocityTreshhold;
        const float damage = excess * excess * rigidbody->Mass() / FallReferenceMass;
        OnHit(DamageType::Collision, {}, damage, GetNode()->Position(), GetNode()->Up());
        // `Dead` is tested after the hit because the hit itself may kill. A dead hero gets no
        // ragdoll that could wake up from here.
        if (!Dead && !RDCollInvul()) ReplaceOnRagdoll(true);
    }
    if (Time::SinceSceneLoad() > QuietLandingTime) hero_camera::PlayFallShake(speed);
}

void Player::OnFallImpactSuperhero(Vec3 velocity) {
    // Each axis is weighted before the length is taken. With the default weights a velocity of (8,
    // -6, 0) counts as 6 and triggers the landing, while purely horizontal speed counts as 0. This
    // landing deals the hero no fall damage.
    const float speed = Length(velocity * TriggerSpeedMults);
    if (Time::SinceSceneLoad() <= QuietSuperLandingTime || speed < TriggerSpeed || IsInWater) return;
    hero_camera::PlayFallShake(speed);
    LandingExplosion();
}

void Player::LandingExplosion() {
    if (!LandingExplosionPrefab || !UseSuperLandingExplosion) return;
    const Vec3 ground = WithY(GetNode()->Position(), animController->SurfaceSensor->CurrGroundSurfaceHeight());
    Explosion::TakeAt(LandingExplosionPrefab, ground + LandingExplosionOffset)->Init(this, {GetNode()});
}

// Filters contacts before the base class judges them. With superhero landings on, only the
// `BigDynamic` layer gets through, and a super-sprinter also ignores characters.
void Player::OnContactBegin(const Contact& contact) {
    const int layer = contact.Other->GetNode()->Layer();
    if (layer == layers::SmallDynamic || IsSwiming || isInCasingState) return;
    if (animController->useSuperheroLandings && layer != layers::BigDynamic) return;
    if (UseSuperSprint && layer == layers::Character) return;
    Human::OnContactBegin(contact);
}

void Player::OnCollisionSpecific(const Contact& contact) {
    if (IsTransformer) return;
    if (animController->NeedCollisionCheckInCurrentState()) Human::OnCollisionSpecific(contact);
    // Checked after the base call, which may have just replaced the hero with a ragdoll; the
    // camera then has to watch the ragdoll's hips.
    if (!RDCollInvul() && CurrentRagdoll()) hero_camera::Follow(GetRagdollHips());
}

void Player::VelocityCheck() {
    if (animController->NeedSpeedCheckInCurrentState()) Human::VelocityCheck();
}

void Player::ReplaceOnRagdoll(bool canWakeUp, Ref<Node>& initRagdoll, bool isDrowning) {
    hero_camera::StopSprintShake();
    if (!animController->KeepFlyingAfterRagdoll) ResetMoveState();
    // Whatever the caller asks for, a dead hero's ragdoll may not wake up.
    Human::ReplaceOnRagdoll(canWakeUp && !Dead, initRagdoll, isDrowning);
}

// Health and death

void Player::AddHealth(float amount) {
    Health.Change(amount);
    if (InitiatedDriverStatus) InitiatedDriverStatus->Health.Change(amount);
    if (!CurrentRagdoll()) return;
    if (const auto lying = CurrentRagdoll()->GetInChildren<RagdollStatus>()) lying->Heal(amount);
}

void Player::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                   float defenceReduction) {
    // A raised field takes the whole hit: neither health nor the blood splash is touched.
    if (forceField && forceField->IsUp()) {
        forceField->OnHit(damage);
        return;
    }
    // Read before the base call, which may kill the hero. The killing blow thus still shows its
    // direction, while later blows to the body do not.
    const bool wasAlive = !Dead;
    Human::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // So that a player sees where a blow came from, even from out of view.
    const auto splash = BloodScreenSplash::Instance();
    if (splash && wasAlive && owner && owner != this) splash->HitFrom(owner->GetNode()->Position());
}

void Player::OnDie() {
    if (Dead) return;
    const auto help = SceneInstance<HelpfullAdsManager>::Get();
    if (!help) return OnDieAction(false);
    // The answer comes through a callback, so the reference is tested before use. `Dead` stays
    // false until the offer is declined.
    help->OfferAssistance(HelpfullAdsType::Heal, [hero = Ref(this)](bool healed) {
        if (hero) hero->OnDieAction(healed);
    });
}

void Player::OnDieAction(bool notDie) {
    if (notDie || Dead) return;
    // Set before anything else, since `ReplaceOnRagdoll` reads it to decide whether the ragdoll
    // may wake.
    Dead = true;
    if (const auto interactions = PlayerInteractionsManager::Instance(); interactions->inVehicle) {
        interactions->DieInCar();
    } else {
        Human::OnDie();
        PlayerDieManager::Instance()->OnPlayerDie();
    }
    if (IsTransformer) Transformer->DeInit();
}

void Player::OnDieSpecific() {
    // A hero already lying as a ragdoll keeps that one, and it merely loses the ability to get up.
    if (CurrentRagdoll()) {
        StopRagdollWakingUp();
    } else {
        ReplaceOnRagdoll(false, IsSwiming);
    }
}

void Player::StopRagdollWakingUp() {
    if (!CurrentRagdoll()) return;
    if (const auto wakeUper = CurrentRagdoll()->GetInChildren<game::RagdollWakeUper>()) {
        wakeUper->DeInitRagdoll(true, false);
    }
}

void Player::Resurrect() {
    Human::Resurrect();
    // Must come before the reference is cleared, because it finds the ragdoll through
    // `CurrentRagdoll`.
    StopRagdollWakingUp();
    ClearCurrentRagdoll();
    MoveToCar = false;

    GetNode()->SetActive(true);
    // Detaches the hero from whatever node he was under when he died, so that he no longer moves
    // with it.
    GetNode()->SetParent({});
    SetBodyInPlay(true);
    rigidbody->SetKinematic(false);
    // Drops any speed left from before death, once the body is under physics again.
    rigidbody->SetVelocity({});
    SetEnabled(true);

    Health.Setup();
    stats.stamina.Setup();
    CheckReloadOnWakeUp();

    animController->MainAnimator->SetEnabled(true);
    animController->MainAnimator->Rebind();
    animController->EndRopeAction();
    animController->Reset();
    animController->ClimbEnd();

    hero_camera::Follow(GetNode());
    hero_camera::Restart();
    if (const auto map = SceneInstance<MiniMap>::Get()) map->Target = GetNode();
    ResetMoveState();
    ShowOnFootControls();
    animController->SurfaceSensor->Reset();
    if (IsTransformer) Transformer->Init(TransformerForm::Robot);
    animController->ExitAnimEnd();
}

}  // namespace game

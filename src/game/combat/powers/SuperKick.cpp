/*
 * Kicks a single target away from the hero, picked by trigger contacts and struck some time after
 * the button press. OnTriggerStay latches a target, OnStep drops it once it is out of reach, and
 * OnFrame turns a press into a wind-up and a payment. Strike then runs Kick, which chooses one
 * reaction by what the target is. A process-wide flag is raised at the press and lowered by the
 * blow, by the target leaving the trigger or by the power being disabled.
 */
#include "game/combat/powers/SuperKick.h"

#include "engine/base/ProcessState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SprungWheel.h"
#include "engine/scene/Node.h"
#include "game/combat/Targets.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/DamageType.h"
#include "game/player/HitEntity.h"
#include "game/player/Human.h"
#include "game/player/Player.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/bikes/TwoWheeler.h"
#include "game/vehicles/cars/DrivableCar.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float RagdollKickDamage = 1000;

struct KickState {
    bool Pending = false;
};

void SetKickState(bool pending) { ProcessState<KickState>().Pending = pending; }

// Climbs from the node through its parents and returns the body of the first one named "hips" that
// has a body. A "hips" node without one does not end the climb, and finding none gives an empty
// Ref.
Ref<RigidBody> HipsAtOrAbove(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        if (const auto body = node->Get<RigidBody>(); body && node->Name() == "hips") return body;
    }
    return {};
}

}  // namespace

bool SuperKick::IsInKickState() { return ProcessState<KickState>().Pending; }

void SuperKick::OnTriggerStay(Ref<Collider> other) {
    // Neither sensors nor walls can be kicked.
    if (isAbleToKick || other->IsTrigger() || !(other->Body() || other->GetNode()->Get<PseudoDynamicObject>())) return;
    // While this is set, further contacts are ignored, so the first target is held until it leaves
    // the trigger or gets out of reach.
    isAbleToKick = true;
    lastTarget = other->GetNode();
}

void SuperKick::OnTriggerExit(Ref<Collider> other) {
    // Other colliders that leave must not disarm a kick at the one that is held.
    if (other->GetNode() != lastTarget) return;
    isAbleToKick = false;
    SetKickState(false);
}

void SuperKick::OnStep() {
    StrikePower::OnStep();
    if (HasTargetInReach()) return;
    lastTarget = nullptr;
    isAbleToKick = false;
}

void SuperKick::OnFrame() {
    // A target noticed since the last step has not been measured yet.
    const bool armed = isAbleToKick && HasTargetInReach();
    const bool ready = Ready(float(staminaForKick));
    if (ready && !armed) whyNot = "Nothing close enough to kick";
    if (!PollButton(SuperKickButton, "SuperKick", armed && ready)) return;
    kickTimer = CooldownTime;
    SetKickState(true);
    WindUp("DoAbility");
    Pay(float(staminaForKick));
}

// A target at exactly 5 metres still counts. One that was switched off does not, which is how
// OnStep comes to let go of it.
bool SuperKick::HasTargetInReach() const {
    const auto hero = Hero();
    if (!hero || !lastTarget || !lastTarget->ActiveInScene()) return false;
    return Distance(hero->GetNode()->Position(), lastTarget->Position()) <= MaxKickDistance;
}

void SuperKick::OnDisable() {
    StrikePower::OnDisable();
    SetKickState(false);
}

void SuperKick::Kick() {
    SetKickState(false);
    const Ref<Node> target = lastTarget;
    // OnStep may have dropped the target during the wind-up, and then the blow lands on nothing.
    if (!target || !target->ActiveInScene()) return;
    hitPosition = target->Position();

    const auto entity = target->Get<HitEntity>();
    if (entity && entity->DeadByDamage(kickDamage)) entity->KilledByAbillity = WeaponNameList::SuperKick;

    // The order of these cases matters. The DrivableVehicle test keeps a vehicle's own body out of
    // the loose-body case so that it can go on to KickVehicle, and a part without a body gets
    // there through its parents.
    if (const auto human = entity.As<Human>()) {
        KickHuman(human);
    } else if (const auto npc = WholeEntity(entity).As<HumanoidStatusNPC>()) {
        KickNpc(npc);
    } else if (const auto body = target->Get<RigidBody>(); body && !target->Get<DrivableVehicle>()) {
        KickBody(body);
    } else if (const auto vehicleBody = target->GetInParents<RigidBody>()) {
        KickVehicle(vehicleBody);
    } else if (const auto prop = target->Get<PseudoDynamicObject>()) {
        prop->ReplaceOnDynamic(Vec3(), Vec3());
        // The body is looked up after the swap, because this case is only reached when the prop
        // had none before it.
        Push(target->Get<RigidBody>(), multipliers.PDO);
        Sound(TypeOfSound::KickObj);
    }
}

void SuperKick::KickHuman(Ref<Human> human) const {
    Ref<Node> ragdoll;
    // Whether the kick kills is asked before Hurt lowers the health, as the answer depends on the
    // health that is left.
    human->ReplaceOnRagdoll(!human->DeadByDamage(kickDamage), ragdoll);
    Hurt(*human, kickDamage);
    if (ragdoll) Push(ragdoll->GetInChildren<RigidBody>(), multipliers.human);
    Sound(TypeOfSound::KickHumen);
}

void SuperKick::KickNpc(Ref<HumanoidStatusNPC> npc) const {
    if (const auto fighter = npc->BaseNPC->Provoke()) fighter->AddTarget(Hero());
    const bool fatal = npc->DeadByDamage(kickDamage);
    if (fatal) npc->KilledByAbillity = WeaponNameList::Ability;

    const Ref<Node> ragdoll = npc->Ragdollable ? npc->ReplaceOnRagdoll(!fatal) : nullptr;
    if (ragdoll) Push(npc->GetRagdollHips()->Get<RigidBody>(), multipliers.human);
    Hurt(*npc, kickDamage);
    Sound(TypeOfSound::KickHumen);
    // The forecast in `fatal` and the outcome of the hit can differ. Only an NPC still alive with
    // its ragdoll out needs settling: a forecast death is carried through, and a survivor's
    // remaining health is copied to the body on the ground.
    if (!ragdoll || npc->Dead) return;

    if (fatal) {
        // Its defence saved it, but it already lies as a corpse.
        npc->OnDie();
    } else if (const auto lying = ragdoll->GetInChildren<RagdollStatus>()) {
        lying->Health.Set(npc->Health.Current);
    }
}

void SuperKick::KickBody(Ref<RigidBody> body) const {
    if (const auto bone = body->GetNode()->Get<RagdollDamageReciever>()) {
        const auto wakeUper = bone->rootParent ? bone->rootParent->GetInChildren<RagdollWakeUper>() : nullptr;
        if (wakeUper && wakeUper->CurrentState != RagdollState::Ragdolled) wakeUper->SetRagdollWakeUpStatus(false);
        // A bone that takes damage gets the fixed ragdoll damage instead of kickDamage, and this
        // case returns without a push.
        Hurt(*bone, RagdollKickDamage);
        Sound(TypeOfSound::KickHumen);
        return;
    }
    const auto hips = HipsAtOrAbove(body->GetNode());
    if (hips) {
        if (const auto wakeUper = hips->GetNode()->GetInChildren<RagdollWakeUper>())
            wakeUper->DeInitRagdoll(true, true);
        Sound(TypeOfSound::KickHumen);
    }
    // A kicked limb moves the whole figure by its hips. A loose body with no hips above it is
    // pushed itself, with the same multiplier.
    Push(hips ? hips : body, multipliers.ragdoll);
}

void SuperKick::KickVehicle(Ref<RigidBody> body) {
    const Ref<Node> vehicle = body->GetNode();
    if (vehicle->Get<DrivableCar>()) {
        // Brakes left on would hold the wheels against the push.
        for (const auto& wheel : vehicle->GetAllInChildren<SprungWheel>()) wheel->BrakeTorque = 0;
        currentMultipler = multipliers.car;
    } else if (vehicle->Get<DrivableMotorcycle>()) {
        if (const auto driver = vehicle->GetInChildren<DummyDriver>()) {
            // The motorcycle's body is unfrozen only when there is a driver to throw off.
            body->SetFrozen(Freeze::None);
            driver->DropRagdoll(Hero(), vehicle->Up(), false);
        }
        currentMultipler = multipliers.motorcycle;
    }
    Sound(TypeOfSound::KickCar);
    Push(body, currentMultipler);
}

void SuperKick::Push(Ref<RigidBody> body, float multiplier) const {
    if (!body) return;
    const Ref<Node> kicker = GetNode();
    const Vec3 force = kicker->Forward() * HorizontalPushForce + kicker->Up() * VerticalPushForce;
    // With IgnoreMass the mass cancels out: at a multiplier of 1, bodies of 10 kg and 1000 kg both
    // get 700 m/s² forward and 250 m/s² up for the step. The force acts one unit above the
    // kicker's position, not at the body's centre, so it can also set the body spinning.
    body->AddForceAt(force * (IgnoreMass ? body->Mass() : 1) * multiplier, kicker->Position() + axis::Up);
    body->AddTorque(-kicker->Up());
}

void SuperKick::Hurt(HitEntity& victim, float damage) const {
    // Kick must have stored hitPosition before any reaction gets here.
    victim.OnHit(DamageType::MeleeHit, Hero(), damage, hitPosition, Hero()->GetNode()->Forward());
}

void SuperKick::Sound(TypeOfSound sound) const {
    PointSoundManager::Instance()->PlaySoundAtPoint(GetNode()->Position(), sound);
}

}  // namespace game

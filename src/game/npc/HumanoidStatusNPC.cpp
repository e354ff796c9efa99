/*
 * Swaps an NPC for a physics ragdoll when it is knocked down or dies, and reports the player's
 * violence as crimes. ReplaceOnRagdoll takes a body from the pool, copies the model's pose and the
 * last hit's push onto it, and hides the NPC's node. The body then either gets a wake-uper or is
 * left as a corpse. The last hit's damage and direction must be set before the swap. TakeRagdoll
 * fills currentRagdoll, on which the later steps depend, and a pool hook clears it again.
 */
#include "game/npc/HumanoidStatusNPC.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/Faction.h"
#include "game/npc/FactionsManager.h"
#include "game/player/DamageType.h"
#include "game/player/Defence.h"
#include "game/player/HitEntity.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/ragdoll/RagdollDrowning.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/sensors/WaterSensor.h"

using namespace engine;

namespace game {

namespace {

constexpr float DeductedHpForDrowning = 12;
constexpr float VelocityTreshold = 30;  // Damage beyond this throws the body no harder.
constexpr float VelocityReduction = 5;
constexpr char HipsPath[] = "metarig/hips";

bool IsPlayers(Ref<HitEntity> attacker) { return attacker && attacker->Faction == Faction::Player; }

/// Poses the ragdoll's bones like the model's of the same names, and sets them moving.
void CopyTransformRecurse(Ref<Node> from, Ref<Node> to, Vec3 velocity) {
    // World poses are set from parent to child, since moving a parent afterwards would carry its
    // children along. A bone missing from the model stays as it was, with all below it.
    to->SetPose(from->Position(), from->Rotation());
    to->SetLocalScale(from->LocalScale());
    to->SetLayer(layers::SmallDynamic);
    if (const auto body = to->Get<RigidBody>()) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity({});
    }
    for (const auto& bone : to->Children()) {
        if (const auto source = from->Find(bone->Name())) CopyTransformRecurse(source, bone, velocity);
    }
}

}  // namespace

void HumanoidStatusNPC::Init() {
    BaseStatusNPC::Init();
    if (WaterSensor) WaterSensor->Init(this);
}

void HumanoidStatusNPC::DeInit() {
    currentRagdoll = nullptr;
    currentWakeUper = nullptr;
    IsInWater = false;
}

void HumanoidStatusNPC::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                              float defenceReduction) {
    // Tested before the hit is applied, so the blow that kills still counts as an attack, while
    // hits on the dead do not.
    if (!Dead && IsPlayers(owner)) FactionsManager::Instance()->PlayerAttackHuman(this);
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::Drowning(float waterHight, float drowningDamageCounter) {
    IsInWater = true;
    // Before the hit, whose corpse floats at the surface: the height given is where drowning begins, below it.
    LastWaterHeight = WaterSensor ? WaterSensor->CurrWaterSurfaceHeight() : waterHight;
    // With no owner, this hit cannot count as an attack by the player. A counter of 0.5 gives 6
    // damage.
    OnHit(DamageType::Water, {}, DeductedHpForDrowning * drowningDamageCounter, {}, {});
}

void HumanoidStatusNPC::OnCollisionSpecific() {
    if (Ragdollable) ReplaceOnRagdoll(!Dead);
}

void HumanoidStatusNPC::OnDie() {
    if (Dead) return;
    // Comes on top of any crime for the attack itself, and without asking about the faction: a
    // friend of the police who is hit and then killed makes two crimes.
    if (IsPlayers(LastHitOwner)) FactionsManager::Instance()->CommitedACrime();
    // One that dies while down keeps its present body, and the wake-uper, if there is one, is shut
    // down.
    if (!currentRagdoll) {
        ReplaceOnRagdoll(false);
    } else if (currentWakeUper) {
        currentWakeUper->DeInitRagdoll(true, false);
    }
    BaseStatusNPC::OnDie();
}

Ref<Node> HumanoidStatusNPC::GetRagdollHips() const {
    return currentRagdoll ? currentRagdoll->Find(HipsPath) : nullptr;
}

Ref<Node> HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, Vec3 forceVector) {
    const Ref<Node> ragdoll = ReplaceOnRagdoll(canWakeUp);
    const Ref<Node> hips = ragdoll ? ragdoll->Find(HipsPath) : nullptr;
    if (const auto body = hips ? hips->Get<RigidBody>() : nullptr) body->AddForce(forceVector, Push::Impulse);
    return ragdoll;
}

Ref<Node> HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    if (!Ragdoll || currentRagdoll) return {};
    const Ref<Node> ragdoll = TakeRagdoll(canWakeUp);

    // A hit of 50 is cut to 30 and moves the body at 6 times the hit vector; one of 10 gives 2
    // times.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    // Inactive while it is posed, so physics does not act on a half-set body, and shown only once
    // the NPC is hidden, so the two never collide.
    ragdoll->SetActive(false);
    ragdoll->SetParent({});
    CopyTransformRecurse(BaseNPC->RootModel, ragdoll, LastHitVector * (LastDamage / VelocityReduction));
    GetNode()->SetActive(false);
    ragdoll->SetActive(true);

    const Ref<Node> hips = ragdoll->Find(HipsPath);
    if (hips && IsInWater) LetFloat(ragdoll);
    if (!canWakeUp) {
        LeaveAsCorpse(ragdoll);
    } else if (hips && RagdollWakeUper) {
        LetWakeUp(ragdoll);
    }
    return ragdoll;
}

Ref<Node> HumanoidStatusNPC::TakeRagdoll(bool canWakeUp) {
    Ref<Node> prefab = Ragdoll;
    if (const auto deaths = SceneInstance<PlayerDieManager>::Get(); deaths && !canWakeUp && !IsTransformer) {
        if (const auto specific = deaths->GetSpecificRagdoll(LastDamageType)) prefab = specific;
    }
    currentRagdoll = PoolManager::Instance()->GetFromPool(prefab, GetNode()->Position(), GetNode()->Rotation());
    if (!currentRagdoll) throw Error(fmt::format("Current ragdoll for object {} not inited!", GetNode()->Name()));

    PoolManager::Instance()->AddBeforeReturnEvent(currentRagdoll, [self = Ref(this)](Ref<Node> ragdoll) {
        // A corpse outlasts its NPC, which may be lying as another ragdoll by now.
        if (!self || self->currentRagdoll != ragdoll) return;
        self->currentRagdoll = nullptr;
        self->currentWakeUper = nullptr;
    });
    return currentRagdoll;
}

void HumanoidStatusNPC::LetFloat(Ref<Node> ragdoll) const {
    // The component belongs to this use only. Left on the pooled body, it would still be there for
    // the next NPC that takes it.
    const auto drowning = ragdoll->Add<RagdollDrowning>();
    drowning->Init(GetRagdollHips(), LastWaterHeight);
    PoolManager::Instance()->AddBeforeReturnEvent(ragdoll, [drowning](Ref<Node>) { Destroy(drowning); });
}

void HumanoidStatusNPC::LetWakeUp(Ref<Node> ragdoll) {
    // A body from the pool may still carry a wake-uper; another is fetched only when it does not.
    currentWakeUper = ragdoll->GetInChildren<game::RagdollWakeUper>();
    if (!currentWakeUper) {
        currentWakeUper = PoolManager::Instance()->GetFromPool(RagdollWakeUper);
        currentWakeUper->GetNode()->SetParent(GetRagdollHips());
        currentWakeUper->GetNode()->SetLocalPose({}, {});
    }
    // Done for a wake-uper found on the body too, so that it works with this NPC's values.
    currentWakeUper->Init(GetNode(), Health.Max, Health.Current, Defence, Faction);
}

void HumanoidStatusNPC::LeaveAsCorpse(Ref<Node> ragdoll) const {
    if (const Ref<Node> hips = GetRagdollHips()) RagdollWakeUper::SetupRagdollMark(hips, ragdoll);
    if (RagdollDestroyTime > 0) PoolManager::Instance()->ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
}

}  // namespace game

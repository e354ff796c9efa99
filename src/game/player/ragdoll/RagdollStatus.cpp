/*
 * Gives a ragdoll its own health and turns hits on its bones into damage for the character it
 * stands for. Init puts a hit box on each named bone; a hit box scales the damage, passes it to
 * the status and then has the whole body pushed. The status takes its defence from the character,
 * reports health changes to the wake-uper and passes death on to the character. A routine polls
 * the bones' speed until the body lies still enough to get up.
 */
#include "game/player/ragdoll/RagdollStatus.h"

#include "engine/base/OrderedMap.h"
#include "engine/physics/Physics.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/EntityManager.h"
#include "game/player/BodyPartDamageReciever.h"
#include "game/player/ragdoll/RagdollWakeUper.h"
#include "game/player/sensors/WaterSensor.h"

using namespace engine;

namespace game {

namespace {
constexpr std::string_view SourcedBonesNames[] = {"hips",   "head",   "chest",   "upper_arm.L", "upper_arm.R",
                                                  "shin.L", "shin.R", "thigh.L", "thigh.R"};
constexpr float HeadDamageFactor = 5;
constexpr float StruckBoneFactor = 1.5f;
constexpr float MaxPushDamage = 15;
constexpr float DamagePerPushSpeed = 5;
constexpr float HarmfulImpact = 6;  // Metres per second.
constexpr LayerMask Scenery{layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject};

constexpr float WakeUpCheckPeriod = 1;  // Seconds.
// Metres per second up to which a bone counts as still.
constexpr float HeroRestSpeed = 0.3f;
constexpr float NpcRestSpeed = 0.1f;
}  // namespace

void RagdollStatus::Init(float maxHp, float currentHp, const game::Defence& defence, Ref<Node> rootObject,
                         game::Faction faction) {
    if (!wakeUper) wakeUper = GetNode()->Get<RagdollWakeUper>();
    // Clears the previous use first; it also unregisters the ragdoll, so it has to come before the
    // registration below.
    DeInit();
    EntityManager::Instance()->RegisterLivingRagdoll(this);
    Health.Max = maxHp;
    Health.Current = currentHp;
    Defence = defence;
    Dead = false;
    Faction = faction;
    LastHitOwner = nullptr;
    KilledByAbillity = WeaponNameList::None;

    // Every body below the root is kept for pushes, while hit boxes go just to the bones whose
    // names match the list exactly.
    rigidbodies = rootObject->GetAllInChildren<RigidBody>();
    if (WaterSensor) WaterSensor->Init(this);
    for (const auto& body : rigidbodies) {
        if (Contains(SourcedBonesNames, body->GetNode()->Name())) AddHitBox(body->GetNode(), rootObject);
    }
}

void RagdollStatus::AddHitBox(Ref<Node> bone, Ref<Node> rootObject) {
    DestroyNow(bone->Get<RagdollDamageReciever>());  // One from earlier in this frame may be on its way out.
    const auto hitBox = bone->Add<RagdollDamageReciever>();
    damageRecievers.push_back(hitBox);
    hitBox->RdStatus = this;
    hitBox->Faction = Faction;
    hitBox->SetNPCShootVectorOffset({});
    hitBox->rootParent = rootObject;
    hitBox->DamageMultiplier = bone->Name() == "head" ? HeadDamageFactor : 1;
    // Without a sensor source the hit box still works, taking hits on the bone itself.
    if (!BoneSource) return;
    hitBox->RecieverSensor = PoolManager::Instance()->GetFromPool(BoneSource);
    hitBox->RecieverSensor->SetParent(bone);
    hitBox->RecieverSensor->SetLocalPose({}, {});
    // What the sensor meets, it meets for the bone.
    if (const auto forwarder = hitBox->RecieverSensor->Get<BodyPartDamageReciever>()) {
        forwarder->RerouteEntity = hitBox;
        forwarder->Faction = Faction;
    }
}

void RagdollStatus::DeInit() {
    StopRoutine(wakeUpCheck);
    for (const auto& hitBox : std::exchange(damageRecievers, {})) {
        if (hitBox) hitBox->DeInit();
    }
    rigidbodies.clear();
    EntityManager::Instance()->UnregisterRagdoll(this);
}

void RagdollStatus::CheckWakeUpAbility() {
    StopRoutine(wakeUpCheck);
    if (GetNode()->ActiveInScene()) wakeUpCheck = StartRoutine(WaitUntilStill());
}

// With no hit boxes this is true, so such a ragdoll passes the first check.
bool RagdollStatus::LiesStill() const {
    const float restSpeed = wakeUper->IsPlayer() ? HeroRestSpeed : NpcRestSpeed;
    return std::ranges::all_of(damageRecievers, [&](const auto& hitBox) { return hitBox->Magnitude() <= restSpeed; });
}

// Speed is sampled once a second, starting a second after the call: a body that comes to rest
// after 2.5 seconds and stays so passes at 3. Each failed check also lets the wake-uper try.
Routine RagdollStatus::WaitUntilStill() {
    co_await Seconds(WakeUpCheckPeriod);
    while (!LiesStill()) {
        wakeUper->TryWakeup();
        co_await Seconds(WakeUpCheckPeriod);
    }
    wakeUper->SetRagdollWakeUpStatus(true);
}

// The force is a change of speed, so heavy and light bones gain the same; the struck one gains
// half as much again.
void RagdollStatus::ApplyForce(Ref<RigidBody> struck, Vec3 force) {
    for (const auto& body : rigidbodies) {
        if (body) body->AddForce(force * (body == struck ? StruckBoneFactor : 1), Push::VelocityChange);
    }
}

void RagdollStatus::Heal(float amount) {
    Health.Change(amount);
    if (Health.Current > 0) Dead = false;
}

void RagdollStatus::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                          float defenceReduction) {
    const auto character = wakeUper ? wakeUper->OriginHitEntity() : nullptr;
    // Without a character there is nobody to hurt, and the hit is dropped.
    if (!character) return;
    character->KilledByAbillity = KilledByAbillity;
    Defence = character->Defence;  // Buffs come and go while it lies there.
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    wakeUper->OnHealthChange(damage);
}

void RagdollStatus::OnDie() {
    Dead = true;
    const auto character = wakeUper->OriginHitEntity();
    if (!character) return;
    character->KilledByAbillity = KilledByAbillity;
    character->Die(LastHitOwner);
    if (!wakeUper->IsPlayer()) wakeUper->DeInitRagdoll(true, true);
}

void RagdollStatus::Drowning(float waterHeight, float) {
    // The height given is where drowning begins, below the surface at which the body is to float.
    wakeUper->Drowning(WaterSensor ? WaterSensor->CurrWaterSurfaceHeight() : waterHeight);
    // A body that is already dead just floats; a living one dies at once, whatever its health.
    if (Dead) return;
    const auto limbs = rigidbodies;  // Its death forgets them.
    OnDie();
    for (const auto& limb : limbs) {
        if (limb) limb->SetVelocity({});
    }
}

void RagdollDamageReciever::OnStart() {
    Health.Setup();
    Dead = false;
}

Ref<RigidBody> RagdollDamageReciever::BodyPartRigidbody() const { return GetNode()->Get<RigidBody>(); }

float RagdollDamageReciever::Magnitude() const { return Length(BodyPartRigidbody()->Velocity()); }

void RagdollDamageReciever::DeInit() {
    if (const auto sensor = std::exchange(RecieverSensor, nullptr)) {
        // Unhook the sensor before pooling it, or its next user would send hits to this bone.
        if (const auto forwarder = sensor->Get<BodyPartDamageReciever>()) forwarder->RerouteEntity = nullptr;
        PoolManager::Instance()->ReturnToPool(sensor);
    }
    RdStatus = nullptr;
    Destroy(Ref<Component>(this));
}

void RagdollDamageReciever::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos,
                                  Vec3 hitVector, float defenceReduction) {
    // Held locally because a fatal hit may clear RdStatus through DeInit before the push.
    const auto status = RdStatus;
    if (!status) return;
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
    // The push uses the damage before the bone's multiplier: 10 on the head counts as 50 damage
    // but adds 10 / 5 = 2 m/s, and 3 to the head itself. From 15 damage up it stays at 3 and 4.5.
    status->ApplyForce(BodyPartRigidbody(),
                       Normalized(hitVector) * std::min(damage, MaxPushDamage) / DamagePerPushSpeed);
}

void RagdollDamageReciever::OnContactBegin(const Contact& contact) {
    const Ref<Node> other = contact.Other->GetNode();
    // Contacts between parts of the same body do no harm.
    if (!RdStatus || other->IsWithin(rootParent)) return;
    if (Scenery.Has(other->Layer()) && RdStatus->wakeUper->CurrentState != RagdollState::Ragdolled) return;
    const ContactPoint& point = contact.Points.front();
    // Speed along the surface does not count: sliding at 10 m/s while closing at 4 is harmless.
    // From 6 up the closing speed is itself the damage, sent straight to the status, so a head
    // striking at 8 takes 8 and not 40.
    const float impact = std::abs(Dot(contact.RelativeVelocity, point.Normal));
    if (impact >= HarmfulImpact)
        RdStatus->OnHit(DamageType::Collision, {}, impact, point.Position, Normalized(point.Normal));
}

}  // namespace game

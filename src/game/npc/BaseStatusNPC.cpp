/*
 * Takes damage for an NPC, spreads the alarm, and ends its life with loot and a return to the
 * pool. Hard contacts become collision damage through OnHit and then call the knockdown hook,
 * OnCollisionSpecific; CheckSpeed calls the same hook for a body that moves too fast. Alarms that
 * arrive through OnStatusAlarm are passed on to the BaseNPC on the same node.
 */
#include "game/npc/BaseStatusNPC.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/combat/Targets.h"
#include "game/combat/powers/Transformer.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "game/player/DamageType.h"
#include "game/player/Player.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/pickups/PickUpManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float AlarmShoutRange = 20;
constexpr float OnBackCollisionRelativeForceCouter = 2;
constexpr float OnBigDynamicCollisionForceCounter = 3;
constexpr float OnCollisionKnockingTreshold = 10;
// A cosine: directions within about 78 degrees of Forward pass.
constexpr float FromBehindAlignment = 0.2f;
constexpr float MinVelocityToFall = 8;
constexpr float CheckSpeedTime = 2;
constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;

// Empty when there is no vehicle, no status or no driver; the collision then has no owner.
Ref<HitEntity> DriverOf(Ref<Collider> collider) {
    const auto vehicle = collider->GetNode()->GetInParents<DrivableVehicle>();
    const auto status = vehicle ? vehicle->GetVehicleStatus() : nullptr;
    return status ? status->GetVehicleDriver() : nullptr;
}

}  // namespace

void BaseStatusNPC::OnCreate() {
    BaseNPC = GetNode()->Get<game::BaseNPC>();
    isTransformer = GetNode()->Get<Transformer>() != nullptr;
    slowUpdateProc = SlowUpdateProc([this] { CheckSpeed(); }, 1);
}

void BaseStatusNPC::OnEnable() {
    // A body from the pool may appear far from where it was last seen. Without this reset, that
    // distance would count as speed.
    lastPosition = GetNode()->Position();
    checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::Init() { Initialization(true); }

void BaseStatusNPC::OnStep() { slowUpdateProc.ProceedOnFixedUpdate(); }

void BaseStatusNPC::CheckSpeed() {
    const Vec3 position = GetNode()->Position();
    // The exchange stores the new position while giving the old one. It also runs during the grace
    // time, so the first real check measures one interval and not the whole wait.
    const float speed = Length(Flat(position - std::exchange(lastPosition, position))) / slowUpdateProc.DeltaTime();
    if (checkSpeedTimer > 0) {
        checkSpeedTimer -= slowUpdateProc.DeltaTime();
    } else if (speed > MinVelocityToFall) {
        OnCollisionSpecific();
    }
}

void BaseStatusNPC::OnContactBegin(const Contact& contact) {
    if (Dead || contact.Points.empty() || !contact.Other) return;
    const ContactPoint& point = contact.Points.front();
    // Only the part of the velocity along the normal counts, so a glancing touch weighs little.
    // The first contact point stands for the whole contact.
    float impact = std::abs(Dot(contact.RelativeVelocity, point.Normal));
    if (contact.OtherNode()->Layer() == layers::BigDynamic) impact *= OnBigDynamicCollisionForceCounter;
    if (Dot(Normalized(contact.RelativeVelocity), GetNode()->Forward()) > FromBehindAlignment)
        impact *= OnBackCollisionRelativeForceCouter;
    // A closing speed of 4 along the normal is ignored, but from a BigDynamic object it becomes 12
    // and passes, and if it is also along Forward it becomes 24. The scaled figure is the damage
    // as well.
    if (impact < OnCollisionKnockingTreshold) return;

    OnHit(DamageType::Collision, DriverOf(contact.Other), impact, point.Position, Normalized(point.Normal));
    // The hit may have killed the NPC and sent its node back to the pool, so the flag is read
    // again before the knockdown.
    if (!Dead) OnCollisionSpecific();
}

void BaseStatusNPC::OnHit(DamageType damageType, Ref<HitEntity> owner, float damage, Vec3 hitPos, Vec3 hitVector,
                          float defenceReduction) {
    if (Dead) return;
    // Raised before the damage, because a fatal hit returns the body to the pool and its position
    // would no longer mark the scene.
    EntityManager::Instance()->OverallAlarm(owner, this, GetNode()->Position(), AlarmShoutRange);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnStatusAlarm(Ref<HitEntity> disturber) {
    if (BaseNPC) BaseNPC->OnAlarm(disturber);
}

void BaseStatusNPC::OnDie() {
    // A second death would drop loot again and return the node twice.
    if (Dead) return;
    HitEntity::OnDie();
    // A missing pickup template must not keep the body from its pool.
    Guarded("DropPickup", [this] { DropPickup(); });
    // Last, since the drops are placed around this node and depend on its weapon.
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void BaseStatusNPC::DropPickup() {
    const auto pickups = SceneInstance<PickUpManager>::Get();
    if (!pickups) return;
    const Ref<Node> body = GetNode();
    const Vec3 position = body->Position();
    // Strictly below a quarter: at a maximum of 100, a hero with 24 gets a pack and one with 25
    // doesn't.
    if (const auto hero = CurrentHero();
        hero && hero->Health.Current < hero->Health.Max * MinPlayerHealthProcentForHealthPack) {
        pickups->GenerateHealthPackOnPoint(position + body->Right(), HealthPackType::Random);
    }

    const auto holder = SmartHumanoidWeaponController::Of(body);
    const auto weapon = holder ? holder->CurrentWeapon() : nullptr;
    // Without a weapon nothing more drops, money included.
    if (!weapon) return;
    if (weapon->Archetype == WeaponArchetype::Ranged)
        pickups->GenerateBulletsOnPoint(position + body->Forward(), weapon->AmmoType);
    // Each kind of drop has its own spot around the body, so they don't land on top of each other.
    if (weapon->WeaponNameInList != WeaponNameList::None && weapon->WeaponNameInList != WeaponNameList::Fists) {
        pickups->GenerateWeaponOnPoint(position + body->Forward() - body->Right(), weapon->WeaponNameInList);
    }
    pickups->GenerateMoneyOnPoint(position - body->Forward());
}

}  // namespace game

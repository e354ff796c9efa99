/*
 * Keeps a list of the colliders inside a trigger volume while it is active, and can hurt the
 * entities they belong to. Activate switches the collider on and takes in what already overlaps;
 * trigger events then keep the list up to date until Deactivate empties it. The overload with an
 * initiator ends in the virtual Activate(), so subclasses add their part after their base: the
 * growing area its radius, the damaging one its entity list. OnStep ends a timed area, resizes a
 * growing one and deals the regular damage.
 */
#include "game/combat/effects/EffectArea.h"

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/combat/effects/BaseFX.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

namespace {
constexpr float ShortestDuration = 0.001f;
}  // namespace

// Permanent areas are not ended by the clock: OnEnable and OnDisable switch them instead.
bool EffectArea::IsPermanent() const { return EffectDuration < ShortestDuration; }

void EffectArea::OnCreate() {
    if (!TriggerCollider) TriggerCollider = GetNode()->Get<Collider>();
    TriggerCollider->SetTrigger(true);
    TriggerCollider->SetEnabled(false);
    if (VisualEffects) {
        VisualEffects->EffectDuration = EffectDuration;
        VisualEffects->StartEffect();
    }
}

void EffectArea::OnEnable() {
    if (IsPermanent()) Activate();
}

void EffectArea::OnDisable() {
    if (IsPermanent()) Deactivate();
}

void EffectArea::OnStep() {
    if (effectIsActive && !IsPermanent() && Time::Now() - activationTime >= EffectDuration) Deactivate();
}

void EffectArea::Activate(Ref<HitEntity> initiator) {
    areaInitiator = initiator;
    Activate();
}

void EffectArea::Activate() {
    if (effectIsActive) return;
    effectIsActive = true;
    activationTime = Time::Now();
    TriggerCollider->SetEnabled(true);
    // Takes in what stood inside before the collider came on, without waiting for trigger events;
    // AddCollider drops duplicates should these report it too.
    for (const auto& collider : CheckTrigger(TriggerCollider)) AddCollider(collider);
    StartEffect();
    if (VisualEffects) VisualEffects->StartEffect();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) return;
    TriggerCollider->SetEnabled(false);
    affectedColliders.clear();
    effectIsActive = false;
    if (VisualEffects) VisualEffects->StopEffect();
}

void EffectArea::StartEffect() {
    if (!DebugLog) return;
    for (const auto& collider : affectedColliders) Log::Info("{}", collider->GetNode()->Name());
}

std::vector<Ref<Collider>> EffectArea::CheckTrigger(Ref<Collider> sensorCollider) const {
    const Vec3 position = GetNode()->Position();
    if (const auto sphere = sensorCollider.As<SphereCollider>()) {
        return Physics::OverlapSphere(position + sphere->Center(), sphere->Radius(), AffectedLayers);
    }
    if (const auto box = sensorCollider.As<BoxCollider>()) {
        return Physics::OverlapBox(position + box->Center(), box->WorldBounds().HalfSize(), GetNode()->Rotation(),
                                   AffectedLayers);
    }
    if (const auto capsule = sensorCollider.As<CapsuleCollider>()) {
        const Vec3 center = position + capsule->Center();
        Vec3 toEnd{};
        // A capsule 2 high with radius 0.5 has its end centres 2 / 2 - 0.5 = 0.5 from the middle;
        // the rounded ends make up the rest.
        toEnd[static_cast<int>(capsule->Along())] = capsule->Height() / 2 - capsule->Radius();
        if (DebugLog) Graphics::DebugLine(center - toEnd, center + toEnd, colors::Red);
        return Physics::OverlapCapsule(center - toEnd, center + toEnd, capsule->Radius(), AffectedLayers);
    }
    // Other collider shapes are approximated by a sphere of radius 1 around the node.
    return Physics::OverlapSphere(position, 1, AffectedLayers);
}

void EffectArea::AddCollider(Ref<Collider> collider) {
    // The overlap query may return the area's own trigger, which must not count as inside.
    if (!AffectedLayers.Has(collider->GetNode()->Layer()) || collider == TriggerCollider) return;
    std::erase(affectedColliders, nullptr);
    if (!Contains(ignoreColliders, collider) && !Contains(affectedColliders, collider))
        affectedColliders.push_back(collider);
}

void EffectArea::OnTriggerEnter(Ref<Collider> other) {
    if (effectIsActive) AddCollider(other);
}

void EffectArea::OnTriggerExit(Ref<Collider> other) { RemoveFirst(affectedColliders, other); }

// The check is on the radius before the step, so growth ends just outside the range: with a
// maximum of 5 and 1 per step, 4 gives 5, 5 gives 6, and 6 stays.
float GrowingRadius::Grown(float radius) const {
    return radius >= MinRadius && radius <= MaxRadius ? radius + GrowPerSecond * Time::Delta() : radius;
}

void EffectGrowingArea::OnCreate() {
    EffectArea::OnCreate();
    SetAreaRadius(StartRadius());
}

void EffectGrowingArea::Activate() {
    EffectArea::Activate();
    SetAreaRadius(StartRadius());
}

void EffectGrowingArea::OnStep() {
    EffectArea::OnStep();
    if (IsActive() && Grown(currRadius) != currRadius) SetAreaRadius(Grown(currRadius));
}

void EffectGrowingArea::SetAreaRadius(float radius) {
    currRadius = radius;
    if (const auto sphere = TriggerCollider.As<SphereCollider>()) sphere->SetRadius(radius);
}

void DamageOverTimeArea::Activate() {
    EffectGrowingArea::Activate();
    for (const auto& collider : AffectedColliders()) AddEntityOf(collider);
}

void DamageOverTimeArea::Deactivate() {
    EffectGrowingArea::Deactivate();
    affectedHitEntities.clear();
}

void DamageOverTimeArea::OnTriggerEnter(Ref<Collider> other) {
    EffectGrowingArea::OnTriggerEnter(other);
    if (IsActive()) AddEntityOf(other);
}

void DamageOverTimeArea::OnTriggerExit(Ref<Collider> other) {
    EffectGrowingArea::OnTriggerExit(other);
    RemoveFirst(affectedHitEntities, EntityOn(other));
}

void DamageOverTimeArea::AddEntityOf(Ref<Collider> collider) {
    const auto entity = EntityOn(collider);
    // An entity with several colliders is listed once, so a tic hits it once.
    if (entity && !Contains(ignoreHitEntities, entity) && !Contains(affectedHitEntities, entity))
        affectedHitEntities.push_back(entity);
}

void DamageOverTimeArea::OnStep() {
    // This may call Deactivate, which empties the entity list, so an area that has just run out
    // deals no more damage.
    EffectGrowingArea::OnStep();
    // What is switched off leaves without notice, and its pool may put it anywhere next.
    std::erase_if(affectedHitEntities,
                  [](const Ref<HitEntity>& entity) { return !entity || !entity->GetNode()->ActiveInScene(); });
    // The clock runs on while the area is idle, so the first hit after activation can come at once
    // or up to about one TicPeriod later.
    if (Time::Now() - lastTicTime >= TicPeriod) Tic();
}

void DamageOverTimeArea::Tic() {
    lastTicTime = Time::Now();
    // A copy is walked, since a hit can take entities off the list, as the removal below does.
    for (const auto& entity : std::vector(affectedHitEntities)) {
        if (!entity || !entity->IsLive()) continue;
        entity->OnHit(DamageType, areaInitiator, DamagePerTic, {}, {});
        if (entity && entity->Dead) RemoveFirst(affectedHitEntities, entity);
    }
}

}  // namespace game

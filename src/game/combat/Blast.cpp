#include "game/combat/Blast.h"

#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/player/HitEntity.h"
#include "game/player/ragdoll/RagdollStatus.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/VehicleType.h"

using namespace engine;

namespace game {

namespace {

constexpr float MinVehicleLift = 0.3f;
/// Metres: the tumble is the push's impulse turning the hull about this arm. A spin that grew with the body's mass
/// turned every car in range at the fastest rate the physics allows, however faintly the blast reached it.
constexpr float TumbleArm = 1;

bool CanPush(const Blast& blast, Ref<RigidBody> body) {
    return body && body->IsLive() && body->Mass() >= blast.MinMass;
}

/// Up and away, tumbling.
void Toss(const Blast& blast, Ref<DrivableVehicle> vehicle) {
    if (!vehicle) return;
    const auto body = vehicle->GetNode()->Get<RigidBody>();
    if (!CanPush(blast, body)) return;

    const bool heavy = vehicle->GetVehicleType() == VehicleType::Tank;
    const float force = blast.Force * (heavy ? blast.Multipliers.hevyVehicle : blast.Multipliers.car);
    const float tumble = blast.Direction.y < 0 ? 1 : -1;
    body->AddForce(force * (blast.Direction + Random().Float(MinVehicleLift, 1) * axis::Up), Push::Impulse);
    body->AddTorque(force * tumble * TumbleArm * Cross(blast.Direction, axis::Up), Push::Impulse);
}

}  // namespace

void Blast::PushProp(Ref<Node> prop) const {
    prop->Get<PseudoDynamicObject>()->ReplaceOnDynamic(Direction * Force * Multipliers.PDO, Vec3());
}

void Blast::PushRagdollPart(Ref<Node> part) const {
    const auto body = part->Get<RigidBody>();
    if (CanPush(*this, body)) body->AddForce(Direction * Force * Multipliers.ragdoll, Push::Impulse);
}

void Blast::Throw(Ref<HitEntity> entity) const {
    if (const auto npc = entity.As<HumanoidStatusNPC>()) {
        if (!npc->Dead && npc->Ragdollable) npc->ReplaceOnRagdoll(true, KnockDown());
    } else if (entity.Is<RagdollStatus>()) {
        PushRagdollPart(entity->GetNode());
    } else if (const auto vehicle = entity.As<VehicleStatus>()) {
        Toss(*this, vehicle->rootDrivableVehicle);
    }
}

}  // namespace game

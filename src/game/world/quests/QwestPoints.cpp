/*
 * Turns trigger entries into quest events. A start hands its quest to the hub and goes back to the
 * pool, while the task points report to the hub's Event with their Task, by which the listening
 * task knows its own point. A walking point clears its task and returns itself; a vehicle point
 * does neither.
 */
#include "game/world/quests/QwestPoints.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/core/PoolManager.h"
#include "game/frontend/InGameLogManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/sensors/CharacterSensor.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/BaseTask.h"
#include "game/world/quests/Qwest.h"

using namespace engine;

namespace game {

void QwestStart::OnEnable() { appearedAt = Time::Now(); }

void QwestStart::OnTriggerEnter(Ref<Collider> other) {
    const auto hub = GameEventManager::Instance();
    // No quest can be taken while a timed one is running, and the start then stays where it is.
    if (!Qwest || hub->TimeQwestActive()) return;
    if (!other->GetNode()->Get<CharacterSensor>()) return TellToStepOut(other);
    // With the default 0.1, a start enabled at 12.00 s ignores an entry at 12.05 s and accepts one
    // at 12.20 s.
    if (Time::Now() <= appearedAt + AppearingTime) return;
    hub->StartQwest(Qwest);
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void QwestStart::TellToStepOut(Ref<Collider> other) {
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!interactions->IsDrivingAVehicle() || Time::Now() < toldAt + RetellAfter) return;
    const Ref<RigidBody> body = other->Body();
    // Only the vehicle that the hero is driving gets the message; other traffic passes unnoticed.
    if (!body || body != interactions->LastDrivableVehicle->MainRigidbody()) return;
    toldAt = Time::Now();
    InGameLogManager::Announce(MessageType::QuestNeedsHeroOnFoot, Qwest->QwestTitle);
}

void QwestPoint::OnTriggerEnter(Ref<Collider> other) {
    if (!Task || !other->GetNode()->Get<CharacterSensor>()) return;
    // Another quest's countdown keeps the task from hearing it, and then the point has to stay.
    const auto hub = GameEventManager::Instance();
    if (hub->TimeQwestActive() && hub->CurrentTimeQwest != Task->CurrentQwest) return;
    hub->Event.PointReachedEvent(GetNode()->Position(), Task);
    // Cleared after the event, which still needs it, so that another entry cannot report the same
    // task twice.
    Task = nullptr;
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void QwestVehiclePoint::SetRadius(float radius) {
    if (const auto sphere = GetNode()->Get<SphereCollider>()) sphere->SetRadius(radius);
}

void QwestVehiclePoint::OnTriggerEnter(Ref<Collider> other) {
    if (!Task || !other->GetNode()->Get<CharacterSource>()) return;
    const auto interactions = PlayerInteractionsManager::Instance();
    if (!interactions->IsDrivingAVehicle()) return;
    GameEventManager::Instance()->Event.PointReachedByVehicleEvent(GetNode()->Position(), Task,
                                                                   interactions->LastDrivableVehicle);
}

}  // namespace game

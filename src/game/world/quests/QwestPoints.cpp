#include "game/world/quests/QwestPoints.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/sensors/CharacterSensor.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/BaseTask.h"

using namespace engine;

namespace game {

void QwestStart::OnTriggerEnter(Ref<Collider> other) {
    const auto hub = GameEventManager::Instance();
    if (!Qwest || hub->TimeQwestActive() || !other->GetNode()->Get<CharacterSensor>()) return;
    hub->StartQwest(Qwest);
    PoolManager::Instance()->ReturnToPool(GetNode());
}

void QwestPoint::OnTriggerEnter(Ref<Collider> other) {
    if (!Task || !other->GetNode()->Get<CharacterSensor>()) return;
    // Another quest's countdown keeps the task from hearing it, and then the point has to stay.
    const auto hub = GameEventManager::Instance();
    if (hub->TimeQwestActive() && hub->CurrentTimeQwest != Task->CurrentQwest) return;
    hub->Event.PointReachedEvent(GetNode()->Position(), Task);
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

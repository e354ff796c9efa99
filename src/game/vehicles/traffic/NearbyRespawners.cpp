/*
 * Goes over a list of respawn points, gathered once at the start, and switches each by its
 * distance from the viewer along the ground. The first check runs at once, and later ones come
 * from the slow update. A point without an object is decided by `WakeRange` alone, while one with
 * an object is left as it is up to `SleepRange`.
 */
#include "game/vehicles/traffic/NearbyRespawners.h"

#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"

using namespace engine;

namespace game {

namespace {

constexpr float StillInPlace = 3;  // Metres from its point.

/// Whether it is as its point left it.
bool Undisturbed(const Ref<Node>& object, Vec3 point) {
    if (Distance(Flat(object->Position()), Flat(point)) > StillInPlace) return false;
    if (const auto npc = object->Get<BaseNPC>())
        return npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
    if (const auto vehicle = object->Get<DrivableVehicle>()) return !vehicle->CurrentDriver;
    return true;
}

}  // namespace

void NearbyRespawners::OnStart() {
    // Points that are switched off count too, or they would never be found and woken.
    points = GetNode()->GetAllInChildren<ControlableObjectRespawner>(Inactive::Include);
    Check();
}

void NearbyRespawners::Check() {
    const auto sectors = SectorManager::Instance();
    const Vec3 viewer = Flat(sectors->DynamicWorldCenter());
    const auto camera = CameraManager::Instance();
    for (const Ref<ControlableObjectRespawner>& point : points) {
        if (!point) continue;
        const Ref<Node> node = point->GetNode();
        const Vec3 place = node->Position();
        const float away = Distance(Flat(place), viewer);
        const Ref<Node> object = point->GetControlledObject();
        // A point that lost its object at 90 metres is switched off here, and comes on again only
        // below 80.
        if (!node->ActiveSelf() || !object) {
            // Switching it on again lets it spawn anew, once its time has come.
            if (away < WakeRange && sectors->IsInActiveSector(place)) {
                node->SetActive(false);
                node->SetActive(true);
            } else {
                node->SetActive(false);
            }
            continue;
        }
        if (away < SleepRange) continue;
        // The camera is asked about the object's own position, which may be up to `StillInPlace`
        // from the point.
        if (!Undisturbed(object, place) || camera->IsInCameraFrustrum(object->Position())) continue;
        PoolManager::Instance()->ReturnToPool(object);
        node->SetActive(false);
    }
}

}  // namespace game

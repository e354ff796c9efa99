/*
 * Files each managed object under the sector it stands in at the start, then switches whole
 * sectors as `SectorManager` reports them. `UpdateObjects` fills `ObjectsToManage`, and `OnStart`
 * moves that list into `objectsMap`, so the list has to be complete by then. Switching off a
 * `PseudoDynamicObject` that was knocked loose also puts it back in place, through its
 * `OnDisable`.
 */
#include "game/core/StashManager.h"

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scenes.h"
#include "game/combat/effects/EffectArea.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"
#include "game/vehicles/traffic/TrafficLight.h"
#include "game/world/pickups/ObjectRespawner.h"

using namespace engine;

namespace game {

Ref<StashManager> StashManager::Instance() { return SceneInstance<StashManager>::GetOrFind(); }

void StashManager::UpdateObjects() {
    std::erase(ObjectsToManage, nullptr);
    const std::size_t before = ObjectsToManage.size();
    const auto add = [&](const auto& components) {
        for (const auto& component : components) {
            // A node may carry several of these components, or be listed from an earlier call; it
            // is entered once.
            if (!Contains(ObjectsToManage, component->GetNode())) ObjectsToManage.push_back(component->GetNode());
        }
    };
    const auto props = RootCity->GetAllInChildren<PseudoDynamicObject>();
    add(props);
    add(Scenes::FindAll<ObjectRespawner>());
    add(Scenes::FindAll<TrafficLight>());
    add(Scenes::FindAll<EffectArea>());
    Log::Info("Added {}/{} Managing objects found. \nManaging objects: {}", ObjectsToManage.size() - before,
              props.size(), ObjectsToManage.size());
}

void StashManager::OnStart() {
    const auto grid = SectorManager::Instance();
    const std::vector<int> active = grid->GetAllActiveSectors();
    for (const Ref<Node>& object : std::exchange(ObjectsToManage, {})) {
        if (!object) continue;
        const int sector = grid->GetSector(object->Position());
        // The object stays under this sector even if it moves later.
        objectsMap[sector].push_back(object);
        // The grid raises no event for its first active set, so the starting state is set here.
        object->SetActive(Contains(active, sector));
    }
    grid->AddOnActivateListener(this, [this](const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, true); });
    grid->AddOnDeactivateListener(this,
                                  [this](const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, false); });
}

void StashManager::ToggleSectorsObjects(const std::vector<int>& sectors, bool on) {
    for (const int sector : sectors) {
        for (const Ref<Node>& object : objectsMap[sector]) {
            // An object may have been destroyed since it was filed.
            if (object) object->SetActive(on);
        }
    }
}

}  // namespace game

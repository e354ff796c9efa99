#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// Switches fixtures of the city on and off with the sectors that they start in.
class StashManager : public engine::Component {
public:
    engine::Ref<engine::Node> RootCity;
    std::vector<engine::Ref<engine::Node>> ObjectsToManage;

    static engine::Ref<StashManager> Instance();

    /// For a scene's builder: adds the street props below `RootCity`, and every respawner, traffic light and effect
    /// area.
    void UpdateObjects();
    void ToggleSectorsObjects(const std::vector<int>& sectors, bool on);

    void OnStart() override;

private:
    std::map<int, std::vector<engine::Ref<engine::Node>>> objectsMap;
};

}  // namespace game

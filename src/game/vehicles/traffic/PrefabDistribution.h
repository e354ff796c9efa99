#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Ref.h"

namespace game {

/// A weighted choice among templates.
struct PrefabDistribution {
    struct Chance {
        engine::Ref<engine::Node> Prefab;
        float Percent = 0;  ///< A weight; they need not add up to 100.
    };

    std::vector<Chance> Chances;

    /// Throws when there is nothing to choose from.
    engine::Ref<engine::Node> GetRandomPrefab() const;
    /// Scales the weights to a total of 100, in hundredths.
    PrefabDistribution& Normalize();
    std::string GetStatusForLog() const;

    /// Adds up the weights of equal templates, and normalises.
    static PrefabDistribution AverageDistribution(const std::vector<PrefabDistribution>& parts);
    /// The same, with each part counting by the inverse of its distance.
    static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<PrefabDistribution, float>>& parts);
};

}  // namespace game

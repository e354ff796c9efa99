/*
 * Draws templates at random by weight, and merges several weighted lists into one. The merge by
 * distance first scales each part's weights by its nearness, then leaves adding up equal templates
 * and normalising to the plain merge.
 */
#include "game/vehicles/traffic/PrefabDistribution.h"

#include "engine/math/Random.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace game {

namespace {

constexpr float NegligiblePercent = 0.1f;
constexpr float ShortestDistance = 0.001f;

float TotalOf(const PrefabDistribution& distribution) {
    float total = 0;
    for (const auto& chance : distribution.Chances) total += chance.Percent;
    return total;
}

}  // namespace

Ref<Node> PrefabDistribution::GetRandomPrefab() const {
    if (Chances.empty()) throw Error("The distribution has no templates");
    // With weights 30 and 10 the draw lies between 0 and 40. A draw of 35 is not below 30, so it
    // becomes 5, which is below 10 and picks the second.
    float draw = Random().Float(0, TotalOf(*this));
    for (const Chance& chance : Chances) {
        if (draw < chance.Percent) return chance.Prefab;
        draw -= chance.Percent;
    }
    // Reached when rounding carries the draw past the end, or when all weights are zero.
    return Chances.back().Prefab;
}

PrefabDistribution& PrefabDistribution::Normalize() {
    const float total = TotalOf(*this);
    // Avoids dividing by zero; an empty list or one of zero weights stays as it is.
    if (total <= 0) return *this;
    // One of three equal weights becomes 33.33, so the total may be 99.99 rather than 100.
    for (Chance& chance : Chances) chance.Percent = float(RoundToInt(chance.Percent * 100 / total * 100)) / 100;
    return *this;
}

std::string PrefabDistribution::GetStatusForLog() const {
    std::string status;
    for (const Chance& chance : Chances) status += fmt::format("{}% - {}\n", chance.Percent, chance.Prefab->Name());
    return status;
}

PrefabDistribution PrefabDistribution::AverageDistribution(const std::vector<PrefabDistribution>& parts) {
    PrefabDistribution sum;
    for (const PrefabDistribution& part : parts) {
        for (const Chance& chance : part.Chances) {
            const auto known = std::ranges::find(sum.Chances, chance.Prefab, &Chance::Prefab);
            if (known == sum.Chances.end()) {
                sum.Chances.push_back(chance);
            } else {
                known->Percent += chance.Percent;
            }
        }
    }
    return sum.Normalize();
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<PrefabDistribution, float>>& parts) {
    // The floor keeps a distance of 0 from dividing by zero.
    const auto nearness = [](float distance) { return 1 / std::max(distance, ShortestDistance); };
    float totalNearness = 0;
    for (const auto& [part, distance] : parts) totalNearness += nearness(distance);

    std::vector<PrefabDistribution> weighted;
    for (auto [part, distance] : parts) {
        for (Chance& chance : part.Normalize().Chances) {
            // Parts at 10 and 30 metres have nearness 0.1 and 0.033, so they count for 75% and
            // 25%.
            chance.Percent *= nearness(distance) / totalNearness;
            if (chance.Percent < NegligiblePercent) chance.Percent = 0;
        }
        weighted.push_back(part);
    }
    return AverageDistribution(weighted);
}

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

enum class TrafficLightColor { None = -1, Red, Yellow, Green };

/// Cycles red, yellow, green, yellow by the game's clock, so all lights keep in step however they are switched.
/// Cars stop for the boxes on the pseudo-obstacle layer that a signal shows among its objects.
class TrafficLight : public engine::Component {
public:
    struct LightObjects {
        TrafficLightColor TrafficLight = TrafficLightColor::None;
        float ActiveTime = 0;  ///< Seconds.
        std::vector<engine::Ref<engine::Node>> Objects{};
    };

    bool RedFirst = false;                      ///< Opposite for the two streets of a crossing.
    std::vector<LightObjects> LightAndObjects;  ///< Red, yellow, green.
    bool IsDebug = false;                       ///< Outlines the boxes.

    TrafficLightColor CurrentColor() const { return currentTrafficLight; }
    void SetLightObjectsStatus(TrafficLightColor color, bool on) const;

    void OnCreate() override;
    void OnEnable() override { OnStep(); }
    void OnStep() override;

private:
    TrafficLightColor ColorAt(float time) const;
    void DrawObstacles() const;

    TrafficLightColor currentTrafficLight = TrafficLightColor::None;
};

/// For authoring: places traffic lights under a root named "Traffic Lights", replacing what that holds.
class TrafficLightsGenerator : public engine::Component {
public:
    engine::Ref<engine::Node> VehicleNodesContainer;
    engine::Ref<engine::Node> TripleTrafficLights;  ///< Templates for three roads, and for more.
    engine::Ref<engine::Node> FourthTrafficLights;
    std::string WorkpieceName;
    engine::Ref<engine::Node> ConfigurateWorkpiecePrefab;  ///< A light, with a child named like the placeholders.

    /// At every crossing of the road nodes.
    void GenerateTrafficLightsPacks() const;
    /// In place of every node named `WorkpieceName`.
    void GenerateTrafficLightsOnWorkpiece() const;
    /// Drops destroyed objects from the lists of all lights.
    static void ClearTrafficLightsLinks();
};

}  // namespace game

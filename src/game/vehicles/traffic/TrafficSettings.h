#pragma once

#include "engine/scene/Component.h"
#include "game/vehicles/traffic/PrefabDistribution.h"

namespace game {

class DrivableVehicle;
class DummyDriver;

/// Says who walks the sidewalks around it.
class CivilianWeightObject : public engine::Component {
public:
    PrefabDistribution Distribution;  ///< Of NPC templates.
};

/// Says who drives which car.
class VehicleDriversWeight : public engine::Component {
public:
    struct VehicleDistribution {
        engine::Ref<DrivableVehicle> Vehicle;  ///< A template.
        PrefabDistribution Distribution;       ///< Of dummy driver templates.
    };

    engine::Ref<DummyDriver> DefaultDriver;
    std::vector<VehicleDistribution> VehicleDistributions;

    /// From template to template.
    engine::Ref<DummyDriver> GetVehicleDriver(engine::Ref<DrivableVehicle> vehicle) const;
};

/// A trigger. While the hero is in one, robot cars come without their cool-down.
class FastSpawnArea : public engine::Component {
public:
    bool DebugLog = false;

    static bool PlayerInArea();

    void OnTriggerStay(engine::Ref<engine::Collider> other) override;
};

/// On the settings' slider for the density of traffic. The lowest graphics level holds the traffic at its least while
/// it lasts, without storing that; the slider then shows that least and takes no change, and the player's own
/// setting comes back with any other level.
class TrafficSlider : public engine::Component {
public:
    engine::Ref<engine::Node> LowestLevelNote;  ///< Shown while the lowest level holds the traffic down.

    /// Shows the cap that runs on the scene's slider, if it has one.
    static void UpdteValue();
    /// Stores it as the cap of both cars and pedestrians.
    void ChangeDensity(float value);

    void OnCreate() override;
    void OnStart() override { UpdteValue(); }
    void OnEnable() override { UpdteValue(); }

private:
    void Show();
};

}  // namespace game

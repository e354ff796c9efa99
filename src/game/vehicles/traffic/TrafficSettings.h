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

/// On the settings' slider for the density of traffic.
class TrafficSlider : public engine::Component {
public:
    /// Shows the stored cap on the scene's slider, if it has one.
    static void UpdteValue();
    /// Stores it as the cap of both cars and pedestrians.
    void ChangeDensity(float value);

    void OnCreate() override;
    void OnStart() override { UpdteValue(); }
};

}  // namespace game

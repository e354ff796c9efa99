#pragma once

#include <map>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "game/core/SlowUpdateProc.h"
#include "game/vehicles/traffic/PrefabDistribution.h"
#include "game/vehicles/traffic/RoadMap.h"

namespace game {

class Autopilot;
class CivilianWeightObject;
class DrivableVehicle;
class TrafficDriver;
class VehicleDriversWeight;

/// Owns the graphs of roads and sidewalks, and keeps them populated around the player: twice a second it adds at most
/// one car and one pedestrian, beyond the sector round the viewer and heading in.
class TrafficManager : public engine::Component {
public:
    using VehicleTemplates = std::vector<engine::Ref<DrivableVehicle>>;

    std::string SerializedMapForVehicle;  ///< `RoadMap` texts.
    std::string SerializedMapForPedestrian;
    float RoadLineSize = 3;  ///< Metres across a lane.
    float SideWalkLineSize = 0.3f;
    engine::LayerMask CollisionDetectionLayes;  ///< What keeps a spot from spawning; not the ground.
    int MaxCountVehicles = 5;                   ///< The quality settings write both.
    int MaxCountPedestrians = 5;

    VehicleTemplates VehiclesPrefab;
    VehicleTemplates CopVehiclesPrefab;
    VehicleTemplates TransformerVehiclesPrefab;
    VehicleTemplates OnlyPlayerVehicles;  ///< Never in traffic, but pooled ahead.
    engine::Ref<TrafficDriver> TrafficDriverPrefab;
    engine::Ref<Autopilot> AutopilotPrefab;
    engine::Ref<Autopilot> TransformerAutopilotPrefab;
    engine::Ref<game::VehicleDriversWeight> VehicleDriversWeight;
    engine::Ref<engine::Node> CiviliansWeightPoints;  ///< Holds the `CivilianWeightObject`s.

    float CopsSpawnCooldown = 1;  ///< Seconds.
    int CopsPerStar = 1;
    float TransformerSpawnCooldown = 0;  ///< Seconds. Below 1, robot cars only come in a `FastSpawnArea`.
    int TransformersMaxCountOnHighLevel = 3;
    bool DebugShowLines = false;

    /// Throws when the scene has none.
    static engine::Ref<TrafficManager> Instance();
    /// The stars that the police standing earns (`FactionsManager::PoliceStars`).
    static int WantedStars();

    /// Loads the maps and fills the pools, once. After a malformed map nothing ever spawns.
    void AwakeDeferred();

    // The graphs. Lanes count from 1.

    const std::vector<engine::Ref<RoadPoint>>& RoadPoints() const { return roads.Map.Points(); }
    const std::vector<engine::Ref<RoadPoint>>& SidewalkPoints() const { return sidewalks.Map.Points(); }
    Lane CalcTargetPoint(engine::Ref<RoadPoint> from, engine::Ref<RoadPoint> to, int line) const;
    Lane CalcTargetSidewalkPoint(engine::Ref<RoadPoint> from, engine::Ref<RoadPoint> to, int line) const;
    /// Moves a route one link on, at random. It only turns back at a dead end.
    static void GetNextRoute(engine::Ref<RoadPoint>& from, engine::Ref<RoadPoint>& to, int& line);
    /// The same, at random among the links that lead nearer to a place, where there are any.
    static void GetNextRouteToward(engine::Ref<RoadPoint>& from, engine::Ref<RoadPoint>& to, int& line,
                                   engine::Vec3 toward);
    /// A neighbour at random.
    static engine::Ref<RoadPoint> BestDestinationPoint(engine::Ref<RoadPoint> point);
    /// Within the position's own sector; empty when that has none.
    engine::Ref<RoadPoint> FindClosestPedestrianPoint(engine::Vec3 position) const;
    /// The ends of the sidewalk link that passes nearest to the position, among those of its sector's points; both
    /// empty when the sector has none.
    std::pair<engine::Ref<RoadPoint>, engine::Ref<RoadPoint>> FindClosestSidewalk(engine::Vec3 position) const;
    /// For authoring: converts the older links of the road nodes below it.
    void ProblemFixer();

    // The population

    int VehicleCount() const { return currentVehicleCount; }
    int PedestrianCount() const { return currentPedestrianCount; }
    int CopVehicleCount() const { return currentCopsVehicleCount; }
    int TransformerCount() const { return currentTransformersCount; }
    void TakePedestrianSlot() { ++currentPedestrianCount; }
    void FreePedestrianSlot() { --currentPedestrianCount; }
    void TakeCopVehicleSlot() { ++currentCopsVehicleCount; }
    void FreeCopVehicleSlot() { --currentCopsVehicleCount; }
    void TakeTransformerVehicleSlot() { ++currentTransformersCount; }
    void FreeTransformerVehicleSlot() { --currentTransformersCount; }
    /// Takes a slot, which the NPC frees when it returns to its pool.
    void CountAsPedestrian(engine::Ref<engine::Node> npc);
    void TrafficVehicleOutOfRange(engine::Ref<DrivableVehicle> vehicle);
    /// Sets both caps.
    void ChangeTrafficDensity(float density) { MaxCountVehicles = MaxCountPedestrians = int(density); }
    /// How many robot cars the player's level allows.
    int TransformersMaxCount() const;
    /// Sets the allowance of the highest levels, rounded down to a multiple of 3.
    void SetTransformersMaxCount(int count) { TransformersMaxCountOnHighLevel = count - count % 3; }
    void ResetTransformersSpawnTime();

    /// Before the quality settings hand over their caps.
    int CallOrder() const override { return -200; }
    void OnCreate() override;
    void OnStart() override { AwakeDeferred(); }
    void OnStep() override;
    void OnFrame() override;

private:
    struct Network {
        RoadMap Map;
        std::map<int, std::vector<engine::Ref<RoadPoint>>> BySector;

        void Load(const std::string& text, std::string_view name);
    };

    enum class Role { Civil, Police, Robot };
    /// What came of offering a point: nothing there, one placed, or a draw that nothing can come of, which ends the
    /// tick.
    enum class Spawn { Refused, Placed, Abandoned };
    using Spawner = Spawn (TrafficManager::*)(engine::Ref<RoadPoint>);

    void InitDistribution(const std::vector<engine::Ref<CivilianWeightObject>>& weights);
    void PreInitPrefabs(const std::vector<engine::Ref<CivilianWeightObject>>& weights) const;
    void SlowUpdate();
    /// Sends back the civil car farthest from the viewer, beyond the spawn radius and out of sight.
    void MakeRoomForChaser();
    /// Offers the points around the viewer to the spawner until it takes one: only those more than `beyond` metres
    /// beyond the spawn radius, and first those within a band of that share of the radius beyond them.
    void SpawnTraffic(const Network& network, Spawner spawner, float beyond, float band);
    /// A neighbour at random among those nearer the viewer, so that what comes at the edge of the live city heads in
    /// where it is seen; any neighbour when none is nearer.
    static engine::Ref<RoadPoint> HeadingIn(engine::Ref<RoadPoint> point);
    Spawn SpawnVehicleAtPoint(engine::Ref<RoadPoint> point);
    Spawn SpawnPedestrtianAtPoint(engine::Ref<RoadPoint> point);
    Role NextRole() const;
    bool CheckCopsSpawn() const;
    int MaxCopsVehicle() const;
    engine::Ref<DrivableVehicle> PlaceVehicle(engine::Ref<DrivableVehicle> prefab, const Lane& lane);
    void SeatDummyDriver(engine::Ref<DrivableVehicle> car, engine::Ref<DrivableVehicle> prefab) const;
    void StartPoliceCar(engine::Ref<DrivableVehicle> car);
    void StartRobotCar(engine::Ref<DrivableVehicle> car);

    engine::Transient<Network> roads;
    engine::Transient<Network> sidewalks;
    std::map<int, PrefabDistribution> sectorToPedestrianDestribution;
    std::vector<int> currentActiveSectors;
    SlowUpdateProc slowUpdateProc;
    int currentVehicleCount = 0;
    int currentCopsVehicleCount = 0;
    int currentTransformersCount = 0;
    int currentPedestrianCount = 0;
    float lastCopsSpawnTime = 0;
    float lastTransformerSpawnTime = 0;
    bool loadBegun = false;
    bool awaked = false;
};

}  // namespace game

/*
 * Fills the scene with traffic, crowds, parked vehicles, the robots' turf and the garage, then has
 * the metro added. AddTraffic runs these steps in turn. The traffic manager receives templates
 * rather than live objects: vehicles, drivers, chasing pilots and weighted lists of people, while
 * its crowds are nodes placed in the city. Parked vehicles and the garage rest on respawners that
 * stand at sites of the city layout. The two model lists at the top decide both which vehicles
 * drive around and who sits in them.
 */
#include "content/vehicles/Traffic.h"

#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/city/StreetLife.h"
#include "content/people/People.h"
#include "content/scenes/PlayScene.h"
#include "content/vehicles/Aircraft.h"
#include "content/vehicles/Chassis.h"
#include "content/vehicles/Metro.h"
#include "content/vehicles/Vehicles.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/vehicles/ControlableObjectRespawner.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/GarageManager.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/vehicles/traffic/TrafficSettings.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using enum VehicleList;

// A model listed twice goes into the traffic's list twice. If one entry were drawn evenly from
// these 20, a taxi would come up 2 times in 20 and a limousine once.
constexpr VehicleList Everyday[] = {Taxi,    Taxi,     Hatchback, Hatchback, Sedan,     Sedan,     Wagon,
                                    Coupe,   Roadster, Muscle,    Limousine, Vintage,   Offroader, Pickup,
                                    Minivan, Van,      Ambulance, Truck,     Motorbike, Chopper};
// These go into a list of their own, and their drivers are drawn from the police instead of the
// civilians.
constexpr VehicleList Patrols[] = {Police, Interceptor};

// Chasers keep to the streets and head for the nearest of them to the hero.
constexpr float ChaseDestinationReach = 45;  // Metres.
constexpr float ChaseCornerRadius = 4;

// Drivers

Ref<Node> AddSensorBox(Ref<Node> node, int layer, Vec3 size) {
    node->SetLayer(layer);
    // A trigger reports what enters it without pushing it away, so the box never blocks a vehicle.
    node->Add<BoxCollider>(size)->SetTrigger(true);
    return node;
}

Ref<TrafficDriver> LaneDriverTemplate() {
    // The sensor box and the driver share the root, so the box moves along with the driver.
    const auto build = [](Ref<Node> root) {
        AddSensorBox(root, layers::DriverSensor, {1.8f, 1.2f, 4});
        root->Add<TrafficDriver>()->EngineAudioSource = AddLoop(root, "Engine", 0.25f);
    };
    return Template("TrafficDriver", build)->Get<TrafficDriver>();
}

// Pilot has to be Autopilot or derive from it, since the finished template is handed out by way of
// Get<Autopilot>.
template <class Pilot>
Ref<Autopilot> ChaserTemplate(const std::string& name) {
    const auto build = [](Ref<Node> root) {
        const auto pilot = root->Add<Pilot>();
        pilot->EngineAudioSource = AddLoop(root, "Engine", 0.35f);
        // The agent gets a child node of its own, apart from the pilot's root.
        pilot->NavMeshAgent = root->AddChild("Navigator")->Add<NavAgent>();
        pilot->NavMeshAgent->AgentType = CarAgentType;
        pilot->NavMeshAgent->DestinationReach = ChaseDestinationReach;
        pilot->NavMeshAgent->CornerRadius = ChaseCornerRadius;
        pilot->DropPassengersBlockingLayer = {layers::BigDynamic, layers::SimpleStaticObject,
                                              layers::ComplexStaticObject};
        pilot->Triggers = root->AddChild("Triggers");
        // The five boxes are alike, unit cubes at the origin of Triggers. Only SensorType tells
        // them apart, so a pilot can know which side was touched.
        for (const Sensor sensor :
             {Sensor::Front, Sensor::Right, Sensor::Left, Sensor::RightBlocking, Sensor::LeftBlocking})
            AddSensorBox(pilot->Triggers->AddChild("Sensor"), layers::ObstacleSensor, Vec3(1))
                ->template Add<CollisionTrigger>()
                ->SensorType = sensor;
    };
    return Template(name, build)->template Get<Autopilot>();
}

// Gives every member of a faction the same weight. The faction's total therefore grows with its
// size: five people at 0.4 weigh 2 together. A faction without people yields an empty list.
PrefabDistribution Evenly(Faction faction, Ref<Node> (*templateOf)(const Person&), float weight = 1) {
    PrefabDistribution choice;
    for (const Person& person : PeopleOf(faction)) choice.Chances.push_back({templateOf(person), weight});
    return choice;
}

Ref<VehicleDriversWeight> AddDrivers(Ref<Node> node) {
    const auto drivers = node->Add<VehicleDriversWeight>();
    // front() needs at least one civilian; on an empty faction it would be undefined.
    drivers->DefaultDriver = DummyDriverTemplate(PeopleOf(Faction::Civilian).front())->Get<DummyDriver>();
    // The entries are keyed by VehicleTemplate(model), the same call that fills the manager's
    // vehicle lists. A model listed twice gets two equal entries here, too.
    for (const VehicleList model : Everyday)
        drivers->VehicleDistributions.push_back(
            {VehicleTemplate(model), Evenly(Faction::Civilian, DummyDriverTemplate)});
    for (const VehicleList model : Patrols)
        drivers->VehicleDistributions.push_back({VehicleTemplate(model), Evenly(Faction::Police, DummyDriverTemplate)});
    return drivers;
}

/// Townsfolk and the odd officer everywhere, and each gang around its turf.
Ref<Node> AddCrowds(Ref<Node> parent) {
    const Ref<Node> crowds = parent->AddChild("Crowds");
    // Starts with all civilians at weight 1 and appends the others. With ten civilians and five
    // officers at 0.4, the officers would weigh 2 of 12, or one in six.
    const auto mix = [&](Vec3 place, Faction others, float weight) {
        PrefabDistribution& people = crowds->AddChild("Crowd", place)->Add<CivilianWeightObject>()->Distribution;
        people = Evenly(Faction::Civilian, NpcTemplate);
        // The loop runs over a member of the temporary that Evenly returns, which keeps the whole
        // temporary alive until the loop ends.
        for (const auto& chance : Evenly(others, NpcTemplate, weight).Chances) people.Chances.push_back(chance);
    };
    mix(city::HeroStart().Position, Faction::Police, 0.4f);
    mix(city::PoliceStation().Position, Faction::Police, 1);
    const std::vector<city::Site> turfs = city::GangTurfs();
    // Turfs and gangs are paired by their order, so Gangs needs at least as many entries as there
    // are turfs.
    for (std::size_t index = 0; index < turfs.size(); ++index) mix(turfs[index].Position, Gangs[index], 1);
    return crowds;
}

void AddTrafficManager(const PlayScene& scene) {
    const auto traffic = scene.AddManager<TrafficManager>("TrafficManager");
    traffic->SerializedMapForVehicle = city::RoadMapText();
    traffic->SerializedMapForPedestrian = city::SidewalkMapText();
    traffic->CollisionDetectionLayes = {layers::BigDynamic, layers::Character};
    for (const VehicleList model : Everyday) traffic->VehiclesPrefab.push_back(VehicleTemplate(model));
    for (const VehicleList model : Patrols) traffic->CopVehiclesPrefab.push_back(VehicleTemplate(model));
    // Each robot gets a car built around its own NPC template, so the car and the figure it stands
    // up as belong together.
    for (const Person& robot : PeopleOf(Faction::Transformer))
        traffic->TransformerVehiclesPrefab.push_back(RobotCarTemplate(NpcTemplate(robot)));
    traffic->TrafficDriverPrefab = LaneDriverTemplate();
    traffic->AutopilotPrefab = ChaserTemplate<Autopilot>("Autopilot");
    traffic->TransformerAutopilotPrefab = ChaserTemplate<TransformerAutopilot>("RobotAutopilot");
    traffic->VehicleDriversWeight = AddDrivers(traffic->GetNode());
    traffic->CiviliansWeightPoints = AddCrowds(traffic->GetNode());
}

// Standing vehicles

Ref<Node> AddSpot(Ref<Node> parent, std::string name, city::Site site) {
    const Ref<Node> spot = parent->AddChild(std::move(name));
    // Five centimetres above the site, so that nothing starts sunk into the ground.
    spot->SetPose(site.At({0, 0.05f, 0}), site.Rotation());
    return spot;
}

void AddParkedVehicles(Ref<Node> parent) {
    using enum city::Compass;
    // Each row names a model and where it stands. A bare site carries its own heading; a braced
    // one gives a position and a yaw in degrees. Army bay 2 is left out, because the plane below
    // takes it.
    const std::pair<VehicleList, city::Site> parked[] = {
        {Coupe, city::Parked(4, 4, East, 0.3f)},
        {Police, city::PoliceStation()},
        {Supercar, {city::Beach().At({8, 0, 0}), 90}},
        {Truck, {city::DockYard().At({8, 0, 0}), 0}},
        // Side by side before the weapon stand, pointing across the plaza to the street on the start's right.
        {Bicycle, {city::HeroStart().At({-6, 0, 2.5f}), city::HeroStart().Yaw + 90}},
        {Motorbike, {city::HeroStart().At({-6, 0, 0}), city::HeroStart().Yaw + 90}},
        {Chopper, city::Parked(2, 3, South)},
        {Sportbike, {city::Garage().At({-6, 0, 0}), city::Garage().Yaw}},
        {ArmyTruck, city::ArmyBay(0)},
        {Tank, city::ArmyBay(1)},
        {Mech, city::ArmyBay(3)},
        {BigfootMech, city::ArmyBay(4)},
        {SpiderMech, city::ArmyBay(5)},
        {Helicopter, city::Helipad()},
    };
    // Nothing is placed directly: each spot holds a respawner with the vehicle's template.
    for (const auto& [model, site] : parked) {
        const auto respawner = AddSpot(parent, "Parked" + EnumName(model), site)->Add<ControlableObjectRespawner>();
        respawner->ObjectPrefab = VehicleTemplate(model)->GetNode();
        respawner->ObjectType = RespawnedObjectType::None;
    }
    // Between the tank and the mechs, set back from the guard who stands in front of that bay.
    const city::Site bay = city::ArmyBay(2);
    AddParkedPlane(parent, bay.At({0, 0, -4}), bay.Rotation());
}

/// Robot cars prowl around the docks.
void AddRobotTurf(Ref<Node> parent) {
    // The box is centred on the dock yard and reaches 55 m to each side.
    AddSensorBox(AddSpot(parent, "RobotTurf", city::DockYard()), layers::AmbiantSound, {110, 30, 110})
        ->Add<FastSpawnArea>();
}

void AddGarage(const PlayScene& scene) {
    const auto garage = scene.AddManager<GarageManager>("GarageManager");
    // Unlike the parked ones, this respawner is given no model here. The manager and the sensor
    // share it, so both act on the same spot.
    garage->MainRespawner = AddSpot(scene.World, "GarageSpot", city::Garage())->Add<ControlableObjectRespawner>();
    garage->MainRespawner->ObjectType = RespawnedObjectType::None;
    garage->GarageSensor =
        AddSensorBox(AddSpot(scene.World, "GarageSensor", city::Garage()), layers::DriverSensor, {4, 4, 7})
            ->Add<GarageSensor>();
    garage->GarageSensor->GarageRespawner = garage->MainRespawner;
}

}  // namespace

void AddTraffic(PlayScene& scene) {
    AddTrafficManager(scene);
    AddParkedVehicles(scene.World->AddChild("Parked Vehicles"));
    // Street life belongs to the city variant alone; the other steps run for every variant.
    if (scene.Kind == PlayScene::Variant::City) AddStreetLife(scene);
    AddRobotTurf(scene.World);
    AddGarage(scene);
    AddMetro(scene);
}

}  // namespace content

/*
 * Turns free population slots into cars and walkers on the road and sidewalk graphs. SlowUpdate
 * compares the counters with their caps and hands a spawner to SpawnTraffic, which walks the
 * active sectors' points and offers them until the spawner reports something other than Refused.
 * The spawner picks a target link and a free lane, draws a template, takes an instance from the
 * pool and gives it a driver or a route. Counters go up when something is placed and come down in
 * callbacks that run before the pool takes the object back, so returning an object to the pool is
 * what frees its slot.
 */
#include <algorithm>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/controllers/PedestrianHumanoidController.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/traffic/Autopilot.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/vehicles/traffic/TrafficSettings.h"

using namespace engine;

namespace game {

namespace {

constexpr float PedestrianClearance = 2;  // Metres.
/// How far beyond the spawn radius a point must lie, and the band beyond that whose points are offered first, so that
/// what comes arrives soon where it is seen rather than far off in the live city.
struct Reach {
    float Beyond;  ///< Metres, so that a lane that starts beside the point starts beyond the radius too.
    float Band;    ///< Of the spawn radius.
};
/// A car's lane may start across a wide road or short of a crossing.
constexpr Reach CarReach{10, 0.4f};
/// A pavement's lanes start within a metre of their points, and one who walks takes a minute to cover what a car
/// covers in a few seconds: he comes in just beyond the radius, or he is hardly ever seen.
constexpr Reach WalkerReach{2, 0.2f};
constexpr float ShortestRobotCooldown = 1;  // Seconds.
constexpr int LowLevel = 8;
constexpr int MiddleLevel = 16;

/// Visits each index once, from a random one on, until the visitor is satisfied.
bool AnyFromRandomStart(std::size_t count, auto visit) {
    // With a count of 4 and a start of 2 the visits run 2, 3, 0, 1. A count of 0 visits nothing
    // and yields false.
    const std::size_t first = Random().Int(0, int(count));
    for (std::size_t i = 0; i < count; ++i) {
        if (visit((first + i) % count)) return true;
    }
    return false;
}

/// A lane of the point whose start has nothing within the radius.
std::optional<int> FindFreeLine(const RoadPoint& point, float radius, LayerMask obstacles, auto laneOf) {
    int line = 0;
    const bool found = AnyFromRandomStart(point.LineCount, [&](std::size_t index) {
        line = int(index) + 1;
        return Physics::OverlapSphere(laneOf(line).Start, radius, obstacles).empty();
    });
    return found ? std::optional(line) : std::nullopt;
}

/// Has a pooled object go back together with the car, unless it has left the car by then.
void ReturnWithCar(Ref<Node> passenger, Ref<Node> car) {
    // The parent must be set before the car goes back, because the callback compares it to tell
    // whether the passenger is still aboard. One that has been moved to another parent stays in
    // the scene.
    passenger->SetParent(car);
    PoolManager::Instance()->AddBeforeReturnEvent(car, [passenger](Ref<Node> returned) {
        if (passenger && passenger->Parent() == returned) PoolManager::Instance()->ReturnToPool(passenger);
    });
}

template <class Driver>
Ref<Driver> TakeDriver(Ref<Driver> prefab, const DrivableVehicle& car) {
    const Ref<Node> seat = car.VehiclePoints.TrafficDriverPosition;
    const Ref<Driver> driver = PoolManager::Instance()->GetFromPool(prefab, seat->Position(), seat->Rotation());
    ReturnWithCar(driver->GetNode(), car.GetNode());
    return driver;
}

}  // namespace

void TrafficManager::SlowUpdate() {
    // Slots can also be freed from outside through the public methods. A count of -2 under a cap
    // of 5 would let 7 walkers in, so it is brought back to zero first.
    currentPedestrianCount = std::max(currentPedestrianCount, 0);
    // The police and the robot cars do not wait for a car to leave the live city of itself: round a viewer in its
    // middle that could take minutes, and the civil cars keep about him.
    if (currentVehicleCount >= MaxCountVehicles && NextRole() != Role::Civil) MakeRoomForChaser();
    // Reads the count anew, since a car sent back just above has lowered it through its return
    // callback. If no car could be sent back, the count is still at the cap and the chaser waits
    // for a later tick.
    if (currentVehicleCount < MaxCountVehicles)
        SpawnTraffic(roads, &TrafficManager::SpawnVehicleAtPoint, CarReach.Beyond, CarReach.Band);
    if (currentPedestrianCount < MaxCountPedestrians)
        SpawnTraffic(sidewalks, &TrafficManager::SpawnPedestrtianAtPoint, WalkerReach.Beyond, WalkerReach.Band);
}

void TrafficManager::MakeRoomForChaser() {
    const auto sectors = SectorManager::Instance();
    const auto camera = CameraManager::Instance();
    const Vec3 viewer = Flat(sectors->DynamicWorldCenter());
    Ref<DrivableVehicle> farthest;
    // Starting from the radius makes the comparison below reject the cars inside it. With a radius
    // of 100 and hidden cars at 90, 120 and 150, the one at 150 goes.
    float farthestAway = sectors->DynamicSectorSize();
    // PlaceVehicle and the pedestrian spawner both parent what they place to this node, so walkers
    // turn up here too and drop out for having no DrivableVehicle. Police and robot cars drop out
    // for carrying an Autopilot rather than a TrafficDriver.
    for (const Ref<Node>& child : GetNode()->Children()) {
        const auto car = child->Get<DrivableVehicle>();
        const auto driver = car ? child->GetInChildren<TrafficDriver>() : nullptr;
        if (!driver || !driver->IsControlled() || !child->ActiveInScene()) continue;
        const float away = Distance(Flat(child->Position()), viewer);
        // A car in view does not raise the bar, so a nearer one that is hidden can still be
        // chosen.
        if (away > farthestAway && !camera->IsInCameraFrustrum(child->Position())) {
            farthestAway = away;
            farthest = car;
        }
    }
    if (farthest) TrafficVehicleOutOfRange(farthest);
}

void TrafficManager::SpawnTraffic(const Network& network, Spawner spawner, float beyond, float band) {
    const auto sectors = SectorManager::Instance();
    currentActiveSectors.clear();
    sectors->GetAllActiveSectorsNonAlloc(currentActiveSectors);
    const Vec3 viewer = sectors->DynamicWorldCenter();
    const float nearest = sectors->DynamicSectorSize() + beyond;
    // For a sector size of 100 and the cars' reach of 10 and 0.4, the first pass takes points more
    // than 110 and up to 150 away, and the second takes those beyond 150.
    const float arrivals = nearest + sectors->DynamicSectorSize() * band;

    bool soonSeen = true;  // The points just beyond the radius first, then the rest.
    const auto tryPoint = [&](Ref<RoadPoint> point) {
        const float away = Distance(point->Point, viewer);
        // A point without links has no neighbour to head for, so it is dropped before the spawner
        // asks for one. Abandoned counts as success here, which stops both passes instead of
        // repeating a hopeless draw at every point.
        return !point->RoadLinks.empty() && away > nearest && (away <= arrivals) == soonSeen &&
               (this->*spawner)(point) != Spawn::Refused;
    };
    const auto trySector = [&](std::size_t index) {
        const auto sector = network.BySector.find(currentActiveSectors[index]);
        if (sector == network.BySector.end() || sector->first < 0) return false;
        return AnyFromRandomStart(sector->second.size(), [&](std::size_t i) { return tryPoint(sector->second[i]); });
    };
    Guarded("Spawning traffic", [&] {
        if (AnyFromRandomStart(currentActiveSectors.size(), trySector)) return;
        // The point test holds this flag by reference, so flipping it is enough to make the same
        // search cover the points the first pass skipped.
        soonSeen = false;
        AnyFromRandomStart(currentActiveSectors.size(), trySector);
    });
}

Ref<RoadPoint> TrafficManager::HeadingIn(Ref<RoadPoint> point) {
    const Vec3 viewer = Flat(SectorManager::Instance()->DynamicWorldCenter());
    const float away = Distance(Flat(point->Point), viewer);
    const auto nearer = [&](const RoadLink& link) { return Distance(Flat(link.Link->Point), viewer) < away; };
    const auto count = std::ranges::count_if(point->RoadLinks, nearer);
    if (count == 0) return BestDestinationPoint(point);
    // The pick counts down only at links that lead nearer. For a point 100 away with links at 90,
    // 120 and 80, the count is 2, and a pick of 1 passes over the first two and returns the third.
    for (auto pick = Random().Int(0, int(count)); const RoadLink& link : point->RoadLinks) {
        if (nearer(link) && pick-- == 0) return link.Link;
    }
    return BestDestinationPoint(point);
}

int TrafficManager::TransformersMaxCount() const {
    const int level = PlayerInfoManager::Level();
    const int thirds = level <= LowLevel ? 1 : level <= MiddleLevel ? 2 : 3;
    // Multiplying before the integer division keeps the thirds exact for multiples of 3. With 6 at
    // the top, levels up to 8 allow 2, levels 9 to 16 allow 4, and higher ones 6.
    return TransformersMaxCountOnHighLevel * thirds / 3;
}

void TrafficManager::ResetTransformersSpawnTime() { lastTransformerSpawnTime = Time::Now(); }

int TrafficManager::WantedStars() { return FactionsManager::Instance()->PoliceStars(); }

int TrafficManager::MaxCopsVehicle() const { return CopsPerStar * WantedStars(); }

// The cool-down is stamped only when the force reaches its full size, so until then the cars
// follow one another tick by tick. At 1 car per star and 3 stars, the third car starts the wait.
bool TrafficManager::CheckCopsSpawn() const {
    return Time::Now() - lastCopsSpawnTime >= CopsSpawnCooldown && currentCopsVehicleCount < MaxCopsVehicle();
}

// Robots go before the police when both are due. A FastSpawnArea lifts the cool-down but not the
// limit on their number. Nothing is reserved here, so SlowUpdate can ask ahead of the spawner
// without side effects.
TrafficManager::Role TrafficManager::NextRole() const {
    const bool cooledDown = TransformerSpawnCooldown >= ShortestRobotCooldown &&
                            Time::Now() - lastTransformerSpawnTime > TransformerSpawnCooldown;
    if ((FastSpawnArea::PlayerInArea() || cooledDown) && currentTransformersCount < TransformersMaxCount())
        return Role::Robot;
    return CheckCopsSpawn() ? Role::Police : Role::Civil;
}

TrafficManager::Spawn TrafficManager::SpawnVehicleAtPoint(Ref<RoadPoint> point) {
    const Role role = NextRole();
    const VehicleTemplates& choices = role == Role::Robot    ? TransformerVehiclesPrefab
                                      : role == Role::Police ? CopVehiclesPrefab
                                                             : VehiclesPrefab;
    if (choices.empty()) return Spawn::Abandoned;
    const Ref<DrivableVehicle> prefab = Random().Pick(choices);
    // The target is fixed once for this point, because the lane test, the car's placement and the
    // driver's route must all refer to the same link.
    const Ref<RoadPoint> target = HeadingIn(point);
    const auto laneOf = [&](int line) { return CalcTargetPoint(point, target, line); };
    // The template is drawn before the lane is sought because its length sets the clearance, so a
    // long vehicle may be refused where a short one fits. The next point draws a template again.
    const auto line = FindFreeLine(*point, prefab->VehicleSpecificPrefab->MaxLength, CollisionDetectionLayes, laneOf);
    if (!line) return Spawn::Refused;

    const Ref<DrivableVehicle> car = PlaceVehicle(prefab, laneOf(*line));
    if (role != Role::Robot) SeatDummyDriver(car, prefab);
    if (role == Role::Robot) {
        StartRobotCar(car);
    } else if (role == Role::Police) {
        StartPoliceCar(car);
    } else {
        TakeDriver(TrafficDriverPrefab, *car)->Init(car, point, target, *line);
    }
    return Spawn::Placed;
}

Ref<DrivableVehicle> TrafficManager::PlaceVehicle(Ref<DrivableVehicle> prefab, const Lane& lane) {
    const auto pools = PoolManager::Instance();
    const Ref<DrivableVehicle> car = pools->GetFromPool(prefab, lane.Start, LookRotation(lane.End - lane.Start));
    car->GetNode()->SetParent(GetNode());
    // Counts civil, police and robot cars alike, so all three share the one cap. The police and
    // robot counters are kept in addition to it.
    ++currentVehicleCount;
    pools->AddBeforeReturnEvent(car->GetNode(), [self = Ref(this), car](Ref<Node>) {
        if (self) --self->currentVehicleCount;
        // Pooled cars are used again, so the faction given for this trip is cleared unless someone
        // is still registered as the driver.
        if (!car->CurrentDriver) car->GetVehicleStatus()->Faction = Faction::NoneFaction;
    });
    return car;
}

void TrafficManager::SeatDummyDriver(Ref<DrivableVehicle> car, Ref<DrivableVehicle> prefab) const {
    const Ref<Node> body = car->GetNode();
    const auto dummy = PoolManager::Instance()->GetFromPool(VehicleDriversWeight->GetVehicleDriver(prefab),
                                                            body->Position(), body->Rotation());
    ReturnWithCar(dummy->GetNode(), body);
    dummy->InitDriver(car);
    // Has the car count as belonging to its driver's side. A dummy without a status leaves the
    // car's faction as it was.
    if (dummy->DriverStatus) car->GetVehicleStatus()->Faction = dummy->DriverStatus->Faction;
}

void TrafficManager::StartPoliceCar(Ref<DrivableVehicle> car) {
    const Ref<Autopilot> pilot = TakeDriver(AutopilotPrefab, *car);
    TakeCopVehicleSlot();
    pilot->InitChase(car);
    // Once the officer is out, the slot is his. Being the newer callback, this runs before the pilot resets itself.
    PoolManager::Instance()->AddBeforeReturnEvent(pilot->GetNode(), [self = Ref(this), pilot](Ref<Node>) {
        // When the officer has left the car, the pilot's return leaves the police count alone, so
        // he still counts toward the limit.
        if (self && !pilot->DriverExit) self->FreeCopVehicleSlot();
    });
    if (currentCopsVehicleCount >= MaxCopsVehicle()) lastCopsSpawnTime = Time::Now();
}

void TrafficManager::StartRobotCar(Ref<DrivableVehicle> car) {
    const Ref<Autopilot> pilot = TakeDriver(TransformerAutopilotPrefab, *car);
    TakeTransformerVehicleSlot();
    PoolManager::Instance()->AddBeforeReturnEvent(pilot->GetNode(), [self = Ref(this)](Ref<Node>) {
        if (self) self->FreeTransformerVehicleSlot();
    });
    const auto status = car->GetVehicleStatus();
    // The car takes the maximum health of its robot and starts full, whatever its pooled status
    // held before.
    const float health = TransformerAutopilot::RobotOf(*car)->Get<HitEntity>()->Health.Max;
    status->Health.Setup(health, health);
    status->Faction = Faction::Transformer;
    pilot->InitChase(car);
    if (currentTransformersCount >= TransformersMaxCount()) ResetTransformersSpawnTime();
}

// The callbacks added at spawning lower the counters and send the driver and dummy back, so
// callers must not adjust the counts themselves.
void TrafficManager::TrafficVehicleOutOfRange(Ref<DrivableVehicle> vehicle) {
    PoolManager::Instance()->ReturnToPool(vehicle->GetNode());
}

// Call it once per trip from the pool: a second call would take two slots for one NPC.
void TrafficManager::CountAsPedestrian(Ref<Node> npc) {
    TakePedestrianSlot();
    PoolManager::Instance()->AddBeforeReturnEvent(npc, [self = Ref(this)](Ref<Node>) {
        if (self) self->FreePedestrianSlot();
    });
}

TrafficManager::Spawn TrafficManager::SpawnPedestrtianAtPoint(Ref<RoadPoint> point) {
    const Ref<RoadPoint> target = HeadingIn(point);
    const auto laneOf = [&](int line) { return CalcTargetSidewalkPoint(point, target, line); };
    const auto line = FindFreeLine(*point, PedestrianClearance, CollisionDetectionLayes, laneOf);
    if (!line) return Spawn::Refused;
    const int sector = SectorManager::Instance()->GetSector(point->Point);
    // The lookup throws for a sector without an entry, so each sector that holds sidewalk points
    // needs a distribution.
    const Ref<Node> drawn = sectorToPedestrianDestribution.at(sector).GetRandomPrefab();
    const auto prefab = drawn ? drawn->Get<BaseNPC>() : nullptr;
    if (!prefab) return Spawn::Abandoned;

    const Lane lane = laneOf(*line);
    const Ref<BaseNPC> npc =
        PoolManager::Instance()->GetFromPool(prefab, lane.Start, LookRotation(Flat(lane.End - lane.Start)));
    CountAsPedestrian(npc->GetNode());
    // A pooled NPC may carry over what its sensor noted on an earlier trip.
    if (npc->WaterSensor) npc->WaterSensor->Reset();
    npc->GetNode()->SetParent(GetNode());

    // NPCs hostile to the player are set on him at once and get no sidewalk route; the others walk
    // the lane that was found free.
    if (FactionsManager::Instance()->GetPlayerRelations(npc->StatusNpc->Faction) == Relations::Hostile) {
        if (const auto fighter = npc->Provoke()) fighter->AddTarget(PlayerManager::Instance()->Player);
    } else {
        npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        const auto walker = npc->ChangeController(npc->QuietControllerType).As<PedestrianHumanoidController>();
        walker->InitPedestrianPath(point, target, *line);
    }
    return Spawn::Placed;
}

}  // namespace game

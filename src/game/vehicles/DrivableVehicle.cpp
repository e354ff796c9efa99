/*
 * Runs a vehicle while it stands, moves in traffic or carries the hero. Each step drives slow
 * checks for despawning, for deep water and for a hero close enough to be offered the vehicle.
 * `Drive` borrows a controller. `GetOut` moves it to `oldController` until its exit is over, and
 * `FinishGetOut` cuts that short before the next drive or a return to the pool. Contacts first
 * make their sounds and then deal damage by the speed along the normal.
 */
#include "game/vehicles/DrivableVehicle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SprungWheel.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/Faction.h"
#include "game/player/DamageType.h"
#include "game/player/Player.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/cars/CarSpecific.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/world/GameEventManager.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float DespawnCheckPeriod = 10;
constexpr float WaterCheckPeriod = 0.5f;
constexpr float OfferPeriod = 0.1f;
constexpr float HeroMiddle = 1;  // Metres above his feet.
constexpr float BrakeTorqueOnStart = 10;
constexpr float BoxInertiaFactor = 0.083f;
constexpr float HeadroomShare = 0.8f;  // Of the hero's height.

// Metres per second along a contact's normal.
constexpr float SpeedForLightHit = 2;
constexpr float SpeedForHit = 7;
constexpr float SpeedForStrongHit = 30;
constexpr float LightObjectMass = 5;

bool IsStructure(int layer) { return layer == layers::SimpleStaticObject || layer == layers::ComplexStaticObject; }

/// Nothing of the mask passes through the hero where he sits or stands.
bool HeroHasHeadroom(LayerMask mask) {
    const auto hero = CurrentHero();
    const auto capsule = hero ? hero->collider.As<CapsuleCollider>() : nullptr;
    // With no hero, or one without a capsule, there is nothing to measure, and that counts as
    // room.
    if (!capsule) return true;
    const Ref<Node> body = capsule->GetNode();
    const Vec3 top = body->Position() + capsule->Center() + body->Up() * capsule->Height() / 2.0f;
    // The ray runs down from the crown. For a capsule 1.8 m high it covers 1.44 m, so what lies in
    // the lowest 0.36 m, such as the floor, does not count.
    return !Physics::Raycast({top, -body->Up()}, capsule->Height() * HeadroomShare, {mask, false});
}

}  // namespace

// Life

void DrivableVehicle::OnCreate() {
    isTransformer = GetNode()->Get<CarTransformer>() != nullptr;
    // The field hides the type of the same name inside the class, hence the qualified
    // `game::WaterSensor`.
    if (!WaterSensor) WaterSensor = GetNode()->GetInChildren<game::WaterSensor>();
    verySlowUpdateProc = SlowUpdateProc([this] { VerySlowUpdate(); }, DespawnCheckPeriod);
    waterUpdateProc = SlowUpdateProc([this] { CheckWaterDepth(); }, WaterCheckPeriod);
    offerUpdateProc = SlowUpdateProc([this] { OfferToHero(); }, OfferPeriod);
}

void DrivableVehicle::OnEnable() {
    StopVehicle();
    DeepInWater = false;
}

void DrivableVehicle::OnStart() {
    // One that stands in the scene comes from no pool.
    if (!everInited) Init();
}

void DrivableVehicle::Init() {
    // Keeps `OnStart` from setting up again a vehicle on which `Init` was already called.
    everInited = true;
    if (!VehicleControllerPrefab)
        throw Error(fmt::format("{} DrivableVehicle is missing VehicleControllerPrefab", GetNode()->Name()));
    GetVehicleStatus()->Initialization(true);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass);
    ChangeBodyColor(BodyRenderers);
    if (WaterSensor) WaterSensor->Init();
}

void DrivableVehicle::DeInit() {
    // A controller that is still closing the door goes back first, while the vehicle is intact.
    FinishGetOut();
    AnimateGetInOut = true;
    // The field is already empty when the callback runs, so the callback holds the controller
    // itself. `FinishDeInit` then ends the exit at once instead of letting the door close in its
    // own time.
    if (const auto driving = std::exchange(controller, nullptr)) {
        driving->DeInit([self = Ref(this), driving] { self->ReturnController(driving); });
        driving->FinishDeInit();
    }
    RemoveObstacle();
    GetVehicleStatus()->DeInit();
    if (WaterSensor) WaterSensor->Reset();
}

void DrivableVehicle::OnStep() {
    verySlowUpdateProc.ProceedOnFixedUpdate();
    // The check above may have sent the vehicle to its pool or destroyed it, and the rest of the
    // step must not run then.
    if (!IsLive()) return;
    // Falls by 2 a second. A light hit sets it to 1 and the next one needs it below 0, so such
    // sounds are at least half a second apart.
    if (hitTimer > -1) hitTimer -= 2 * Time::Step;
    if (WaterSensor) waterDepth = WaterSensor->waterHeight;
    waterUpdateProc.ProceedOnFixedUpdate();
    offerUpdateProc.ProceedOnFixedUpdate();
    DrownDrivers();
    CheckLocationOnGround();
}

void DrivableVehicle::OfferToHero() {
    if (controller || !IsAbleToEnter()) return;
    const auto interactions = SceneInstance<PlayerInteractionsManager>::Get();
    const auto hero = interactions ? interactions->Player() : nullptr;
    const auto status = GetVehicleStatus();
    if (!hero || !status || hero->MoveToCar || interactions->inVehicle) return;
    const Vec3 middle = hero->GetNode()->Position() + axis::Up * HeroMiddle;
    // The hull may be several boxes, such as a helicopter's cabin and tail.
    const auto near = [&](const Ref<BoxCollider>& box) {
        // In the box's own space its sides follow the axes, however the vehicle is tilted. A hero
        // whose middle is inside the box has a distance of 0.
        const Vec3 local = box->GetNode()->PointToLocal(middle);
        return Distance(local, Bounds::Around(box->Center(), box->Size()).ClosestPoint(local)) < OfferReach;
    };
    if (std::ranges::any_of(status->GetNode()->GetAll<BoxCollider>(), near)) interactions->NewNearestVehicle(this);
}

void DrivableVehicle::VerySlowUpdate() {
    // The hero's own may be outside the grid, or far from a camera that shows a cutscene.
    if (controller) return;
    const auto sectors = SceneInstance<SectorManager>::Get();
    // A vehicle with a traffic driver on board is left alone here, even outside the active
    // sectors.
    if (!sectors || sectors->IsInActiveSector(GetNode()->Position()) || GetNode()->GetInChildren<TrafficDriver>())
        return;
    if (PoolManager::Instance()->ReturnToPool(GetNode())) return;
    if (GameManager::ShowDebugs()) Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
    Destroy(GetNode());
}

void DrivableVehicle::CheckWaterDepth() {
    // The limit follows the tilt. With the root at a height of 10 and the default 0.8, an upright
    // vehicle is deep once the surface is above 10.8, one on its side above 10, and one on its
    // roof above 9.2.
    DeepInWater = waterDepth > GetNode()->Position().y + GetNode()->Up().y * MaxAcceptableWaterHigh;
}

void DrivableVehicle::DrownDrivers() {
    if (IsSunk() && CurrentDriver) {
        CurrentDriver->Drowning(waterDepth, 1);
        if (const auto hub = SceneInstance<GameEventManager>::Get()) hub->Event.VehicleDrawingEvent(this);
    }
    // The dummy needs only the flag, while the current driver above also needs the sensor to be in
    // the water.
    if (DeepInWater && DummyDriver) {
        DummyDriver->DropRagdoll({}, {}, false, true, waterDepth);
        ResetDriver();
    }
}

// What it is

Ref<RigidBody> DrivableVehicle::MainRigidbody() const {
    if (!mainRigidbody) mainRigidbody = GetNode()->Get<RigidBody>();
    return mainRigidbody;
}

Ref<VehicleStatus> DrivableVehicle::GetVehicleStatus() const {
    // Inactive children are searched too, so the status is found while its node is switched off.
    // The result is kept for later calls.
    if (!vehStatus) vehStatus = GetNode()->GetInChildren<VehicleStatus>(Inactive::Include);
    return vehStatus;
}

Ref<VehicleSource> DrivableVehicle::GetVehicleSource() const {
    return GetNode()->GetInChildren<VehicleSource>(Inactive::Include);
}

bool DrivableVehicle::DriverIsVulnerable() const { return !GetVehicleStatus()->IsArmored; }

float DrivableVehicle::Speed() const {
    // Only the motion along the forward axis counts: 10 m/s straight ahead gives 36, and a purely
    // sideways slide gives 0.
    return Dot(MainRigidbody()->Velocity(), GetNode()->Forward()) * KmhPerMetrePerSecond;
}

bool DrivableVehicle::IsSunk() const { return DeepInWater && WaterSensor && WaterSensor->InWater(); }

// Getting in and out

bool DrivableVehicle::IsAbleToEnter() const {
    return !isTransformer && Length(MainRigidbody()->Velocity()) < MaxSpeedToEnter;
}

bool DrivableVehicle::PointOnTheLeft(Vec3 pointPosition) const {
    return Dot(pointPosition - GetNode()->Position(), GetNode()->Right()) > 0;
}

bool DrivableVehicle::IsSideBlocked(float side, float distance, LayerMask mask) const {
    const Ref<Node> body = GetNode();
    // The ray starts at half the height of the detailed part, or at the root when there is no such
    // part. A `side` of 1 is the right axis and -1 the left.
    const float height = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 0;
    return Physics::Raycast({body->Position() + body->Up() * height / 2.0f, body->Right() * side}, distance,
                            {mask, false})
        .has_value();
}

// Tries the left, then the right, then upwards, and sets the offset in each case. The result
// speaks of the left side alone: with the left blocked and 2 m free on the right, it returns true
// with an offset of 2 m to the right. The way up follows the world's axis, so it holds for a
// vehicle lying on its side. The headroom is tested only when `horizontalCheckOnly` is false.
bool DrivableVehicle::IsDoorBlockedOffset(LayerMask blockedLayerMask, Ref<Node>, Vec3& offset,
                                          bool horizontalCheckOnly) const {
    if (!IsSideBlocked(-1, ExitLeftMinDistance, blockedLayerMask) &&
        (horizontalCheckOnly || HeroHasHeadroom(blockedLayerMask))) {
        offset = -GetNode()->Right() * ExitLeftMinDistance;
        return false;
    }
    const bool boxedIn = IsSideBlocked(1, ExitRightMinDistance, blockedLayerMask);
    offset = boxedIn ? axis::Up * ExitUpMinDistance : GetNode()->Right() * ExitRightMinDistance;
    return true;
}

void DrivableVehicle::Drive(Ref<Player> driver) {
    if (!VehicleControllerPrefab || controller) return;
    // Has to come before the wheels are put down and the simple model is hidden, because the
    // callback of the last get-out parks the vehicle on its substrate and shows that model again.
    FinishGetOut();
    ChangeSubstrate(false);
    GetVehicleStatus()->SetCameraIgnoreCollision();
    GetVehicleStatus()->Faction = driver->Faction;
    MainRigidbody()->SetVelocity({});

    RemoveObstacle();  // One that people walked round while it stood.
    controller = BorrowAt(VehicleControllerPrefab, GetNode())->Get<VehicleController>();
    controller->Init(this);
    ShowSimpleModel(false);
    if (const auto autopilot = GetNode()->GetInChildren<TrafficDriver>())
        PoolManager::Instance()->ReturnToPool(autopilot);
    if (const auto hub = SceneInstance<GameEventManager>::Get()) hub->Event.GetIntoVehicleEvent(this);
    AnimateGetInOut = true;
}

void DrivableVehicle::GetOut() {
    ResetDriver();
    GetVehicleStatus()->RemoveCameraIgnoreCollision();
    if (!controller) return;

    // The field is filled before `DeInit` is called, since the callback takes the controller from
    // it. With `controller` empty, the vehicle already counts as not driven by the hero while the
    // door closes.
    oldController = std::exchange(controller, nullptr);
    oldController->DeInit([this] {
        ChangeSubstrate(true);
        // Empties the field, so that a later `FinishGetOut` finds nothing to end.
        ReturnController(std::exchange(oldController, nullptr));
        if (const auto hub = SceneInstance<GameEventManager>::Get()) hub->Event.GetOutVehicleEvent(this);
    });
}

void DrivableVehicle::FinishGetOut() {
    if (oldController) oldController->FinishDeInit();
}

void DrivableVehicle::ReturnController(Ref<VehicleController> used) {
    PoolManager::Instance()->ReturnToPool(used);
    ShowSimpleModel(true);
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver = nullptr;
    GetVehicleStatus()->Faction = Faction::NoneFaction;
}

void DrivableVehicle::SetDummyDriver(Ref<game::DummyDriver> driver) {
    if (!driver) return;
    ChangeSubstrate(false);
    DummyDriver = driver;
    CurrentDriver = driver->DriverStatus;
    PoolManager::Instance()->AddBeforeReturnEvent(driver, [self = Ref(this), driver](Ref<Node>) {
        // The callback may run much later. By then the vehicle may be gone or have another dummy,
        // whose data must stay.
        if (!self || self->DummyDriver != driver) return;
        self->DummyDriver = nullptr;
        // The hero has taken the wheel meanwhile, and he must remain the current driver.
        if (self->CurrentDriver && self->CurrentDriver->IsPlayer && self->controller) return;
        self->CurrentDriver = nullptr;
        // With a controller attached, the faction is the one that `Drive` took from the hero, so
        // it is kept.
        if (!self->controller) self->ResetDriver();
    });
}

bool DrivableVehicle::AddObstacle() {
    if (obstacle) return false;
    // Around every box of the hull, so that the walk to the door goes round a helicopter's pods and tail too.
    Bounds hull = Bounds::Empty();
    for (const auto& box : GetVehicleSource()->GetNode()->GetAll<BoxCollider>())
        hull.Include(Bounds::Around(GetNode()->PointToLocal(box->GetNode()->PointToWorld(box->Center())), box->Size()));
    // Down to the ground under the wheels: a tall vehicle's boxes start above it, and an outline that stops short of
    // the ground cut no hole, so the hero walked straight at the far door and pressed against the side.
    hull.Min.y = std::min(hull.Min.y, 0.0f);
    // A hull from 0.6 m to 2.6 m above the root now reaches from 0 to 2.6, with its middle at 1.3.
    NavObstacle outline;
    outline.Size = hull.Size();
    outline.Center = hull.Center();
    obstacle = GetNode()->Add<NavObstacle>(outline);
    return true;
}

void DrivableVehicle::RemoveObstacle() { Destroy(std::exchange(obstacle, nullptr)); }

// The body

void DrivableVehicle::StopVehicle() {
    // Includes inactive wheels, because the wheels of a parked vehicle are switched off.
    for (const auto& wheel : GetNode()->GetAllInChildren<SprungWheel>(Inactive::Include))
        wheel->BrakeTorque = BrakeTorqueOnStart;
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
    // The two are switched in opposite ways, so that the vehicle does not rest on both at once.
    if (Wheels) Wheels->SetActive(!isSubstrate);
    if (VehicleSubstrateColider) VehicleSubstrateColider->SetActive(isSubstrate);
}

void DrivableVehicle::ApplyCenterOfMass(Ref<Node> newCenterOfMass) {
    // The mark's position is in the root's unscaled space: 0.5 up at a scale of 2 becomes 1. The
    // inertia is worked out again even when there is no mark.
    if (newCenterOfMass) MainRigidbody()->SetCenterOfMass(newCenterOfMass->LocalPosition() * GetNode()->LocalScale());
    CalculateInertiaTensor();
}

void DrivableVehicle::CalculateInertiaTensor() {
    const auto hull = GetVehicleStatus()->GetNode()->Get<Collider>();
    if (!hull) return;
    const Quat rotation = GetNode()->Rotation();
    // World bounds follow the world's axes and would come out too large for a turned vehicle. It
    // is therefore set straight for the measurement and turned back right after.
    GetNode()->SetRotation({});
    const Vec3 size = hull->WorldBounds().Size();
    GetNode()->SetRotation(rotation);

    const Vec3 square = size * size;
    const auto body = MainRigidbody();
    // The formula of a solid box, with 0.083 for 1/12. A mass of 1200 and a size of 2 by 1.5 by 4
    // m give squares of 4, 2.25 and 16, and so an inertia of about 1818, 1992 and 623.
    body->SetInertia(body->Mass() * BoxInertiaFactor *
                     Vec3(square.y + square.z, square.x + square.z, square.x + square.y));
    body->SetAngularVelocity({});
}

// The looks

MaterialPtr DrivableVehicle::GetBodyMaterial() {
    if (BodyMaterials.empty()) return {};
    // Drawn once and then kept, so that a detailed part borrowed later gets the same paint as the
    // body.
    if (bodyMaterialIndex < 0) bodyMaterialIndex = Random().Int(0, static_cast<int>(BodyMaterials.size()));
    return BodyMaterials.at(bodyMaterialIndex);
}

void DrivableVehicle::ChangeBodyColor(const std::vector<Ref<Renderer>>& renderers) {
    if (!Tuning || BodyMaterials.empty()) return;
    for (const auto& renderer : renderers) {
        auto& materials = renderer->Materials;
        // A renderer with a single material is repainted whatever that is called. Among "BodyA",
        // "Glass", "BodyB" and "Wheel" the search from the end meets "BodyB" first.
        const auto paint = std::find_if(materials.rbegin(), materials.rend(), [&](const MaterialPtr& material) {
            return materials.size() == 1 || (material && material->Name.starts_with("Body"));
        });
        if (paint != materials.rend()) *paint = GetBodyMaterial();
    }
}

Ref<VehicleSpecific> DrivableVehicle::BorrowSpecific(Ref<Node> parent) {
    if (!VehicleSpecificPrefab) return {};
    const auto part = BorrowAt(VehicleSpecificPrefab->GetNode(), parent)->Get<VehicleSpecific>();
    if (const auto carPart = part.As<CarSpecific>()) ChangeBodyColor(carPart->BodyRenderers);
    return part;
}

void DrivableVehicle::ShowSimpleModel(bool show) const {
    if (SimpleModel) SimpleModel->SetActive(show);
}

Ref<Node> BorrowAt(Ref<Node> prefab, Ref<Node> parent) {
    const Ref<Node> borrowed = PoolManager::Instance()->GetFromPool(prefab, parent->Position(), parent->Rotation());
    borrowed->SetParent(parent);
    // Clears any offset left from before, so the object sits exactly on the parent and turns with
    // it.
    borrowed->SetLocalPose({}, {});
    return borrowed;
}

// Contacts

float DrivableVehicle::ImpactOf(const Contact& contact) {
    // The contact must have a point, since the first one is read unchecked. The sign depends on
    // the normal's direction, so the callers here take the absolute value.
    return Dot(contact.RelativeVelocity, contact.Points.front().Normal);
}

Ref<VehicleStatus> DrivableVehicle::OtherVehicle(const Contact& contact) {
    const auto other = contact.Other->GetNode()->GetInParents<DrivableVehicle>();
    return other ? other->GetVehicleStatus() : nullptr;
}

void DrivableVehicle::OnContactBegin(const Contact& contact) {
    if (contact.Points.empty() || !contact.Other) return;
    // Comes before the speed limit for damage, because the sounds have limits of their own and
    // some play at lower speeds.
    Effects(contact);
    const float impact = std::abs(ImpactOf(contact));
    if (impact < SpeedForImpact) return;

    const ContactPoint& point = contact.Points.front();
    const int layer = contact.Other->GetNode()->Layer();
    if (layer == layers::BigDynamic) {
        const auto other = OtherVehicle(contact);
        // The collider may belong to this same vehicle, which must not hit itself.
        if (other && other != GetVehicleStatus() && other->IsLive()) {
            // With the default values a contact at 12 m/s deals 120 damage, while one at 6.9 m/s
            // has already been turned away above.
            other->OnHit(DamageType::Collision, CurrentDriver, impact * DamagePerSpeed, point.Position,
                         Normalized(point.Position - GetNode()->Position()));
        }
    } else if (DamagingFromCollision && (IsStructure(layer) || layer == layers::Terrain)) {
        GetVehicleStatus()->OnHit(DamageType::Collision, CurrentDriver, impact * DamagePerSpeed, point.Position,
                                  Normalized(point.Normal));
    }
    // The damage just dealt may have taken this vehicle out of play.
    if (IsLive()) OnCollisionSpecific(contact);
}

void DrivableVehicle::Effects(const Contact& contact) {
    const float speed = std::abs(ImpactOf(contact));
    const Ref<Node> other = contact.Other->GetNode();
    const int layer = other->Layer();
    const auto play = [&](TypeOfSound sound) {
        PointSoundManager::Instance()->PlaySoundAtPoint(contact.Points.front().Position, sound);
    };
    const auto crash = [&](TypeOfSound sound) {
        // From 30 m/s on, the strong crash replaces the sound that was asked for.
        play(speed < SpeedForStrongHit ? sound : TypeOfSound::StrongCarHit);
        if (controller) controller->Particles(contact);
    };

    if (layer == layers::Character && speed > SpeedForHit) {
        // A hero in his robot form sounds like metal when he is hit.
        const bool robot = other->HasTag(tags::Player) && CurrentHero() && CurrentHero()->IsTransformer;
        play(robot ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman);
    } else if (IsStructure(layer)) {
        // Structures sound at any speed, whereas another vehicle must be hit at more than 7 m/s to
        // be heard.
        crash(TypeOfSound::CarHit);
    } else if ((layer == layers::BigDynamic && speed > SpeedForHit) || layer == layers::Default) {
        crash(TypeOfSound::CarHitCar);
    } else if (layer == layers::SmallDynamic && speed > SpeedForLightHit) {
        // A small object without a body of its own does not give way, so it sounds like a wall.
        if (!contact.OtherBody) {
            // One with a body is heard only if it is lighter than 5 and the timer has run out;
            // heavier ones stay silent.
            crash(TypeOfSound::CarHit);
        } else if (contact.OtherBody->Mass() < LightObjectMass && hitTimer < 0) {
            hitTimer = 1;
            play(TypeOfSound::CarHitHuman);
        }
    }
}

}  // namespace game

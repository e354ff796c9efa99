/*
 * Builds what the kinds of vehicle have in common: body, status, wreck, entry points, wheels,
 * paint, looping sounds and door animation. `BuildChassis` works from a `ChassisPlan` and has to
 * run before `AddHullBox` and `AddWheel`, which search the vehicle for the parts it made.
 * Positions are relative to the vehicle's root, with the ground at y = 0. A parked vehicle with
 * wheels rests on a plain block while its sprung wheels are inactive. Many settings scale with the
 * mass, so that light and heavy vehicles behave alike.
 */
#include "content/vehicles/Chassis.h"

#include "content/effects/Effects.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/ProcessState.h"
#include "engine/render/BlobShadow.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/sound/SoundControllers.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr float Suspension = 0.22f;  // Metres of travel.
constexpr float Stiffness = 100;     // Newtons per metre, for each kilogram carried.
// How far a spring gives under its load at rest. Stiffness is per kilogram, so the mass cancels
// out: with gravity at 9.81 it is about 0.098 m for any load.
constexpr float Sag = -Physics::Gravity.y / Stiffness;
constexpr float DoorClearance = 0.45f;  // Metres from the hull to where people stand.
constexpr float WreckMass = 900;
constexpr float GroundGrip = 0.9f;  // Friction of what a parked vehicle stands on.
constexpr float FootGrip = 1.5f;    // Of feet and skids, on which lighter vehicles stand than on a substrate.
constexpr Color Soot = Color::Hex(0x35312f);

struct Paints {
    OrderedMap<std::uint32_t, MaterialPtr> ByColor;
};

SurfacePtr Friction(float friction, Surface::Combine rule) {
    return std::make_shared<Surface>(Surface{friction, 0, rule});
}

// What replaces the vehicle when it is destroyed: the plan's shell on one box, with loose wheels
// as bodies of their own.
Ref<Node> WreckTemplate(const std::string& name, const ChassisPlan& plan) {
    return Template(name + "Wreck", [&](Ref<Node> root) {
        root->SetLayer(layers::BigDynamic);
        root->Add<RigidBody>(WreckMass)->SetAngularDrag(1.5f);
        root->Add<BoxCollider>(plan.Hull.Size(), plan.Hull.Center());
        const MaterialPtr charred = Share(Material{.Name = "Charred", .Tint = Soot});
        // The list has one material for each mesh part, and `PaintedPart` is the last index, hence
        // the + 1. A shorter list would leave the painted part without soot.
        AddModel(root, "Shell", plan.Wreck)->Materials.assign(PaintedPart + 1, charred);
        const auto wreck = root->Add<DestroyedCar>();
        wreck->WheelPushStrength = 5000;
        for (const Vec3 hub : plan.WreckWheels) {
            const Ref<Node> wheel = AddModel(root, "Wheel", WheelMesh(hub.y, 0.24f, palette::Iron))->GetNode();
            // Moves the wheel 0.3 m outward, so that it starts clear of the shell's box. A hub at
            // 0.79 with a hull side at 0.9 ends up at 1.09, its inner face at 0.97.
            wheel->SetLocalPosition(hub + axis::Right * Sign(hub.x) * 0.3f);
            wheel->SetLayer(layers::SmallDynamic);
            // A square block 1.7 radii high, which is less than the wheel's diameter: 0.58 m
            // against 0.68 for a radius of 0.34.
            wheel->Add<BoxCollider>(Vec3(0.24f, hub.y * 1.7f, hub.y * 1.7f));
            (hub.x < 0 ? wreck->LeftWheels : wreck->RightWheels).push_back(wheel->Add<RigidBody>(20));
        }
    });
}

// The hull collider sits on a child node together with the status. `AddHullBox` later puts its
// boxes on that same node, and `AddWheel` gets the hull through the `VehicleSource`.
void AddStatus(Ref<Node> root, const ChassisPlan& plan) {
    const Ref<Node> node = root->AddChild("Status");
    const auto hull = node->Add<BoxCollider>(plan.Hull.Size(), plan.Hull.Center());
    hull->SetSurface(Friction(0.2f, Surface::Combine::Minimum));  // So that it scrapes along walls.
    node->Add<VehicleSource>();
    const auto status = node->Add<VehicleStatus>();
    status->MainCollider = hull;
    status->Health.Setup(plan.Health, plan.Health);
    status->HitEffect = HitEffectType::Sparks;
    status->ExperienceForAKill = 40;
    status->NpcShootVectorOffset = {0, plan.Height * 0.6f, 0};
    // On top of the hull, 65% of the way from the root to the nose.
    status->SmokePoint = root->AddChild("SmokePoint", {0, plan.Hull.Max.y, plan.Hull.Max.z * 0.65f});
    status->CarSmokes = {{SmokeState::Low, EffectTemplate(EffectKind::LightSmoke)},
                         {SmokeState::Medium, EffectTemplate(EffectKind::HeavySmoke)},
                         {SmokeState::Critical, EffectTemplate(EffectKind::EngineFire)}};
    status->Explosion = BlastTemplate(BlastKind::Vehicle);
    status->DestroyReplace = WreckTemplate(root->Name(), plan);
    status->DestroyOffset = {0, 0.1f, 0};
}

void AddPoints(DrivableVehicle& vehicle, const ChassisPlan& plan) {
    const Ref<Node> root = vehicle.GetNode();
    // Half the width that has to be cleared, plus standing room. A car with its side at 0.9 gets
    // 1.35; a helicopter with its side at 1 but pods reaching 1.77 gets 2.22. `Max.x` serves both
    // sides, so the hull has to be symmetric.
    const float side = std::max(plan.Hull.Max.x, plan.SideReach) + DoorClearance;
    const auto point = [&](const char* name, Vec3 place, float yaw = 0) {
        const Ref<Node> node = root->AddChild(name, place);
        node->SetLocalEuler({0, yaw, 0});
        return node;
    };
    VehiclePointsContainer& points = vehicle.VehiclePoints;
    // Only 15 cm above the hull's floor, since a low centre of mass makes a vehicle harder to tip
    // over. `AddWheel` reads this point's height too.
    points.CenterOfMass = point("CenterOfMass", {0, plan.Hull.Min.y + 0.15f, plan.Hull.Center().z});
    points.DriverPosition = point("Seat", plan.Seat);
    points.TrafficDriverPosition = point("Lookout", {0, 0.3f, plan.Hull.Max.z});
    points.JumpOutPosition = point("JumpOut", {-side, 0, plan.Seat.z});
    const float door = plan.Seat.z - 0.1f;
    points.EnterFromPositions = {point("Door", {-side, 0, door}), point("FarSide", {side, 0, door}),
                                 point("PulledOut", {-side - 0.3f, 0, door - 0.2f}),
                                 point("Pulling", {-side, 0, door - 0.5f}), point("Corpse", {-side, 0, door})};
    // Lies 20 cm beyond the points where people stand.
    vehicle.ExitLeftMinDistance = vehicle.ExitRightMinDistance = side + 0.2f;
    vehicle.ExitUpMinDistance = plan.Height + 0.3f;
}

}  // namespace

MaterialPtr BodyPaint(Color color) {
    // The materials are kept for the whole process, one for each packed colour. Vehicles of the
    // same colour share one, so a change to it shows on them all.
    MaterialPtr& paint = ProcessState<Paints>().ByColor[color.Packed()];
    if (!paint) paint = Share(Material{.Name = "BodyPaint", .Tint = color, .Gloss = materials::Glossy()->Gloss});
    return paint;
}

Ref<MeshRenderer> AddPainted(Ref<Node> parent, std::string name, MeshPtr mesh, Color paint) {
    const auto model = AddModel(parent, std::move(name), std::move(mesh));
    model->Materials = SharedMaterials();
    // Materials are matched to mesh parts by index, so the paint has to land at `PaintedPart`,
    // right after the shared ones.
    model->Materials.push_back(BodyPaint(paint));
    return model;
}

MeshPtr WheelMesh(float radius, float width, Color hub) {
    // The name holds radius, width and hub colour, so wheels that differ in any of them get
    // different names.
    return Modelled(fmt::format("Wheel{}x{}-{:x}", radius, width, hub.Packed()), [=](MeshBuilder& mesh) {
        const float half = width / 2;
        const float shoulder = width * 0.2f;
        // The profile is given as radius and place along the axle. For a radius of 0.34 and a
        // width of 0.26 the shoulder is 0.052: the tread is flat between -0.078 and 0.078 and
        // falls to 0.288 at the sides.
        mesh.Paint(palette::Rubber)
            .Lathe({}, axis::Right,
                   {{radius - shoulder, -half},
                    {radius, shoulder - half},
                    {radius, half - shoulder},
                    {radius - shoulder, half}});
        // The hub stands 6 mm out of the tyre on either side and the cross below 10 mm, so their
        // faces never coincide. The cross also makes the turning of a round wheel visible.
        mesh.Paint(hub).Cylinder({-half - 0.006f, 0, 0}, {half + 0.006f, 0, 0}, radius * 0.6f, 10);
        mesh.Paint(palette::Charcoal);
        for (const float turn : {0.0f, 90.0f})
            mesh.At({}, {turn, 0, 0}, [&] { mesh.Box({}, {width + 0.02f, radius, radius * 0.16f}); });
    });
}

void BuildChassis(DrivableVehicle& vehicle, const ChassisPlan& plan) {
    const Ref<Node> root = vehicle.GetNode();
    root->SetLayer(layers::BigDynamic);
    const auto body = root->Add<RigidBody>(plan.Mass);
    body->SetDrag(0.12f);
    body->SetAngularDrag(1);
    vehicle.MaxSpeed = plan.MaxSpeed;
    AddStatus(root, plan);
    AddPoints(vehicle, plan);

    // A trigger sphere centred 20 cm above the hull's floor. With its radius of 0.3 it reaches 10
    // cm below that floor.
    const Ref<Node> sensor = root->AddChild("WaterSensor", {0, plan.Hull.Min.y + 0.2f, 0});
    sensor->SetLayer(layers::Hydrometer);
    sensor->Add<SphereCollider>(0.3f)->SetTrigger(true);
    vehicle.WaterSensor = sensor->Add<WaterSensor>();

    const Vec3 size = plan.Hull.Size();
    root->AddChild("Shadow", Flat(plan.Hull.Center()))
        ->Add<BlobShadow>(Vec2(size.x, size.z) * 1.25f + 0.3f, LayerMask{layers::Terrain})
        ->MaxDistance = 70;
}

void AddHullBox(DrivableVehicle& vehicle, Bounds box) {
    const auto status = vehicle.GetNode()->GetInChildren<VehicleStatus>();
    // Shares the main hull's surface, so the added box slides along walls in the same way.
    status->GetNode()->Add<BoxCollider>(box.Size(), box.Center())->SetSurface(status->MainCollider->GetSurface());
}

// The box gets a child node of its own, apart from the status, unlike those of `AddHullBox`.
void AddFeet(DrivableVehicle& vehicle, Bounds box) {
    vehicle.GetNode()
        ->AddChild("Feet")
        ->Add<BoxCollider>(box.Size(), box.Center())
        ->SetSurface(Friction(FootGrip, Surface::Combine::Maximum));
}

// Adds to the paints offered before, so it may be called more than once.
void OfferPaints(DrivableVehicle& vehicle, std::span<const Color> paints) {
    vehicle.Tuning = true;
    for (const Color paint : paints) vehicle.BodyMaterials.push_back(BodyPaint(paint));
}

Ref<SprungWheel> AddWheel(DrivableVehicle& vehicle, const WheelPlan& plan) {
    const Ref<Node> root = vehicle.GetNode();
    // Done for the first wheel only. The group starts inactive, because the vehicle starts out
    // parked.
    if (!vehicle.Wheels) {
        vehicle.Wheels = root->AddChild("Wheels");
        vehicle.Wheels->SetActive(false);
        const auto hull = root->GetInChildren<VehicleSource>()->SourceCollider();
        // At least 0.7 m wide, so that a narrow vehicle stays upright when parked. A hull of 1.8
        // by 4.4 m gives a block of 1.62 by 3.08 m. Its centre is at half its height, which puts
        // its underside on the ground.
        const Vec3 footprint{std::max(hull->Size().x * 0.9f, 0.7f), 0.3f, hull->Size().z * 0.7f};
        vehicle.VehicleSubstrateColider = root->AddChild("Substrate");
        vehicle.VehicleSubstrateColider->Add<BoxCollider>(footprint, WithY(hull->Center(), footprint.y / 2))
            ->SetSurface(Friction(GroundGrip, Surface::Combine::Maximum));
    }
    // The wheel hangs from a point above the hub. It drops by the full travel of 0.22 m and is
    // pressed back by the sag of about 0.098 m, so the point has to be some 0.122 m above the hub
    // for the wheel to rest at `plan.Hub`.
    const auto wheel = vehicle.Wheels->AddChild("Wheel", plan.Hub + axis::Up * (Suspension - Sag))->Add<SprungWheel>();
    wheel->Radius = plan.Hub.y;
    wheel->SuspensionDistance = Suspension;
    wheel->Spring = plan.Load * Stiffness;
    // Tied to the spring, and so to the load, which lets bouncing die down alike in light and
    // heavy vehicles.
    wheel->Damper = wheel->Spring / 9;
    wheel->ForwardGrip = 1.4f;
    wheel->SidewaysGrip = plan.Grip;
    // Takes the height from the point that `AddPoints` has set, so the chassis has to exist by
    // now.
    wheel->ForceHeight = vehicle.VehiclePoints.CenterOfMass->LocalPosition().y * 0.8f;

    // The model hangs on the root and not in the wheels' group, which is inactive while parked and
    // would hide it.
    const auto model = AddModel(root, "WheelModel", plan.Model);
    model->GetNode()->SetLocalPosition(plan.Hub);
    model->MaxDistance = 140;
    wheel->GetNode()->Add<SimpleWheelController>()->WheelModel = model->GetNode();
    return wheel;
}

Ref<Node> ModelOfWheel(Ref<SprungWheel> wheel) { return wheel->GetNode()->Get<SimpleWheelController>()->WheelModel; }

// Length and width are the hull's alone, without what stands out at the sides, while the height is
// the overall one. The driver gets two skeletons on the same seat, one in the given posture and
// one slumped.
void DescribeVehicle(VehicleSpecific& details, VehicleList model, const ChassisPlan& plan, SeatPose posture) {
    details.Name = model;
    details.MaxLength = plan.Hull.Size().z;
    details.MaxWidth = plan.Hull.Size().x;
    details.MaxHeight = plan.Height;
    details.ArrowPosOffset = {0, plan.Height * 0.4f, 0};
    details.Skeleton = AddSeatedSkeleton(details.GetNode(), "Seated", plan.Seat, posture);
    details.SkeletonDead = AddSeatedSkeleton(details.GetNode(), "Slumped", plan.Seat, SeatPose::Slumped);
    details.PlayerDriverStatusPosition = plan.Seat;
    // Only the car controls have a button for changing the station, so only cars switch the radio on.
    details.HasRadio = false;

    // The traffic's drivers push with fixed forces, which have to suit the mass.
    details.PullForce = int(plan.Mass * 260);
    details.EngineTorque = int(plan.Mass * 8);
    details.RotateForce = int(plan.Mass * 20);
    details.BrakeTorque = plan.Mass / 4;
    details.SteerMaxAngle = 55;
}

// Leaves the clip unset; whoever plays the source has to supply one. The distances may be changed
// afterwards, as the siren does.
Ref<AudioSource> AddLoop(Ref<Node> parent, std::string name, float volume) {
    const Ref<Node> node = parent->AddChild(std::move(name));
    const auto source = node->Add<AudioSource>();
    source->Loops = true;
    source->MinDistance = 6;
    source->MaxDistance = 50;
    const auto level = node->Add<BaseSoundController>();
    level->IsInGameSound = true;
    level->VolumeEffect = volume;
    return source;
}

AnimationGraphPtr DoorGraph(const std::vector<std::pair<std::string, std::string>>& triggersAndDoors, float seconds) {
    AnimationGraph graph{
        .Parameters = {{"EnterInCar", AnimationParameter::Kind::Bool}, {"EnterIn", AnimationParameter::Kind::Bool}},
        .Layers = {{.States = {{.Name = "Shut"}}}}};
    // This reference stays valid because the loop extends the lists inside the layer and never the
    // list of layers.
    AnimationLayer& layer = graph.Layers.front();
    for (const auto& [trigger, door] : triggersAndDoors) {
        // The name decides the direction: a door whose name starts with "Right" turns the other
        // way, so that both swing outward.
        const Quat open = FromEuler(0, door.starts_with("Right") ? -62 : 62, 0);
        // For 2.8 seconds the door is open at 0.56, stays so until 1.68, is shut at 2.1 and then
        // rests. The swing ends in the pose it began with, so no way back to "Shut" is needed.
        const AnimationTrack swing{
            .Target = door,
            .Rotation = {{0, Quat()}, {0.2f * seconds, open}, {0.6f * seconds, open}, {0.75f * seconds, Quat()}}};
        const auto clip =
            std::make_shared<AnimationClip>(AnimationClip{.Name = door, .Length = seconds, .Tracks = {swing}});
        graph.Parameters.push_back({trigger, AnimationParameter::Kind::Trigger});
        layer.States.push_back({.Name = door, .Clips = {{clip}}});
        // The swing may start from any state, its own included, so a repeated trigger restarts it.
        // With no fade it begins at once from the shut pose.
        layer.FromAnyState.push_back({.To = door, .When = {when::Set(trigger)}, .Fade = 0, .ToSelf = true});
    }
    return std::make_shared<AnimationGraph>(std::move(graph));
}

}  // namespace content

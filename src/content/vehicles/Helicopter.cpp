#include "content/vehicles/Chassis.h"
#include "content/weapons/Weapons.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/core/Layers.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/aircraft/DrivableHelicopter.h"
#include "game/vehicles/aircraft/HelicopterController.h"
#include "game/vehicles/aircraft/HelicopterGunController.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;

constexpr Vec3 Mast{0, 3, -0.2f};
constexpr Vec3 TailHub{0.2f, 2.3f, -5.6f};
constexpr Vec3 RocketPod{1.55f, 1, 0.2f};
constexpr float PodRadius = 0.22f;
constexpr float SkidHeight = 0.12f;  // Metres of the skids below the hull.

void DrawCabin(MeshBuilder& mesh) {
    mesh.Paint(ArmyGreen).Ellipsoid({0, 1.45f, 0}, {0.98f, 1.05f, 2.2f}, 12);
    mesh.BevelBox({0, 2.45f, -0.5f}, {0.9f, 0.5f, 1.8f}, 0.15f).Box({0, 1.25f, 0}, {3.2f, 0.1f, 0.7f});
    mesh.Paint(DarkGlass).Ellipsoid({0, 1.7f, 0.95f}, {0.8f, 0.72f, 1.2f}, 12);
    mesh.Paint(Gunmetal)
        .Cylinder(Mast - axis::Up * 0.4f, Mast, 0.1f)
        .Cylinder({0, 0.55f, 1.2f}, {0, 0.55f, 2.4f}, 0.07f, 6);
    mesh.BothSides([&] {
        mesh.Paint(Gunmetal).Tube({{0.95f, 0.06f, -1.4f}, {0.95f, 0.06f, 1.5f}, {0.95f, 0.25f, 1.85f}}, 0.06f);
        for (const float z : {-0.8f, 0.9f}) mesh.Cylinder({0.95f, 0.06f, z}, {0.55f, 0.8f, z}, 0.05f, 6);
        mesh.Paint(Olive).Cylinder(RocketPod - axis::Forward * 0.8f, RocketPod + axis::Forward * 0.5f, PodRadius, 8);
    });
}

/// The boom, the fin and the tailplane.
void DrawTail(MeshBuilder& mesh) {
    mesh.Paint(ArmyGreen)
        .Cone({0, 1.7f, -1.4f}, {0, 2, -5.7f}, 0.5f, 0.14f, 8)
        .TaperedBox({0, 1.9f, -5.5f}, {0.1f, 0.9f}, {0.06f, 0.4f}, 1.1f, {0, -0.4f})
        .Box({0, 1.95f, -4.6f}, {1.7f, 0.06f, 0.45f});
}

/// Whole, for the wreck.
MeshPtr FuselageMesh() {
    return Modelled("HelicopterBody", [](MeshBuilder& mesh) {
        DrawCabin(mesh);
        DrawTail(mesh);
    });
}

/// The box of two opposite blades, laid along x.
Vec3 BladeSpan(float radius) { return {2 * radius, 0.04f, 0.12f + radius * 0.04f}; }
/// The same box laid along z.
Vec3 Across(Vec3 size) { return {size.z, size.y, size.x}; }

/// Four blades around y.
MeshPtr RotorMesh(float radius) {
    return Modelled(fmt::format("Rotor{}", radius), [radius](MeshBuilder& mesh) {
        mesh.Paint(Charcoal).Box({}, BladeSpan(radius)).Box({}, Across(BladeSpan(radius)));
    });
}

// The tail and the blades stand out thin beyond the hull, at about the height of the view of a hero who walks round it,
// and the camera, which does not collide with them, comes close by them. It sees them as boxes that meet nothing else
// and fades them where they loom in the view, as it does a tree. The boom's solid box, a slimmer one, stays.

/// Boxes round the boom as drawn, in two lengths as it tapers, the fin and the tailplane.
constexpr Bounds TailShapes[] = {{{-0.46f, 1.27f, -3.8f}, {0.46f, 2.33f, -1.9f}},
                                 {{-0.3f, 1.57f, -5.7f}, {0.3f, 2.3f, -3.8f}},
                                 {{-0.05f, 1.9f, -6.1f}, {0.05f, 3, -5.05f}},
                                 {{-0.85f, 1.92f, -4.83f}, {0.85f, 1.98f, -4.37f}}};

/// Seen through from outside, and passed through from the seat, as the hull is.
void SeenThrough(Ref<Node> part) {
    part->SetLayer(layers::CameraOnly);
    part->Add<TransparentCollision>()->FadesOutClose = true;
    auto& passedThrough = part->GetInParents<DrivableVehicle>()->GetVehicleStatus()->AdditionalColliders;
    for (const Ref<Collider>& shape : part->GetAll<Collider>()) passedThrough.push_back(shape);
}

void AddTail(Ref<Node> root) {
    const Ref<Node> tail = AddModel(root, "Tail", Modelled("HelicopterTail", DrawTail))->GetNode();
    for (const Bounds& box : TailShapes) tail->Add<BoxCollider>(box.Size(), box.Center());
    SeenThrough(tail);
}

Ref<Node> AddRotor(Ref<Node> hub, const std::string& name, float radius) {
    const Ref<Node> rotor = AddModel(hub, name, RotorMesh(radius))->GetNode();
    for (const Vec3 blades : {BladeSpan(radius), Across(BladeSpan(radius))}) rotor->Add<BoxCollider>(blades);
    SeenThrough(rotor);
    return rotor;
}

void BuildController(Ref<Node> root) {
    const auto controller = root->Add<HelicopterController>();
    controller->ConfigName = "Helicopter";
    controller->GroundLayerMask = {layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject};
    controller->TorqueForce = 25'000;
    controller->RigidbodyAngularDrag = 4;
    controller->OpenCabineSound = Clip(Sound::Door);
    controller->EngineAudioSource = AddLoop(root, "Cabin", 0.5f);
}

void BuildGunMount(Ref<Node> root) {
    root->Add<AudioSource>();
    const auto mount = root->Add<HelicopterGunController>();
    mount->MinigunPrefab = VehicleGunTemplate(VehicleGun::Minigun);
    mount->LauncherPrefab = VehicleGunTemplate(VehicleGun::RocketPod);
}

void BuildDetails(Ref<Node> root, const ChassisPlan& plan) {
    const auto details = root->Add<HelicopterSpecific>();
    DescribeVehicle(*details, VehicleList::Helicopter, plan, SeatPose::Driving);
    details->GetOutAnimationTime = 2.8f;
    const Ref<Node> cabin = root->AddChild("Cabin");
    const MeshPtr door = Modelled("HelicopterDoor", [](MeshBuilder& mesh) {
        mesh.Paint(Olive).BevelBox({0, 0, -0.45f}, {0.06f, 0.9f, 0.9f}, 0.02f);
    });
    AddModel(cabin, "LeftDoor", door)->GetNode()->SetLocalPosition({-0.93f, 1.4f, 0.85f});
    details->CabinAnimator = cabin->Add<Animator>(DoorGraph({{"Open", "LeftDoor"}}, details->GetOutAnimationTime));
}

}  // namespace

void BuildHelicopter(Ref<Node> root) {
    const ChassisPlan plan{.Hull = {{-1, SkidHeight, -1.9f}, {1, 2.4f, 2}},
                           .Mass = 2500,
                           .Health = 1500,
                           .MaxSpeed = 140,
                           .Height = 3,
                           .Seat = {0, 1.15f, 0.5f},
                           .SideReach = RocketPod.x + PodRadius,
                           .Wreck = FuselageMesh()};
    const auto helicopter = root->Add<DrivableHelicopter>();
    AddLoop(root, "RotorSound", 0.7f)->Clip = Clip(Loop::Rotor);
    BuildChassis(*helicopter, plan);
    AddFeet(*helicopter, {{-1, 0, -1.4f}, {1, SkidHeight, 1.85f}});
    AddHullBox(*helicopter, {{-0.2f, 1.6f, -5.8f}, {0.2f, 2.2f, -1.9f}});
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 pod = RocketPod * Vec3(side, 1, 1);
        AddHullBox(*helicopter, {pod - Vec3(PodRadius, PodRadius, 0.8f), pod + Vec3(PodRadius, PodRadius, 0.5f)});
    }
    AddModel(root, "Fuselage", Modelled("HelicopterCabin", DrawCabin));
    AddTail(root);
    helicopter->BigBlade = AddRotor(root->AddChild("Mast", Mast), "Rotor", 4.8f);
    helicopter->SmallBlade = root->AddChild("TailHub", TailHub);
    AddRotor(helicopter->SmallBlade, "TailRotor", 0.8f)->SetLocalEuler({0, 0, 90});
    helicopter->MinigunPoint = root->AddChild("Minigun", {0, 0.55f, 2.5f});
    for (const float side : {-1.0f, 1.0f})
        helicopter->RocketsPoints.push_back(root->AddChild("RocketPod", RocketPod * Vec3(side, 1, 1) + axis::Forward));
    helicopter->SoundsPrefab = root->Add<VehicleSound>();
    helicopter->VehicleControllerPrefab = Template("HelicopterController", BuildController);
    helicopter->GunControllerPrefab = Template("HelicopterGuns", BuildGunMount)->Get<GunMount>();
    helicopter->VehicleSpecificPrefab =
        Template("HelicopterDetails", [&](Ref<Node> node) { BuildDetails(node, plan); })->Get<VehicleSpecific>();
}

}  // namespace content

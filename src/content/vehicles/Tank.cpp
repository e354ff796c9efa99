/*
 * Builds the drivable tank: hull, wheels, belts, turret and gun, with the templates for its engine
 * control, its gun mount and its description. BuildTank runs the steps in order: the chassis
 * first, then the wheels and belts of both sides, then the turret, which looks up the hull's
 * RigidBody and VehicleStatus and so has to come later. The turret is a second rigid body, hinged
 * to the hull. One ChassisPlan feeds the chassis, the visible hull and the description, so these
 * agree on size, mass and speed.
 */
#include "content/effects/Effects.h"
#include "content/kit/Painter.h"
#include "content/vehicles/Chassis.h"
#include "content/weapons/Weapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/tank/TankController.h"
#include "game/vehicles/tank/TankGunController.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;

constexpr float Mass = 12'000;      // Kilograms.
constexpr float HalfTrack = 1.35f;  // Metres, like the rest.
constexpr float WheelRadius = 0.42f;
constexpr float BarrelLength = 3.2f;
constexpr float LinkLength = 0.4f;
// Four axles on two sides make eight wheels, and the Mass / 8 in BuildTank counts on that: 1500 kg
// a wheel. Change the divisor along with this list.
constexpr float Axles[] = {-1.8f, -0.6f, 0.6f, 1.8f};

MeshPtr HullMesh() {
    return Modelled("TankHull", [](MeshBuilder& mesh) {
        mesh.Paint(ArmyGreen)
            .BevelBox({0, 0.75f, 0}, {2.1f, 0.7f, 5}, 0.2f)
            .TaperedBox({0, 1, 0}, {3.3f, 5.3f}, {2.7f, 4}, 0.5f, {0, -0.3f});
        mesh.BothSides([&] {
            mesh.Paint(Olive).Cylinder({0.3f, 1.35f, -2.6f}, {1.2f, 1.35f, -2.6f}, 0.22f);
            mesh.Paint(Headlight).Box({1.1f, 1.2f, 2.3f}, {0.25f, 0.16f, 0.16f});
        });
    });
}

/// A belt around the wheels of one side. Its picture repeats along it, once for each link.
Ref<Renderer> AddTrack(Ref<Node> root, float x) {
    const MeshPtr belt = Modelled("TankTrack", [](MeshBuilder& mesh) {
        // The loop as seen from the side: the top from front to rear, down the slanted rear,
        // forward along the ground and up the slanted front.
        constexpr Vec3 Corners[] = {{0, 0.95f, 2.6f}, {0, 0.95f, -2.6f}, {0, 0.02f, -2.05f}, {0, 0.02f, 2.05f}};
        constexpr Vec3 Edge{0.29f, 0, 0};
        mesh.Paint(colors::White);
        for (std::size_t i = 0; i < std::size(Corners); ++i) {
            const Vec3 from = Corners[i];
            const Vec3 to = Corners[(i + 1) % std::size(Corners)];
            // Rounding gives each stretch a whole number of links, so that the picture meets
            // itself at the corners. The 5.2 m top takes 13 links, the 4.1 m bottom 10.25, rounded
            // to 10, and each slanted end of 1.08 m takes 2.7, rounded to 3.
            mesh.Quad(from + Edge, to + Edge, to - Edge, from - Edge,
                      {{0, 0}, {std::round(Distance(from, to) / LinkLength), 1}});
        }
    });
    const TexturePtr link = PaintedTexture("TrackLink", 16, 16, [](Painter& paint) {
        // The belt's coordinates run up to 13, far past the picture's own 0 to 1, so the texture
        // has to repeat.
        paint.Repeating().Fill(Charcoal).Rectangle({{0, 0}, {6, 16}}, Gunmetal.Shaded(1.3f));
    });
    // The belt is a sheet without thickness, and its inner face shows between the wheels, hence
    // two-sided.
    const auto model =
        AddModel(root, "Track", belt, Share(Material{.Name = "Track", .Picture = link, .TwoSided = true}));
    model->GetNode()->SetLocalPosition(axis::Right * x);
    return model;
}

void AddTurret(DrivableTank& tank) {
    const MeshPtr turret = Modelled("TankTurret", [](MeshBuilder& mesh) {
        mesh.Paint(ArmyGreen).TaperedBox({}, {2.1f, 2.6f}, {1.5f, 1.8f}, 0.7f, {0, -0.15f});
        mesh.Paint(Olive).Cylinder({0.3f, 0.7f, -0.3f}, {0.3f, 0.84f, -0.3f}, 0.34f);
        mesh.Paint(Black).Cylinder({-0.6f, 0.7f, -0.8f}, {-0.6f, 2, -0.9f}, 0.015f, 4);
    });
    const MeshPtr barrel = Modelled("TankBarrel", [](MeshBuilder& mesh) {
        mesh.Paint(Olive).BevelBox({}, {0.6f, 0.45f, 0.6f}, 0.1f).Cylinder({}, {0, 0, BarrelLength}, 0.1f);
        mesh.Paint(Gunmetal).Cylinder({0, 0, BarrelLength - 0.4f}, {0, 0, BarrelLength}, 0.15f);
    });
    tank.Tower = AddModel(tank.GetNode(), "Turret", turret)->GetNode();
    tank.Tower->SetLocalPosition({0, 1.52f, -0.2f});
    tank.Tower->Add<RigidBody>(600)->SetAngularDrag(6);
    // The turret's box is on a body of its own, which the camera would take for a wall behind the driver.
    tank.GetNode()->GetInChildren<VehicleStatus>()->AdditionalColliders.push_back(
        tank.Tower->Add<BoxCollider>(Vec3(1.8f, 0.6f, 2.2f), Vec3(0, 0.38f, 0)));
    const auto ring = tank.Tower->Add<HingeJoint>();
    // The hinge leaves the turret free to turn about the vertical and holds it to the hull
    // otherwise, so the hull's body has to exist by now.
    ring->Connected = tank.GetNode()->Get<RigidBody>();
    ring->Axis = axis::Up;
    // The turret turns on a body of its own, outside the hull's, so what knocks it reaches the tank only through this.
    tank.Tower->Add<OnCollisionEnterRerouting>()->Reciever = &tank;
    tank.MainGun = AddModel(tank.Tower, "Barrel", barrel)->GetNode();
    tank.MainGun->SetLocalPosition({0, 0.36f, 1});
    // The muzzle lies 0.2 m beyond the barrel's end. With the turret at rest that is 4.2 m ahead
    // of the tank's origin (-0.2 + 1 + 3.4) and 1.88 m up.
    tank.MainGunOut = tank.MainGun->AddChild("Muzzle", {0, 0, BarrelLength + 0.2f});
}

void BuildController(Ref<Node> root) {
    const auto controller = root->Add<TankController>();
    controller->ConfigName = "Tank";
    controller->EngineTorque = 2400;
    controller->BrakeTorque = 5000;
    // A wheel that turns by one degree moves the belt by DegToRad * 0.42, about 0.0073 m, which is
    // 0.0183 of a 0.4 m link. A thousand times that gives about 18.3.
    controller->TrackScrollSpeedMultipler = 1000 * DegToRad * WheelRadius / LinkLength;  // So that the links grip.
    controller->SteerTorque = 4.5f;
    controller->EngineRunningAudioSource = AddLoop(root, "Engine", 0.6f);
    controller->EngineRunningAudioClip = Clip(Loop::TankEngine);
    controller->WheelSlipPrefab = EffectTemplate(EffectKind::WheelDust);
    controller->NormalExhaustGas = EffectTemplate(EffectKind::Exhaust);
    controller->HeavyExhaustGas = EffectTemplate(EffectKind::HeavyExhaust);
}

void BuildGunMount(Ref<Node> root) {
    root->Add<AudioSource>();
    const auto mount = root->Add<TankGunController>();
    mount->LauncherPrefab = VehicleGunTemplate(VehicleGun::TankCannon);
    mount->FirekickForce = 3;
    mount->RotationTorque = 6000;
}

}  // namespace

void BuildTank(Ref<Node> root) {
    // The hull's box ends at 1.5 m, just under the turret's origin at 1.52 m. The same mesh serves
    // as the standing hull and as the wreck.
    const ChassisPlan plan{.Hull = {{-1.65f, 0.45f, -2.6f}, {1.65f, 1.5f, 2.6f}},
                           .Mass = Mass,
                           .Health = 4000,
                           .MaxSpeed = 45,
                           .Height = 2.3f,
                           .Seat = {0, 1, 0},
                           .Wreck = HullMesh()};
    const auto tank = root->Add<DrivableTank>();
    BuildChassis(*tank, plan);
    root->GetInChildren<VehicleStatus>()->IsArmored = true;
    AddModel(root, "Hull", plan.Wreck);
    for (const float z : Axles) {
        // Each wheel joins the list of its own side, from rear to front. Its centre sits one
        // radius up, so that it touches the ground at height zero.
        for (const auto& [track, x] : {std::pair{&tank->Left, -HalfTrack}, {&tank->Right, HalfTrack}})
            track->WheelColliders.push_back(
                AddWheel(*tank, {{x, WheelRadius, z}, Mass / 8, WheelMesh(WheelRadius, 0.45f, Olive), 0.6f}));
    }
    tank->Left.TrackObject = AddTrack(root, -HalfTrack);
    tank->Right.TrackObject = AddTrack(root, HalfTrack);
    AddTurret(*tank);
    tank->ExhaustGasPoint = root->AddChild("Exhaust", {0, 1.1f, -2.8f});
    tank->SoundsPrefab = root->Add<VehicleSound>();
    tank->VehicleControllerPrefab = Template("TankController", BuildController);
    tank->GunControllerPrefab = Template("TankGuns", BuildGunMount)->Get<GunMount>();
    // This borrows the local plan, so it has to run before BuildTank returns.
    const auto describe = [&](Ref<Node> node) {
        DescribeVehicle(*node->Add<VehicleSpecific>(), VehicleList::Tank, plan, SeatPose::Driving);
    };
    tank->VehicleSpecificPrefab = Template("TankDetails", describe)->Get<VehicleSpecific>();
}

}  // namespace content

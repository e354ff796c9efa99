/*
 * Turns a car's table entry into a drivable vehicle, or into a template holding one. `PlanOf`
 * reduces the shape to a `ChassisPlan`, which `Assemble` hands to the chassis code before it adds
 * the roof, controller, details, paint, wheels and siren. The chassis has to come first, because
 * later steps look up the status, hull and centre of mass that it creates. The body mesh is used
 * on the root as the simple model, again in the details template with doors and brake lights, and
 * once more for the wreck.
 */
#include "content/effects/Effects.h"
#include "content/kit/Painter.h"
#include "content/vehicles/CarModels.h"
#include "content/vehicles/Vehicles.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/cars/CarController.h"
#include "game/vehicles/cars/CarSpecific.h"
#include "game/vehicles/cars/DrivableCar.h"
#include "game/world/map/MarkForMiniMap.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

constexpr float ControllerPull = 11'000;  // Newtons with which a car of acceleration 1 is driven.
constexpr float TyreWidth = 0.26f;        // Metres.
constexpr float FrontGrip = 1.75f;
constexpr float RearGrip = 2.2f;  // More, so that it never spins.

// A livery wins; otherwise the model's number picks from the palette and wraps round at its end,
// so with 8 paints model 10 would get paint 2. The result depends on the model alone, so the body
// and the doors, which ask separately, agree.
Color FirstPaint(const CarModel& car) {
    return car.Livery.value_or(palette::CarPaints[static_cast<std::size_t>(car.Model) % std::size(palette::CarPaints)]);
}

ChassisPlan PlanOf(const CarModel& car) {
    const CarShape& shape = car.Shape;
    // Puts the tyre's outer face 2 cm beyond the hull's side. A width of 1.8 gives 0.79, and half
    // a tyre more makes 0.92 against the hull's 0.9.
    const float track = (shape.Width - TyreWidth) / 2 + 0.02f;
    // The hull's floor lies 4 cm below the hubs, at 0.3 m for a 0.34 m wheel, which keeps the box
    // clear of the ground.
    ChassisPlan plan{.Hull = {{-shape.Width / 2, shape.WheelRadius - 0.04f, -shape.Length / 2},
                              {shape.Width / 2, shape.Belt, shape.Length / 2}},
                     .Mass = car.Mass,
                     .Health = 300 + car.Mass / 4,
                     .MaxSpeed = car.MaxSpeed,
                     .Height = car.HasCargo() ? car.CargoBox().Max.y : shape.Roof,
                     .Seat = shape.Seat(),
                     .Wreck = CarBodyMesh(car)};
    // Front axle first, and left before right. The y of a hub doubles as the wheel's radius, which
    // the wreck and `Assemble` both read from it.
    for (const float z : {shape.Axle(), -shape.Axle()}) {
        for (const float x : {-track, track}) plan.WreckWheels.push_back({x, shape.WheelRadius, z});
    }
    return plan;
}

Ref<Node> ControllerTemplate() {
    return Template("CarController", [](Ref<Node> root) {
        const auto controller = root->Add<CarController>();
        controller->EngineAudioSource = AddLoop(root, "Engine", 0.6f);
        controller->BrakeAudioSource = AddLoop(root, "Brakes", 0.5f);
        controller->ScratchParticles = EffectTemplate(EffectKind::ScrapeSparks);
        controller->standartFrictionMaterial = std::make_shared<Surface>(Surface{0.2f, 0, Surface::Combine::Minimum});
    });
}

Ref<CarSpecific> DetailsTemplate(const CarModel& car) {
    const auto build = [&](Ref<Node> root) {
        const auto details = root->Add<CarSpecific>();
        DescribeVehicle(*details, car.Model, PlanOf(car), SeatPose::Driving);
        // Has to follow `DescribeVehicle`, which switches the radio off.
        details->HasRadio = car.Trim != CarTrim::Robot;
        details->EngineSounds = {Clip(car.Engine)};
        details->GearShiftSound = Clip(Sound::GearShift);
        details->BrakeSound = Clip(Loop::Skid);
        details->PitchOffset = 0.25f;
        details->BodyRenderers = {AddPainted(root, "Body", CarBodyMesh(car), FirstPaint(car))};
        AddModel(root, "Doorways", CarDoorwaysMesh(car));
        details->Taillights = {AddModel(root, "BrakeLights", BrakeLightsMesh(car))->GetNode()};
        details->Taillights.front()->SetActive(false);

        // One animator on this node swings both doors. `DoorGraph` finds them by name, so the
        // names given below and in the graph have to stay the same.
        const Ref<Node> doors = root->AddChild("Doors");
        for (const bool right : {false, true}) {
            const auto door =
                AddPainted(doors, right ? "RightDoor" : "LeftDoor", CarDoorMesh(car, right), FirstPaint(car));
            // The mesh is modelled around its hinge, so the node sits on the hinge and turning it
            // swings the door. An x factor of -1 moves the hinge to the right side.
            door->GetNode()->SetLocalPosition(car.Shape.Hinge() * Vec3(right ? -1 : 1, 1, 1));
            details->BodyRenderers.push_back(door);
        }
        details->CarAnimator = doors->Add<Animator>(
            DoorGraph({{"LeftOpen", "LeftDoor"}, {"RightOpen", "RightDoor"}}, details->GetOutAnimationTime));
    };
    return Template(EnumName(car.Model) + "Details", build)->Get<CarSpecific>();
}

void AddSiren(Ref<Node> root, const CarShape& shape) {
    // The z is the middle of the roof: the cabin's ends at the belt, each moved in by its rake.
    // Ends at -1.6 and 0.9 with rakes of 0.4 and 0.7 leave a roof from -1.2 to 0.2, so the bar
    // sits at -0.5.
    const Vec3 bar{0, shape.Roof + 0.16f, (shape.CabinBack + shape.BackRake + shape.CabinFront - shape.FrontRake) / 2};
    const auto beacon = [&](const std::string& name, float x, Color color) {
        const MeshPtr lamp = Modelled(name, [color](MeshBuilder& mesh) {
            mesh.Part(part::Glow).Paint(color).Box({}, {0.5f, 0.13f, 0.25f});
            mesh.Part(part::Additive).Paint(color.WithAlpha(0.4f)).Ellipsoid({}, {0.5f, 0.28f, 0.36f}, 8);
        });
        const Ref<Node> node = AddModel(root, name, lamp)->GetNode();
        node->SetLocalPosition(bar + axis::Right * x);
        node->SetActive(false);
        return node;
    };
    const auto mark = [&](const std::string& name, Color color) {
        const Ref<Node> node = root->AddChild(name);
        node->SetActive(false);
        const auto dot = node->Add<MarkForMiniMap>();
        // White, so that the tint alone decides the colour and both marks can use the same
        // picture.
        dot->IconImage =
            PaintedSprite("PoliceDot", 32, 32, [](Painter& paint) { paint.Disc(paint.Center(), 15, colors::White); });
        dot->Color = color;
        dot->IconScale = 12;
        return node;
    };
    const auto siren = root->Add<PoliceSiren>();
    siren->RedLight = beacon("RedBeacon", -0.3f, palette::TailLight);
    siren->BlueLight = beacon("BlueBeacon", 0.3f, palette::Blue);
    siren->RedMark = mark("RedMark", palette::Red);
    siren->BlueMark = mark("BlueMark", palette::Blue);
    siren->SirenAudioSource = AddLoop(root, "Siren", 0.5f);
    // Replaces the 50 m that `AddLoop` has set, so it has to come after that call.
    siren->SirenAudioSource->MaxDistance = 140;
    siren->SirenSound = Clip(Loop::Siren);
}

void Assemble(Ref<DrivableCar> vehicle, const CarModel& car) {
    const Ref<Node> root = vehicle->GetNode();
    const CarShape& shape = car.Shape;
    const ChassisPlan plan = PlanOf(car);
    BuildChassis(*vehicle, plan);
    // Only a slab for the roof, so that the driver can be shot through the windows.
    const float half = shape.Width / 2 - 0.2f;
    // The slab is 11 cm thick, 20 cm narrower than the car on either side, and begins halfway
    // along the rear rake. An open car has no roof to hit.
    if (car.Trim != CarTrim::OpenTop) {
        AddHullBox(*vehicle, {{-half, shape.Roof - 0.08f, shape.CabinBack + shape.BackRake / 2},
                              {half, shape.Roof + 0.03f, shape.CabinFront - shape.FrontRake}});
    }
    if (car.HasCargo()) AddHullBox(*vehicle, car.CargoBox());

    // The wanted force is `Pull * Mass`, here expressed in units of the controller's force. A car
    // of 1100 kg with a pull of 5 needs 5500 N, which gives 0.5.
    vehicle->Acceleration = car.Pull * car.Mass / ControllerPull;
    vehicle->VehicleControllerPrefab = ControllerTemplate();
    vehicle->VehicleSpecificPrefab = DetailsTemplate(car);
    vehicle->SoundsPrefab = root->Add<VehicleSound>();
    const auto body = AddPainted(root, "Body", CarBodyMesh(car), FirstPaint(car));
    vehicle->SimpleModel = body->GetNode();
    vehicle->BodyRenderers = {body};
    if (!car.Livery) OfferPaints(*vehicle, palette::CarPaints);

    const auto steering = root->Add<SteeringWheels>();
    // The driven car takes its hubs from the wreck's list, so the wheels fly off from where they
    // were. A hub with positive z is a front wheel: it steers and gets the lower grip. Each of the
    // four carries a quarter of the mass.
    for (const Vec3 hub : plan.WreckWheels) {
        const auto wheel =
            AddWheel(*vehicle, {hub, car.Mass / 4, WheelMesh(hub.y, TyreWidth), hub.z > 0 ? FrontGrip : RearGrip});
        if (hub.z > 0) steering->Wheels.push_back(wheel);
    }
    if (car.Trim == CarTrim::Police) AddSiren(root, shape);
}

}  // namespace

void BuildCar(Ref<Node> root, VehicleList model) { Assemble(root->Add<DrivableCar>(), CarOf(model)); }

Ref<DrivableVehicle> HeroCarTemplate() {
    const auto build = [](Ref<Node> root) {
        // `Assemble` asks for no more than a `DrivableCar`, so this other kind of vehicle gets the
        // same parts as a car from `BuildCar`.
        Assemble(root->Add<DrivableCarForTransformer>(), CarOf(VehicleList::RobotCar));
    };
    return Template("HeroCar", build)->Get<DrivableVehicle>();
}

Ref<DrivableVehicle> RobotCarTemplate(Ref<Node> robot) {
    const auto build = [robot](Ref<Node> root) {
        BuildCar(root, VehicleList::RobotCar);
        // Needs the component that `BuildCar` has just added. The purple is appended to any paints
        // already offered and does not replace them.
        OfferPaints(*root->Get<DrivableVehicle>(), std::array{palette::Purple});
        root->Add<CarTransformer>()->NPCRobotPrefab = robot;
    };
    // The robot's name is part of the template's name, which keeps the cars of differently named
    // robots apart.
    return Template(robot->Name() + "Car", build)->Get<DrivableVehicle>();
}

}  // namespace content

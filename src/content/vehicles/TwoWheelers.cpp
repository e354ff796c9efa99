/*
 * Builds the three motorcycles and the bicycle from shared measurements. Both builders make a
 * ChassisPlan with PlanOf, pass it to Assemble for chassis, wheels and head sensor, then add the
 * visible body and the templates for control and description. Saddle, grips and hubs are fixed
 * points from the bike's origin, and meshes, rider and handlebar are all laid out from them. A
 * motorcycle's details hold a second body, with a handlebar that turns and recorded arm poses for
 * the rider, while the bicycle carries its rider's skeleton itself.
 */
#include "content/characters/Poses.h"
#include "content/effects/Effects.h"
#include "content/vehicles/Chassis.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "game/core/Layers.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/bikes/BikeController.h"
#include "game/vehicles/bikes/MotorcycleController.h"
#include "game/vehicles/bikes/MotorcycleSpecific.h"
#include "game/vehicles/bikes/TwoWheeler.h"

using namespace engine;
using namespace game;

namespace content {

namespace {

using namespace palette;

constexpr float RiddenMass = 500;     // Kilograms.
constexpr float WheelRadius = 0.34f;  // Metres, like the next.
constexpr float HalfBase = 0.72f;
// The seat, the frame and the grips follow from this point. The grips come out at (0, 1.1, 0.37).
constexpr Vec3 Saddle{0, 0.95f, -0.28f};
constexpr Vec3 Grips = Saddle + Vec3(0, 0.15f, 0.65f);
// One radius above the ground, so the wheels just touch it. The hubs lie 1.44 m apart.
constexpr Vec3 FrontHub{0, WheelRadius, HalfBase};
constexpr Vec3 RearHub{0, WheelRadius, -HalfBase};

struct Motorcycle {
    VehicleList Model;
    Color Paint;
    float MaxSpeed;
};

// BuildMotorcycle looks its model up here and uses the row without checking for a miss, so a model
// that is sent there needs a row.
constexpr Motorcycle Motorcycles[] = {
    {VehicleList::Motorbike, Blue, 110}, {VehicleList::Chopper, Maroon, 100}, {VehicleList::Sportbike, Lime, 150}};

/// Around the middle of the grips.
MeshPtr HandlebarMesh(float tube) {
    // The tube's width is part of the name, so the motorcycles' 0.025 bar and the bicycle's 0.016
    // one don't share a name.
    return Modelled(fmt::format("Handlebar{}", tube), [tube](MeshBuilder& mesh) {
        mesh.BothSides([&] {
            // The fork runs down to the front hub. The mesh is centred on the grips, so the hub is
            // given relative to them, at (0, -0.76, 0.35), and moved 0.09 m aside to pass the
            // wheel.
            mesh.Paint(Chrome).Tube({{0.2f, 0, 0}, {0.08f, -0.04f, 0.08f}, FrontHub - Grips + axis::Right * 0.09f},
                                    tube);
            mesh.Paint(Rubber).Cylinder({0.18f, 0, 0}, {0.34f, 0, 0}, 0.024f, 6);
        });
        mesh.Paint(Chrome).Cylinder({-0.09f, -0.04f, 0.08f}, {0.09f, -0.04f, 0.08f}, tube, 6);
    });
}

MeshPtr MotorcycleMesh(VehicleList model) {
    return Modelled(EnumName(model) + "Body", [model](MeshBuilder& mesh) {
        mesh.Paint(Gunmetal).BevelBox({0, 0.48f, 0.02f}, {0.32f, 0.36f, 0.56f}, 0.06f);
        // The builder keeps its current part and paint until they are changed, so the order of
        // these calls matters.
        mesh.Paint(model == VehicleList::Chopper ? Leather : Black)
            .BevelBox({0, 0.8f, -0.36f}, {0.28f, 0.1f, 0.62f}, 0.04f);
        mesh.BothSides([&] {
            mesh.Paint(Chrome).Cylinder({0.18f, 0.34f, 0.1f}, {0.2f, 0.46f, -0.9f}, 0.045f, 6);
            mesh.Paint(Charcoal).Beam({0.11f, 0.45f, -0.15f}, RearHub + axis::Right * 0.11f, {0.04f, 0.07f});
            if (model == VehicleList::Chopper)
                mesh.Paint(Leather).BevelBox({0.22f, 0.6f, -0.72f}, {0.14f, 0.26f, 0.38f}, 0.04f);
        });
        mesh.Part(part::Glow).Paint(Headlight).Sphere({0, 0.9f, 0.66f}, 0.09f, 8);
        mesh.Paint(TailLight).Box({0, 0.76f, -1}, {0.14f, 0.06f, 0.04f});
        // Tank and tail are modelled in white, as the kind's colour comes later, through
        // AddPainted. The fairing of the sport bike below stays in the same part and paint.
        mesh.Part(PaintedPart).Paint(White).Ellipsoid({0, 0.83f, 0.18f}, {0.19f, 0.16f, 0.33f});
        mesh.BevelBox({0, 0.73f, -0.66f}, {0.24f, 0.09f, 0.66f}, 0.03f);
        if (model == VehicleList::Sportbike)
            mesh.TaperedBox({0, 0.42f, 0.26f}, {0.4f, 0.3f}, {0.34f, 0.34f}, 0.56f, {0, 0.22f});
    });
}

MeshPtr BicycleMesh() {
    return Modelled("BicycleFrame", [](MeshBuilder& mesh) {
        const Vec3 crank = Saddle + Vec3(0, -0.65f, 0.25f);
        const Vec3 post = Saddle - axis::Up * 0.2f;
        // This point lies on the fork: 0.2 m below the grips, the fork has come 0.14 m forward.
        // The frame thus meets the handlebar, though they are separate meshes.
        const Vec3 head = Grips + Vec3(0, -0.2f, 0.14f);
        mesh.Paint(Black).BevelBox(Saddle - axis::Up * 0.12f, {0.16f, 0.06f, 0.28f}, 0.02f);
        mesh.Paint(Steel).Cylinder(crank - axis::Right * 0.05f, crank + axis::Right * 0.05f, 0.1f);
        mesh.Part(PaintedPart).Paint(White);
        // A front triangle of crank, post and head, then two tubes back to the rear hub. The front
        // wheel hangs on the handlebar's fork instead.
        for (const auto& [from, to] :
             {std::pair{crank, post}, {crank, head}, {post, head}, {post, RearHub}, {crank, RearHub}})
            mesh.Cylinder(from, to, 0.024f, 6);
    });
}

MeshPtr SpokedWheelMesh() {
    return Modelled("SpokedWheel", [](MeshBuilder& mesh) {
        // The ring's middle lies at 0.31 m and the tyre is 0.03 m thick around it, so the outer
        // edge matches WheelRadius.
        mesh.Paint(Rubber).Torus({}, axis::Right, WheelRadius - 0.03f, 0.03f, 16, 5).Paint(Chrome);
        // Four bars across the hub look like eight spokes. Each is 0.6 m long, so its ends lie 0.3
        // m out, hidden in the tyre, which spans 0.28 to 0.34 m.
        for (const float turn : {0.0f, 45.0f, 90.0f, 135.0f})
            mesh.At({}, {turn, 0, 0}, [&] { mesh.Box({}, {0.01f, 2 * WheelRadius - 0.08f, 0.01f}); });
    });
}

ChassisPlan PlanOf(float maxSpeed, MeshPtr body) {
    // The box starts 0.3 m above the ground, so that the wheels carry the bike and not its hull.
    return {.Hull = {{-0.22f, 0.3f, -0.95f}, {0.22f, 0.85f, 0.95f}},
            .Mass = RiddenMass,
            .Health = 300,
            .MaxSpeed = maxSpeed,
            .Height = 1.2f,
            .Seat = Saddle,
            .Wreck = std::move(body),
            .WreckWheels = {FrontHub, RearHub}};
}

void Assemble(TwoWheeler& bike, const ChassisPlan& plan, MeshPtr wheel) {
    const Ref<Node> root = bike.GetNode();
    // This comes first, since the entry points and the driver's position are read from the bike
    // right below.
    BuildChassis(bike, plan);
    auto& sides = bike.VehiclePoints.EnterFromPositions;
    std::swap(sides[0], sides[1]);  // Its right side comes first.
    bike.DriverStatPoint = bike.VehiclePoints.DriverPosition;
    bike.SoundsPrefab = root->Add<VehicleSound>();
    // Only the front wheel is listed for steering. Each wheel bears half the ridden mass, 250 kg.
    root->Add<SteeringWheels>()->Wheels = {AddWheel(bike, {FrontHub, RiddenMass / 2, wheel, 2})};
    AddWheel(bike, {RearHub, RiddenMass / 2, wheel, 2.6f});

    // The trigger spans heights from 1.3 to 1.6 m, above the hull's box, which ends at 0.85 m. It
    // notices what would strike the rider but pass over the bike.
    const Ref<Node> head = root->AddChild("HeadSensor", {0, 1.45f, 0.7f});
    head->SetLayer(layers::ObstacleSensor);
    head->Add<BoxCollider>(Vec3(0.3f, 0.3f, 0.7f))->SetTrigger(true);
    bike.BikeTrigger = head->Add<BikeTrigger>();
}

Ref<Node> MotorcycleControllerTemplate() {
    return Template("MotorcycleController", [](Ref<Node> root) {
        const auto controller = root->Add<MotorcycleController>();
        controller->ConfigName = "Bike";
        controller->EngineTorque = 900;
        controller->SteerAngle = 14;
        controller->EngineAudioSource = AddLoop(root, "Engine", 0.6f);
        controller->BrakeAudioSource = AddLoop(root, "Brakes", 0.4f);
        controller->ScratchParticles = EffectTemplate(EffectKind::ScrapeSparks);
    });
}

/// Poses the seated skeleton at each lock, for the rider's arms to copy.
void AddHands(MotorcycleSpecific& details) {
    constexpr float GripTravel = 0.05f;  // Metres that a grip moves at full lock.
    // Helm, HelmAngle and Skeleton are read here, so they have to be set before this function is
    // called.
    const auto hands = details.GetNode()->Add<MotorcicleHandsPositionController>();
    hands->SteeringWheel = details.Helm;
    hands->MaxSteeringAngle = details.HelmAngle;
    details.HandsController = hands;

    const auto bone = [&](const char* name) { return details.Skeleton->FindDescendant(name); };
    // Each call starts afresh from the riding pose, so offsets don't add up. At -1 the left wrist
    // comes back 5 cm and the right one goes forward 5 cm, as in a turn to the left.
    const auto steer = [&](float toTheRight) {
        Pose pose = poses::Riding;
        pose.LeftArm.Wrist.z += GripTravel * toTheRight;
        pose.RightArm.Wrist.z -= GripTravel * toTheRight;
        ApplyPose(details.Skeleton, pose);
    };
    // The recordings below are taken from these bones, so they have to be known first.
    hands->SetArms(bone("upper_arm.L"), bone("forearm.L"), bone("upper_arm.R"), bone("forearm.R"));
    steer(-1);
    hands->SetLeftPosition();
    steer(1);
    hands->SetRightPosition();
    // The middle comes last, which leaves the skeleton in the plain riding pose.
    steer(0);
    hands->SetMiddlePosition();
    hands->LetGo();
}

Ref<VehicleSpecific> MotorcycleDetails(const Motorcycle& kind, const ChassisPlan& plan) {
    // It borrows kind and plan, so it has to run while both still exist.
    const auto build = [&](Ref<Node> root) {
        const auto details = root->Add<MotorcycleSpecific>();
        DescribeVehicle(*details, kind.Model, plan, SeatPose::Riding);
        details->EngineSounds = {Clip(Loop::BikeEngine)};
        details->GearShiftSound = Clip(Sound::GearShift);
        details->BrakeSound = Clip(Loop::Skid);
        details->GetOutAnimationTime = 1;
        details->BodyRenderers = {AddPainted(root, "Body", plan.Wreck, kind.Paint)};
        // The handlebar turns about its own z, which therefore points up.
        const Ref<Node> column = root->AddChild("Column", Grips);
        column->SetLocalEuler({-90, 0, 0});
        details->Helm = column->AddChild("Helm");
        details->HelmAngle = 10;
        // Turning back by 90 degrees cancels the column's tilt, so the bar looks upright while the
        // helm keeps its tilted axis.
        AddModel(details->Helm, "Handlebar", HandlebarMesh(0.025f))->GetNode()->SetLocalEuler({90, 0, 0});
        details->FrontWheelPoint = details->Helm->AddChild("FrontWheelPoint");
        // FrontHub is measured from the bike's origin and not from the tilted helm, hence SetPose.
        // As a child of the helm, the point still swings with it.
        details->FrontWheelPoint->SetPose(FrontHub, {});
        // Last, because the hands need the helm and the skeleton.
        AddHands(*details);
    };
    return Template(EnumName(kind.Model) + "Details", build)->Get<VehicleSpecific>();
}

}  // namespace

void BuildMotorcycle(Ref<Node> root, VehicleList model) {
    const Motorcycle& kind = *std::ranges::find(Motorcycles, model, &Motorcycle::Model);
    const ChassisPlan plan = PlanOf(kind.MaxSpeed, MotorcycleMesh(model));
    const auto bike = root->Add<DrivableMotorcycle>();
    Assemble(*bike, plan, WheelMesh(WheelRadius, 0.16f));
    const auto body = AddPainted(root, "Body", plan.Wreck, kind.Paint);
    // Hung under the body, so that the handlebar goes wherever SimpleModel is shown or hidden.
    AddModel(body->GetNode(), "Handlebar", HandlebarMesh(0.025f))->GetNode()->SetLocalPosition(Grips);
    bike->SimpleModel = body->GetNode();
    bike->BodyRenderers = {body};
    bike->VehicleControllerPrefab = MotorcycleControllerTemplate();
    bike->VehicleSpecificPrefab = MotorcycleDetails(kind, plan);
}

void BuildBicycle(Ref<Node> root) {
    const ChassisPlan plan = PlanOf(35, BicycleMesh());
    const auto bike = root->Add<DrivableBike>();
    Assemble(*bike, plan, SpokedWheelMesh());
    AddPainted(root, "Frame", plan.Wreck, Orange);
    AddModel(root, "Handlebar", HandlebarMesh(0.016f))->GetNode()->SetLocalPosition(Grips);
    bike->metarig = AddSeatedSkeleton(root, "Saddle", Saddle, SeatPose::Riding)->Find("metarig");
    // The animator starts switched off, so the skeleton is left in its seated pose at first.
    root->Add<Animator>(BicycleGraph())->SetEnabled(false);

    // Like the description below, this borrows the local plan, here for its top speed, and has to
    // run before the function returns.
    bike->VehicleControllerPrefab = Template("BicycleController", [&](Ref<Node> node) {
        const auto controller = node->Add<BikeController>();
        controller->ConfigName = "Bike";
        controller->EngineTorque = 500;
        controller->SteerAngle = 22;
        controller->maxSpeed = plan.MaxSpeed;
        node->Add<BikeAnimatorController>()->TimeToSit = 0.3f;
    });
    const auto describe = [&](Ref<Node> node) {
        DescribeVehicle(*node->Add<VehicleSpecific>(), VehicleList::Bicycle, plan, SeatPose::Riding);
    };
    bike->VehicleSpecificPrefab = Template("BicycleDetails", describe)->Get<VehicleSpecific>();
}

}  // namespace content

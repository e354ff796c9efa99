/*
 * Runs one pooled car through driving, collisions, fire, blasts, parking and health sharing in a
 * simulated world. BuildCar describes the car's node tree, and the fixture takes an instance from
 * the pool and keeps references to it and to its VehicleStatus. The tests then act through Drive,
 * OnHit, OnContactBegin or an Explosion and advance the simulation before reading any state that
 * needs time to change. Several end by checking the pool's in-use count, so whatever a car borrows
 * while driven or destroyed must be given back.
 */
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/physics/SprungWheel.h"
#include "game/combat/Explosion.h"
#include "game/combat/FightTest.h"
#include "game/frontend/MenuPanelManager.h"
#include "game/input/VirtualInputRegistry.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/VehicleParts.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/cars/CarController.h"
#include "game/vehicles/cars/CarSpecific.h"
#include "game/vehicles/cars/DrivableCar.h"

using namespace engine;
using namespace game;

namespace {

// The root carries the body and the DrivableCar, while the collider, VehicleSource and
// VehicleStatus sit on the Hull child. Controller and details are only templates here; the tests
// expect them to be present while the car is driven and gone once it is parked or pooled.
void BuildCar(Ref<Node> root) {
    root->SetLayer(layers::BigDynamic);
    root->Add<RigidBody>(1300.0f);
    const auto car = root->Add<DrivableCar>();
    car->VehicleControllerPrefab = Template("CarController", [](Ref<Node> node) { node->Add<CarController>(); });
    car->VehicleSpecificPrefab = Template("Details", [](Ref<Node> node) {
                                     node->Add<CarSpecific>()->CarAnimator = node->Add<Animator>();
                                 })->Get<VehicleSpecific>();
    // At 0.3 the centre of mass lies below the hull box, which is centred at 0.9, and that helps
    // the car stay upright.
    car->VehiclePoints.CenterOfMass = root->AddChild("Centre", {0, 0.3f, 0});

    const auto hull = root->AddChild("Hull");
    hull->Add<BoxCollider>(Vec3(1.8f, 1, 4.2f), Vec3(0, 0.9f, 0));
    hull->Add<VehicleSource>();
    const auto status = hull->Add<VehicleStatus>();
    status->Health.Max = 100;
    status->SmokePoint = hull;
    status->Explosion = Template("Blast", [](Ref<Node> node) { node->Add<Explosion>(); });
    status->DestroyReplace = Template("Wreck", [](Ref<Node> node) {
        node->Add<DestroyedCar>()->LeftWheels = {node->AddChild("Loose wheel", {-1, 0, 0})->Add<RigidBody>()};
    });

    car->Wheels = root->AddChild("Wheels");
    const auto steering = root->Add<SteeringWheels>();
    // A corner's y stands for the z axis: (-1, 1) puts a wheel at (-0.8, 0.5, 1.3). Only the two
    // with positive z, the front ones, are handed to the steering.
    for (const Vec2 corner : {Vec2(-1, 1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        const auto wheel = car->Wheels->AddChild("Wheel", {corner.x * 0.8f, 0.5f, corner.y * 1.3f})->Add<SprungWheel>();
        if (corner.y > 0) steering->Wheels.push_back(wheel);
    }
}

void BuildControls(Ref<Node> root) {
    const Ref<Node> panel = root->AddChild("Car");
    panel->Add<CarControlPanel>()->ControlsType = ControlsType::Car;
    // The panel must exist before this line, because the menu opens on the Animator added to that
    // same node.
    root->Add<MenuPanelManager>()->FirstOpen = panel->Add<Animator>();
    root->Add<ControlsPanelManager>();
}

class Vehicles : public FightTest {
public:
    Vehicles() {
        Hero->stats.upgradeValues = {{StatsList::DrivingMaxSpeed, {1}}, {StatsList::CarAcceleration, {1}}};
        Build("Controls", BuildControls);
        for (const TypeOfSound sound : {TypeOfSound::CarHit, TypeOfSound::Explosion})
            Services->Get<PointSoundManager>()->AudioClips.push_back({.type = sound});
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height the car
        // is placed on.
        const auto ground = Services->AddChild("Ground", {0, -0.5f, 0});
        ground->SetLayer(layers::Terrain);
        ground->Add<BoxCollider>(Vec3(100, 1, 2000));
    }

    // Member initialisers run before the constructor body, so the car leaves the pool before the
    // controls and the ground exist. Status is read from Car and has to stay declared after it.
    Ref<DrivableCar> Car = Pools->GetFromPool<DrivableCar>(Template("Car", BuildCar));
    Ref<VehicleStatus> Status = Car->GetVehicleStatus();
};

TEST_F(Vehicles, ACarShiftsUpToItsTopSpeedBrakesAndReversesAtHalfOfIt) {
    const auto throttle = VirtualInputRegistry::VirtualAxis::Create("Vertical");
    Car->Drive(Hero);
    throttle->Update(1);
    ASSERT_TRUE(RunUntil([&] { return Car->Speed() >= 100; }, 15s));
    // Five more seconds at full throttle give the car time to overshoot, so the bound of 125 tests
    // a limit and not just the moment 100 was passed.
    RunFor(5s);
    EXPECT_EQ(Car->controller.As<CarController>()->CurrentGear(), 6);
    EXPECT_LT(Car->Speed(), 125);

    // The same axis first brakes the car and then reverses it, so the 15 seconds cover both; -50
    // is half of the 100 reached forwards.
    throttle->Update(-1);
    ASSERT_TRUE(RunUntil([&] { return Car->Speed() <= -50; }, 15s));
    // An up vector with y above 0.9 allows a tilt of roughly 25 degrees, so a car that rolled over
    // while braking fails here.
    EXPECT_GT(Car->GetNode()->Up().y, 0.9f);
}

TEST_F(Vehicles, AWallDamagesByTheImpactsMagnitude) {
    const auto wall = Services->AddChild("Wall", {0, 0, 50});
    wall->SetLayer(layers::SimpleStaticObject);
    const auto face = wall->Add<BoxCollider>();
    // Raised from 100 because the hits add up to 160, which would otherwise destroy the car
    // midway.
    Status->Health.Setup(1000, 1000);
    // Totals are cumulative: 6.9 costs nothing, 8 costs 80, and -8 costs another 80, making 160. A
    // signed comparison would let the last one through without damage.
    for (const auto& [speed, total] : {std::pair{6.9f, 0}, {8.0f, 80}, {-8.0f, 160}}) {
        Car->OnContactBegin({.Own = {},
                             .Other = face,
                             .OtherBody = {},
                             .Points = {{{}, axis::Back}},
                             .RelativeVelocity = axis::Back * speed});
        EXPECT_FLOAT_EQ(Lost(Status), float(total));
    }
}

TEST_F(Vehicles, AFireCutsTheEngineUntilItIsRepairedAndOtherwiseEndsInAWreck) {
    Car->Drive(Hero);
    const auto hit = [&](float damage) { Status->OnHit(DamageType::Bullet, {}, damage, {}, {}); };
    hit(26);
    EXPECT_EQ(Status->CurrentSmokeState(), SmokeState::Low);
    // 100 - 26 - 54 leaves 20. Three steps later only 10 remain, because the fire has begun to
    // burn the health down by itself.
    hit(54);
    RunSteps(3);
    EXPECT_EQ(Status->Health.Current, 10);
    EXPECT_FALSE(Car->controller->EngineEnabled());

    // The repair has to put out the fire as well as refill the health; otherwise the two seconds
    // that follow would show a loss.
    Status->Repair(100);
    RunFor(2s);
    EXPECT_TRUE(Car->controller->EngineEnabled());
    EXPECT_EQ(Lost(Status), 0);

    // Again 20 are left, but with no repair the fire finishes the car within 1.1 seconds. The car
    // goes back to the pool with its dead and burning flags cleared and without a controller,
    // ready for its next use.
    hit(80);
    RunFor(1.1s);
    EXPECT_FALSE(Car->IsLive());
    EXPECT_FALSE(Status->Dead || Status->IsBurning() || Car->controller);
    const auto looseWheel = Scenes::FindNode("Loose wheel");
    // The wreck lets its wheel go into the world. After five seconds the wheel must be back below
    // the wreck at (-1, 0, 0), or the next wreck taken from the pool would start without it.
    EXPECT_FALSE(looseWheel->Parent());
    RunFor(5.1s);
    EXPECT_THAT(looseWheel->LocalPosition(), IsNear(Vec3(-1, 0, 0), 0.001));
    EXPECT_EQ(Pools->ItemInUseCount(), 0);
}

// The tumble grows with the push, so a blast that only nudges the car barely turns it.
TEST_F(Vehicles, ABlastPushesACarAwayAndTumblesItOnlyAsHardAsItPushes) {
    const auto bomb = Template("Rocket blast", [](Ref<Node> node) {
        const auto explosion = node->Add<Explosion>();
        // BigDynamic is the layer BuildCar gives the car's root.
        explosion->AffectedLayerMask = {layers::Default, layers::BigDynamic};
        explosion->ChangeHumanOnRagdoll = true;
        explosion->MaxForce = 160;
        explosion->ForceMultipliers.car = 40;
    });
    Status->Health.Setup(1000, 1000);
    const auto body = Car->GetNode()->Get<RigidBody>();
    constexpr float HalfATurnASecond = std::numbers::pi_v<float>;
    struct Case {
        Vec3 Blast;
        Vec3 Away;
        float MinSpeed;
    };
    // Each blast is level with the hull's centre: one 4 ahead, which must push the car back, and
    // one 9 to the left, which must push it right. The farther one need only reach a quarter of
    // the speed.
    for (const auto& [blast, away, minSpeed] :
         {Case{{0, 0.9f, 4}, axis::Back, 2}, Case{{-9, 0.9f, 0}, axis::Right, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "blast at " << blast.x << ", " << blast.z);
        // Both cases share one car, so pose and velocities are cleared first, and ten steps let it
        // settle on its wheels before the blast.
        Car->GetNode()->SetPosition({});
        Car->GetNode()->SetRotation({});
        body->SetVelocity({});
        body->SetAngularVelocity({});
        RunSteps(10);
        Explosion::TakeAt(bomb, blast)->Init({});
        RunSteps(1);
        EXPECT_GT(Dot(body->Velocity(), away), minSpeed);
        // The push must also lift: above 0.6 for the near blast and 0.15 for the far one.
        EXPECT_GT(body->Velocity().y, 0.3f * minSpeed);
        EXPECT_GT(Length(body->AngularVelocity()), 0.1f);
        EXPECT_LT(Length(body->AngularVelocity()), HalfATurnASecond);
    }
}

TEST_F(Vehicles, AClosingDoorDoesNotParkTheCarUnderItsNextDriver) {
    Car->Drive(Hero);
    // Getting out starts a delayed parking. Driving off one second later must cancel it, or it
    // would strike during the three seconds below.
    Car->GetOut();
    RunFor(1s);
    Car->Drive(Hero);
    RunFor(3s);
    EXPECT_TRUE(Car->Wheels->ActiveSelf());
    EXPECT_EQ(Car->GetNode()->GetAllInChildren<CarSpecific>().size(), 1u);

    Car->GetOut();
    // Brackets the delay: still unparked at 2.9 seconds, parked at 3.1. The one item then in use
    // is the car itself, its controller and details having been returned.
    RunFor(2.9s);
    EXPECT_TRUE(Car->Wheels->ActiveSelf());
    RunFor(0.2s);
    EXPECT_FALSE(Car->Wheels->ActiveSelf());
    EXPECT_EQ(Pools->ItemInUseCount(), 1);
}

TEST_F(Vehicles, ARobotSharesItsHealthWithItsCarUntilThatIsPooled) {
    const auto robot = Dummy({20, 0, 0});
    Status->ShareHealthWith(robot);
    // 300 is more than the car's own 100, and the robot takes all of it.
    Status->OnHit(DamageType::Bullet, {}, 300, {}, {});
    EXPECT_EQ(Lost(robot), 300);

    // Pooling must break the link. The next hit of 10 leaves the car at 90 of its own 100 and the
    // robot's loss unchanged.
    Pools->ReturnToPool(Car);
    Status->OnHit(DamageType::Bullet, {}, 10, {}, {});
    EXPECT_EQ(Lost(robot), 300);
    EXPECT_EQ(Status->Health.Current, 90);
}

}  // namespace

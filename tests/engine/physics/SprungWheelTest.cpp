/*
 * Builds vehicles on sprung wheels, runs simulated time and checks how they move. MakeVehicle
 * makes a body with wheels on child nodes and lets it settle; a test then sets torque, brake,
 * steering or grip and runs on. Results are held against worked-out physics or loose bounds, and
 * the last two tests look at what a wheel stands on and which body carries it.
 */
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SprungWheel.h"

using namespace engine;

namespace {

class SprungWheelTest : public PhysicsFixture {
protected:
    void MakeVehicle(float mass, Vec3 size, std::vector<Vec2> wheelPlaces) {
        node->SetPosition({0, 0.2f, 0});
        node->Add<BoxCollider>(size, Vec3(0, 0.35f + size.y / 2, 0));
        body = node->Add<RigidBody>(mass);
        body->SetCenterOfMass({0, 0.45f, 0});
        for (const Vec2 place : wheelPlaces) {
            const auto wheel =
                wheels.emplace_back(node->AddChild("wheel", {place.x, 0.45f, place.y})->Add<SprungWheel>());
            // All springs together get 100 times the mass, however many wheels share it, so a
            // heavy vehicle sinks no deeper than a light one. For the car that is 1300 * 100 / 4 =
            // 32500 a wheel.
            wheel->Spring = mass * 100 / float(wheelPlaces.size());
            wheel->Damper = wheel->Spring / 9;
        }
        RunFor(2s);
    }

    // Wheels 0 and 1 are the front pair, which the tests below steer and look up by index.
    void MakeCar() { MakeVehicle(1300, {1.8f, 1, 4.2f}, {{-0.8f, 1.3f}, {0.8f, 1.3f}, {-0.8f, -1.3f}, {0.8f, -1.3f}}); }

    void SetAll(float SprungWheel::*field, float value) {
        for (const auto& wheel : wheels) *wheel.*field = value;
    }

    Ref<Node> node = Node::Create("vehicle");
    Ref<RigidBody> body;
    std::vector<Ref<SprungWheel>> wheels;
};

TEST_F(SprungWheelTest, ACarRestsAcceleratesAndBrakes) {
    MakeCar();
    SetAll(&SprungWheel::BrakeTorque, 10);
    const Vec3 parked = node->Position();
    RunFor(10s);
    EXPECT_THAT(node->Position(), IsNear(parked, 0.002));
    EXPECT_NEAR(wheels[0]->HubPosition().y, wheels[0]->Radius, 0.005);

    SetAll(&SprungWheel::BrakeTorque, 0);
    SetAll(&SprungWheel::MotorTorque, 150);
    RunFor(5s);
    // Torque over radius is the push: 4 * 150 / 0.35 is about 1714, which speeds 1300 up by 1.32 a
    // second, to about 6.6 after 5 s. The 0.35 has to match Radius, which MakeVehicle leaves at
    // its default.
    EXPECT_NEAR(body->Velocity().z, 4 * 150 / 0.35f / 1300 * 5, 0.5f);
    EXPECT_NEAR(wheels[0]->Rpm(), body->Velocity().z / 0.35f * 60 / (2 * Pi), 2);

    SetAll(&SprungWheel::MotorTorque, 0);
    SetAll(&SprungWheel::BrakeTorque, 800000);
    RunFor(1.5s);
    EXPECT_LT(Length(body->Velocity()), 0.05f);
}

TEST_F(SprungWheelTest, ACarCornersAtSpeedWithoutFlipping) {
    MakeCar();
    body->SetVelocity({0, 0, 100 / 3.6f});
    wheels[0]->SteerAngle = wheels[1]->SteerAngle = 30;
    for (int step = 0; step < 100; ++step) {
        RunSteps();
        ASSERT_GT(node->Up().y, 0.97f);
    }
    EXPECT_GT(node->Position().x, 8);
}

TEST_F(SprungWheelTest, ATwoWheelerRides) {
    MakeVehicle(250, {0.4f, 0.6f, 2}, {{0, 0.75f}, {0, -0.75f}});
    // Both wheels stand at x = 0, so no spring resists a sideways fall and roll is locked instead.
    body->SetFrozen(Freeze::RotationZ);
    wheels[1]->MotorTorque = 300;
    wheels[0]->SteerAngle = 3;
    RunFor(4s);
    EXPECT_GT(Length(body->Velocity()), 9);
    EXPECT_GT(Yaw(node->Forward()), 20);
    EXPECT_GT(node->Up().y, 0.98f);
}

TEST_F(SprungWheelTest, ATankTurnsOnTheSpot) {
    MakeVehicle(4000, {3, 1, 5}, {{-1.5f, 1.5f}, {1.5f, 1.5f}, {-1.5f, 0}, {1.5f, 0}, {-1.5f, -1.5f}, {1.5f, -1.5f}});
    SetAll(&SprungWheel::SidewaysGrip, 0.3f);
    // Opposite torques cancel as a push but add up as a turn.
    for (const auto& wheel : wheels) wheel->MotorTorque = wheel->GetNode()->LocalPosition().x < 0 ? 700 : -700;
    RunFor(1.5s);
    EXPECT_GT(Yaw(node->Forward()), 20);
    EXPECT_LT(Length(Flat(node->Position())), 0.2f);
}

TEST_F(SprungWheelTest, AWheelStandsOnAHeavyBodyButRunsOverALightOne) {
    const Ref<Node> slab = Node::Create("slab");
    // The top lies at 0.1 + 0.2 / 2 = 0.2, and z runs from 0.8 to 1.8, under the front wheels
    // only. The slab has to be there before MakeCar, which already runs the settling time.
    slab->SetPosition({0, 0.1f, 1.3f});
    slab->Add<BoxCollider>(Vec3(4, 0.2f, 1));
    const Ref<RigidBody> slabBody = slab->Add<RigidBody>(5000);
    MakeCar();
    for (const int wheel : {0, 1}) {
        ASSERT_TRUE(wheels[wheel]->GroundHit());
        EXPECT_EQ(wheels[wheel]->GroundHit()->Body(), slabBody);
        EXPECT_NEAR(wheels[wheel]->GroundHit()->Point.y, 0.2f, 0.01f);
    }
    ASSERT_TRUE(wheels[2]->GroundHit());
    EXPECT_EQ(wheels[2]->GroundHit()->Shape, ground);

    slabBody->SetMass(100);
    RunFor(1s);
    for (const int wheel : {0, 1}) {
        ASSERT_TRUE(wheels[wheel]->GroundHit());
        EXPECT_EQ(wheels[wheel]->GroundHit()->Shape, ground);
    }
}

TEST_F(SprungWheelTest, TheBodyThatCarriesAWheelFollowsChangesToTheTree) {
    MakeCar();
    const Ref<SprungWheel> wheel = wheels[0];
    ASSERT_EQ(wheel->Chassis(), body);

    // A body of its own on the wheel's node comes first, and the car's again once it goes.
    const Ref<RigidBody> own = wheel->GetNode()->Add<RigidBody>();
    EXPECT_EQ(wheel->Chassis(), own);
    Destroy(own);
    // The removal is checked after a step, unlike an added body or a new parent, which show at
    // once.
    RunSteps();
    EXPECT_EQ(wheel->Chassis(), body);

    // Moved onto another car, it carries that one, and nothing once it stands alone.
    const Ref<Node> trailer = Node::Create("trailer");
    trailer->Add<BoxCollider>(Vec3(1), Vec3(0, 1, 0));
    const Ref<RigidBody> trailerBody = trailer->Add<RigidBody>(200);
    wheel->GetNode()->SetParent(trailer);
    EXPECT_EQ(wheel->Chassis(), trailerBody);
    wheel->GetNode()->SetParent(nullptr);
    EXPECT_FALSE(wheel->Chassis());
}

}  // namespace

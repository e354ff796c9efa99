/*
 * Checks what a character senses of its surroundings with real colliders and a running world: the
 * depth of water, the height of an obstacle ahead, and an arm that has to reach a point. Each test
 * builds its own small scene in code, and the positions are chosen so that the expected result
 * follows from plain geometry.
 */
#include "engine/physics/Physics.h"
#include "game/core/Layers.h"
#include "game/player/HitEntity.h"
#include "game/player/model/RealFixedJoint.h"
#include "game/player/sensors/ObstacleHelper.h"
#include "game/player/sensors/WaterSensor.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using SensorsTest = EngineTest;

struct Swimmer : HitEntity {
    int Gulps = 0;

    // Counts the calls instead of doing what the base class would, so drowning can be measured
    // without the swimmer dying of it.
    void Drowning(float, float) override { ++Gulps; }
};

Ref<Node> Block(Vec3 center, Vec3 size) {
    const Ref<Node> node = Node::Create("Block");
    node->SetPosition(center);
    node->Add<BoxCollider>(size);
    return node;
}

TEST_F(SensorsTest, DrowningStartsAtDepthAndIsForgottenByTheNextLife) {
    const Ref<Node> water = Node::Create("Water");
    water->SetLayer(layers::Water);
    // Ten units high and centred at -5, so the surface lies at height 0 and the body's y is
    // directly its depth.
    water->Add<BoxCollider>(Vec3(10), Vec3(0, -5, 0))->SetTrigger(true);
    const Ref<Node> body = Node::Create("Body");
    body->SetPosition({0, -1.5f, 0});
    body->Add<RigidBody>()->SetKinematic(true);
    body->Add<SphereCollider>()->SetTrigger(true);
    const auto swimmer = body->Add<Swimmer>();
    const auto sensor = body->Add<CharacterWaterSensor>();
    sensor->Init(swimmer);

    RunFor(1s);
    EXPECT_TRUE(sensor->InWater());
    EXPECT_EQ(swimmer->Gulps, 0);
    // At a depth of 1.5 the body was in the water but did not drown; 0.2 deeper it does, about
    // four times a second.
    body->SetPosition({0, -1.7f, 0});
    RunFor(1s);
    EXPECT_NEAR(swimmer->Gulps, 4, 1);

    body->SetActive(false);
    // Lower than before but far to the side of the water. A surface height remembered from the
    // last life would make the swimmer drown on dry land.
    body->SetPosition({100, -5, 0});
    body->SetActive(true);
    sensor->Init(swimmer);
    swimmer->Gulps = 0;
    RunFor(1s);
    EXPECT_FALSE(sensor->InWater());
    EXPECT_EQ(swimmer->Gulps, 0);
}

TEST_F(SensorsTest, ObstaclesAreSortedByHeightAndNeedHeadroom) {
    const auto ahead = [] { return ObstacleHelper::FindObstacle({}, axis::Forward, 3, 3.5f, LayerMask::All()).Type; };
    using enum ObstacleType;
    for (const auto& [height, type] :
         {std::pair{0.8f, ObstacleLow}, {1.2f, ObstacleMedium}, {2.5f, ObstacleHigh}, {3.2f, None}}) {
        // Centred at half its height, so each wall stands on the ground with its front face 1.5
        // ahead.
        const Ref<Node> wall = Block({0, height / 2, 2}, {4, height, 1});
        EXPECT_EQ(ahead(), type) << height;
        // Removed at once, or the next wall would be measured together with this one.
        DestroyNow(wall);
    }
    Block({0, 1.25f, 2}, {4, 2.5f, 1});
    // The beam begins at 4.25, only 1.75 above the top of the wall. The same wall counted as high
    // when nothing was above it.
    Block({0, 4.5f, 2}, {4, 0.5f, 1});
    EXPECT_EQ(ahead(), None);
}

TEST_F(SensorsTest, TheArmSolverBendsTheElbowToReachItsTarget) {
    const Ref<Node> root = Node::Create("Chest");
    const Ref<Node> upperArm = root->AddChild("upper_arm");
    const auto arm = upperArm->Add<RealFixedJoint>();
    arm->Forearm = upperArm->AddChild("forearm", {0.5f, 0, 0});
    arm->Hand = arm->Forearm->AddChild("hand", {0.5f, 0, 0});
    arm->Target = Node::Create("Target");
    // About 0.62 from the shoulder, while the two bones together reach 1. A straight arm would
    // overshoot, so the elbow has to bend.
    arm->Target->SetPosition({0.5f, 0.3f, 0.2f});
    arm->RooTransform = root;
    arm->OfsetRotation = arm->ForearmOfsetRotation = arm->HandOfsetRotation = {};
    // With the transition complete, a single frame must bring the hand to the target.
    arm->Transition = 1;
    RunFrames(1);
    EXPECT_THAT(arm->Hand->Position(), IsNear(arm->Target->Position(), 0.01));
}

}  // namespace

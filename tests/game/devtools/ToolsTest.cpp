/*
 * Runs the developer tools on a simulated engine clock and judges them by what they log, display
 * or leave in the node tree. Every test builds its own nodes, sets public fields, then calls the
 * tool directly or lets frames pass. Time matters to the meter and the frame counters, which
 * report after a period, so the run lengths are part of the expected values.
 */
#include "game/devtools/DebugController.h"
#include "game/devtools/InspectedTools.h"
#include "game/devtools/TestComponents.h"
#include "game/world/pickups/ObjectRespawner.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

using Tools = EngineTest;

TEST_F(Tools, TheDamageMeterReportsEachWindowAndLosesNoHealth) {
    const auto meter = Node::Create("Meter")->Add<DPSMeter>();
    meter->Initialization();
    RunFor(11s);
    EXPECT_FALSE(Logged("Total damage"));
    // Both hits fall in one ten second window, so the log shows 100 + 150 = 250 in total and 250 /
    // 10 = 25 per second.
    for (const float damage : {100.0f, 150.0f}) meter->OnHit(DamageType::Bullet, {}, damage, {}, {});
    RunFor(10.1s);
    EXPECT_TRUE(Logged("Total damage: 250 DPS: 25"));
    EXPECT_EQ(meter->Health.Current, meter->Health.Max);
}

TEST_F(Tools, FrameRatesAreCountedInRealTime) {
    const Ref<Node> node = Node::Create("Rates");
    const auto display = node->Add<DebugController>();
    const auto counter = node->Add<FPSCounter>();
    // With the game clock stopped, a counter fed by scaled time would see no time pass and could
    // not reach 60.
    Time::SetScale(0);
    RunFor(2.2s);
    EXPECT_EQ(display->Text(), "60");
    EXPECT_NEAR(counter->CurrentFps(), 60, 2);
}

TEST_F(Tools, TheTweakerCopiesByNameOnlySoDeep) {
    const auto tweaker = Node::Create("Tweaker")->Add<TransformTweaker>();
    tweaker->Tweak();
    EXPECT_TRUE(Logged("Not set target transform"));

    tweaker->TargetTransform = Node::Create("From");
    tweaker->TargetTransform->AddChild("Arm", {1, 0, 0})->AddChild("Hand", {2, 0, 0});
    tweaker->ChangeableTransform = Node::Create("To");
    tweaker->ChangeableTransform->AddChild("Leg");
    const Ref<Node> hand = tweaker->ChangeableTransform->AddChild("Arm")->AddChild("Hand");
    // At depth 1 Arm is matched by name and moves to x = 1, while Hand, one level lower, keeps its
    // zero offset. Its world position is therefore 1; copying Hand too would give 1 + 2 = 3.
    tweaker->howDeep = 1;
    tweaker->Tweak();
    EXPECT_EQ(hand->Position(), Vec3(1, 0, 0));
}

TEST_F(Tools, PreviewCopiesFollowARespawnerAndGoAgain) {
    const auto setuper = Node::Create("Setuper")->Add<PrefabsSetuper>();
    setuper->Prefab = Template("Crate", [](Ref<Node>) {});
    setuper->Holders = {Node::Create("Plain"), Node::Create("Respawner")};
    setuper->Holders[1]->SetActive(false);
    setuper->Holders[1]->Add<ObjectRespawner>()->ObjectPrefab = Template("Guard", [](Ref<Node>) {});
    setuper->PlaceCopies();
    EXPECT_TRUE(setuper->Holders[0]->Find("Crate(Clone)") && setuper->Holders[1]->Find("Guard(Clone)"));
    setuper->DeleteCopies();
    RunFrames();
    EXPECT_EQ(setuper->Holders[0]->ChildCount() + setuper->Holders[1]->ChildCount(), 0);
}

}  // namespace

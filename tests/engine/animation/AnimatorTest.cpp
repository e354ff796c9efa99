/*
 * Drives an Animator on a small figure and checks its bones, its root's travel and a log of lines.
 * The clips of the fixture's graph each hold one x value, so a bone's position tells which of them
 * play and at what weight. Reporter and Listener write to the same list, which puts state changes
 * and clip events in one order. The last three tests leave the animator aside: they fill LayerSums
 * by hand and mix them with a PoseMixer from the lowest layer up.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Cape.h"
#include "engine/animation/PoseMixer.h"
#include "engine/base/ProcessState.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Lines = std::vector<std::string>;
using Kind = AnimationParameter::Kind;

/// Holds the chest and the leg at x, and travels at that speed.
AnimationClipPtr Hold(float x, bool loops = true, std::vector<AnimationEvent> events = {}) {
    const std::vector<Keyframe<Vec3>> at{{0, {x, 0, 0}}};
    return std::make_shared<AnimationClip>(
        AnimationClip{"hold", 1, loops, {{"chest", at}, {"leg", at}}, std::move(events), {0, 0, x}});
}

struct Reporter : StateBehaviour {
    void OnStateEnter(Animator&, const StateInfo&) override { ProcessState<Lines>().push_back("enter"); }
    void OnStateExit(Animator&, const StateInfo&) override { ProcessState<Lines>().push_back("exit"); }
};

struct Listener : Component {
    std::function<void()> SetGoals = [] {};

    void OnMessage(std::string_view name) override { ProcessState<Lines>().emplace_back(name); }
    void OnPoseGoals() override { SetGoals(); }
};

// The empty handler is enough: with this component on the node, the animator still computes its
// velocity but no longer moves the node.
struct RootMotionReader : Component {
    void OnRootMotion() override {}
};

// Move places its clips at Forward 0, 0.5 and 1 with x values 0, 2 and 6, so a value between
// blends two neighbours. The second layer is masked to the spine, which takes in the chest and
// leaves out the leg. The numbers that the tests expect follow from these.
class AnimatorTest : public EngineTest {
protected:
    Ref<Node> root = Node::Create("figure");
    Ref<Node> leg = root->AddChild("leg");
    Ref<Node> chest = root->AddChild("spine")->AddChild("chest");
    Ref<Listener> listener = root->Add<Listener>();
    Ref<Animator> animator = root->Add<Animator>(std::make_shared<AnimationGraph>(AnimationGraph{
        .Parameters = {{"Forward"}, {"Hit", Kind::Trigger}, {"Aim", Kind::Bool}},
        .Layers = {
            {.States = {{.Name = "Move",
                         .Clips = {{Hold(0)}, {Hold(2), {0.5f, 0}}, {Hold(6), {1, 0}}},
                         .BlendX = "Forward"},
                        {.Name = "Punch",
                         .Clips = {{Hold(10, false, {{0.5f, "Strike"}})}},
                         .Transitions = {{.To = "Move", .ExitTime = 1}},
                         .Behaviours = {WithBehaviour<Reporter>()}}},
             .FromAnyState = {{.To = "Punch", .When = {when::Set("Hit")}, .Fade = 0.2f, .ToSelf = true}}},
            {.States = {{.Name = "Free", .Transitions = {{"Aim", {when::Set("Aim")}, 0}}}, {"Aim", {{Hold(-1)}}}},
             .Mask = {"spine"}}}}));
};

TEST_F(AnimatorTest, BlendsPoseAndRootMotionAlongAParameter) {
    root->SetEuler({0, 90, 0});
    animator->AppliesRootMotion = true;
    animator->SetFloat("Forward", 0.75f);
    RunFor(1s);
    // 0.75 lies midway between the clips at 0.5 and 1, so x is (2 + 6) / 2 = 4. The forward speed
    // blends alike, and the turn of 90 degrees sends it along +x for one second.
    EXPECT_NEAR(leg->LocalPosition().x, 4, 1e-4);
    EXPECT_THAT(root->Position(), IsNear(Vec3(4, 0, 0), 1e-3));

    // Speed 2 doubles the velocity to 8, yet the position stays at 4 because of the reader.
    root->Add<RootMotionReader>();
    animator->Speed = 2;
    RunFor(1s);
    EXPECT_THAT(root->Position(), IsNear(Vec3(4, 0, 0), 1e-3));
    EXPECT_THAT(animator->Velocity(), IsNear(Vec3(8, 0, 0), 1e-3));
    // The weights follow the parameter back down, and rest where it rests.
    animator->SetFloat("Forward", 0.25f);
    RunFrames(2);
    EXPECT_NEAR(leg->LocalPosition().x, 1, 1e-4);
}

TEST_F(AnimatorTest, ATriggerFadesInOnceRestartsItsStateAndEventsReachDisabledComponents) {
    listener->SetEnabled(false);
    animator->SetTrigger("Hit");
    RunFor(0.1s);
    EXPECT_EQ(animator->CurrentState().Name, "Move");
    // Halfway through the fade of 0.2 s the leg is midway between 0 and 10, and the state being
    // left still counts as the current one.
    EXPECT_NEAR(leg->LocalPosition().x, 5, 0.01);
    RunFor(0.5s);
    // At 0.6 s Punch has already struck, at 0.5, so this trigger leads from Punch to itself, as
    // ToSelf allows: it logs an exit, then an enter, and the clip strikes again. ExitTime 1 then
    // leads back to Move.
    animator->SetTrigger("Hit");
    RunFor(2s);
    EXPECT_THAT(ProcessState<Lines>(), ElementsAre("enter", "Strike", "exit", "enter", "Strike", "exit"));
    EXPECT_EQ(animator->CurrentState().Name, "Move");
}

TEST_F(AnimatorTest, AMaskedLayerOverridesItsBonesOnlyAndReactivationRestarts) {
    animator->SetFloat("Forward", 1);
    animator->SetTrigger("Aim");
    RunFrames();
    // With a fade of 0, Aim has its full weight within the frame: the chest takes -1 in place of
    // the 6 from Move.
    EXPECT_EQ(chest->LocalPosition().x, -1);
    EXPECT_EQ(leg->LocalPosition().x, 6);
    EXPECT_FALSE(animator->GetBool("Aim"));

    // Disabling the animator first shows that reactivating the node resets states and parameters
    // even then, with no frame run in between.
    animator->SetEnabled(false);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->CurrentState(1).Name, "Free");
    EXPECT_EQ(animator->GetFloat("Forward"), 0);
}

TEST_F(AnimatorTest, AParameterKeyActsAsItsNameAndFindsItsPlaceAfreshInAnotherGraph) {
    const ParameterKey hit{"Hit"}, aim{"Aim"}, missing{"Missing"};
    // Set by key, a trigger is used up by the transition that it fires, as one set by name.
    animator->SetBool(hit, true);
    RunFrames();
    EXPECT_EQ(animator->NextState().Name, "Punch");
    EXPECT_FALSE(animator->GetBool(hit));
    animator->SetFloat(missing, 3);
    EXPECT_EQ(animator->GetFloat(missing), 0);
    animator->SetBool(aim, true);
    EXPECT_TRUE(animator->GetBool("Aim"));

    // The same names in another order: the keys must not write where they pointed in the first graph.
    animator->SetGraph(std::make_shared<AnimationGraph>(AnimationGraph{
        .Parameters = {{"Missing"}, {"Aim", Kind::Bool}, {"Hit", Kind::Trigger}}, .Layers = {{.States = {{"Idle"}}}}}));
    EXPECT_FALSE(animator->GetBool(aim));
    animator->SetFloat(missing, 3);
    // Hit has moved from index 1 to 2 and Aim from 2 to 1. A key that kept its old index would
    // write this 2 into Aim, which the last check would catch.
    animator->SetInt(hit, 2);
    EXPECT_EQ(animator->GetFloat("Missing"), 3);
    EXPECT_EQ(animator->GetInt("Hit"), 2);
    EXPECT_FALSE(animator->GetBool("Aim"));
}

TEST_F(AnimatorTest, GoalsAimTheChestAndPlaceTheHandForOneUpdate) {
    chest->AddChild("head");
    const auto hand =
        chest->AddChild("upper_arm.R")->AddChild("forearm.R", {0, -0.3f, 0})->AddChild("hand.R", {0, -0.3f, 0});
    // From the chest at the origin, (5, 5, 5) lies along (1, 1, 1). The hand's goal is about 0.46
    // away, within the arm's reach of 0.3 + 0.3, so it can be met.
    listener->SetGoals = [&] {
        animator->LookAt({5, 5, 5}, {.Body = 1});
        animator->Hand(Side::Right) = {.Position = {0.1f, 0.2f, 0.4f}, .PositionWeight = 1};
    };
    RunFrames(5);
    EXPECT_THAT(chest->Forward(), IsNear(Normalized(Vec3(1)), 1e-3));
    EXPECT_THAT(hand->Position(), IsNear(Vec3(0.1f, 0.2f, 0.4f), 1e-3));
    // Unlike clip events, the goal callback does not reach a disabled component, so the arm hangs
    // straight down again.
    listener->SetEnabled(false);
    RunFrames();
    EXPECT_THAT(hand->Position(), IsNear(Vec3(0, -0.6f, 0), 1e-3));
}

TEST_F(AnimatorTest, ACapeTrailsBehindAndSettles) {
    Ref<Node> tip;
    Build(
        "cape",
        [&](Ref<Node> top) {
            const auto middle = top->AddChild("middle", {0, -0.5f, 0});
            tip = middle->AddChild("tip", {0, -0.5f, 0});
            top->Add<Cape>()->Chains = {{top, middle, tip}};
        },
        root);
    animator->AppliesRootMotion = true;
    animator->SetFloat("Forward", 1);
    RunFor(2s);
    EXPECT_LT(tip->Position().z - root->Position().z, -0.4f);
    animator->SetFloat("Forward", 0);
    RunFor(4s);
    EXPECT_THAT(tip->Position() - root->Position(), IsNear(axis::Down, 0.02));
}

TEST_F(AnimatorTest, AMixerBlendsFromEachNodesOwnPoseAndFindsEveryTracksKeys) {
    leg->SetLocalPose({4, 0, 0}, FromEuler({0, 90, 0}));
    chest->SetLocalPosition({1, 2, 3});
    // The chest's keys lie elsewhere than the leg's, so the leg's pair cannot serve it.
    const AnimationClip clip{
        .Name = "mixed",
        .Tracks = {
            {.Target = "leg", .Position = {{0, {0, 0, 0}}, {1, {0, 0, 8}}}},
            {.Target = "chest", .Position = {{0, {0, 0, 0}}, {0.25f, {0, 4, 0}}, {0.5f, {0, 0, 0}}, {1, {8, 0, 0}}}}}};
    const std::vector<Ref<Node>> targets{leg, chest, root};
    const std::vector<int> tracks{0, 1};
    LayerSums lower;
    lower.Begin(targets.size());
    lower.Add(clip, 0.75f, 0.25f, tracks, {true, false, true});
    LayerSums upper;
    upper.Begin(targets.size());
    upper.Add(clip, 0.75f, 1, tracks, {false, true, true});
    PoseMixer mixer;
    mixer.Begin(targets);
    mixer.Lay(lower);
    mixer.Lay(upper);
    mixer.Write();
    // At time 0.75 the leg's track gives z = 6. At weight 0.25 the rest comes from the leg's own
    // pose: x is 0.75 * 4 = 3 and z is 0.25 * 6 = 1.5. With no rotation track, its turn is kept.
    EXPECT_THAT(leg->LocalPosition(), IsNear(Vec3(3, 0, 1.5f), 1e-5));
    EXPECT_THAT(leg->LocalEuler(), IsNear(Vec3(0, 90, 0), 1e-3));
    EXPECT_THAT(chest->LocalPosition(), IsNear(Vec3(4, 0, 0), 1e-5));
    EXPECT_THAT(root->LocalPosition(), IsNear(Vec3(0), 1e-6));
}

TEST_F(AnimatorTest, AMixMadeAheadWritesWhatTheMixerWouldAndIsRefusedWhereItNeedsANodesOwnPose) {
    const AnimationClip clip{
        .Name = "two",
        .Tracks = {
            {.Target = "leg", .Position = {{0, {0, 0, 0}}, {1, {0, 0, 8}}}, .Rotation = {{0, FromEuler({0, 40, 0})}}},
            {.Target = "chest", .Position = {{0, {1, 2, 3}}}}}};
    const std::vector<Ref<Node>> targets{leg, chest};
    const std::vector<int> tracks{0, 1};
    struct Case {
        float LowerWeight;
        bool Made;
    };
    // At weight 1 the lower layer replaces the nodes' own poses. At 0.5 a share of them stays in
    // the mix, and MixAhead is given no nodes to read it from, so it returns false and Write is
    // not called.
    for (const auto [lowerWeight, made] : {Case{1, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(lowerWeight);
        std::vector<LayerSums> layers(2);
        layers[0].Begin(targets.size());
        layers[0].Add(clip, 0.5f, lowerWeight, tracks, {true, true});
        layers[1].Begin(targets.size());
        layers[1].Add(clip, 0.25f, 0.5f, tracks, {true, false});
        PoseMixer ahead;
        ASSERT_EQ(ahead.MixAhead(layers), made);
        if (!made) continue;
        ahead.Write(targets);
        const Vec3 legAhead = leg->LocalPosition(), chestAhead = chest->LocalPosition();
        const Quat turnAhead = leg->LocalRotation();
        // Clearing the nodes keeps the first result from passing for the second.
        leg->SetLocalPose({}, {});
        chest->SetLocalPose({}, {});
        PoseMixer mixer;
        mixer.Begin(targets);
        for (const LayerSums& layer : layers) mixer.Lay(layer);
        mixer.Write();
        EXPECT_EQ(leg->LocalPosition(), legAhead);
        EXPECT_EQ(leg->LocalRotation(), turnAhead);
        EXPECT_EQ(chest->LocalPosition(), chestAhead);
        EXPECT_THAT(leg->LocalPosition(), IsNear(Vec3(0, 0, 3), 1e-5));
    }
}

TEST_F(AnimatorTest, ALayerAtFullWeightHidesWhatIsBelowItSoThatTheMixNeedsNoOwnPose) {
    leg->SetLocalPosition({5, 0, 0});
    const AnimationClip clip{.Name = "leg",
                             .Tracks = {{.Target = "leg", .Position = {{0, {0, 0, 0}}, {1, {0, 0, 8}}}}}};
    const std::vector<Ref<Node>> targets{leg};
    const std::vector<int> tracks{0};
    std::vector<LayerSums> layers(2);
    // The upper layer is filled first because its cover is an input to the lower layer's Add.
    layers[1].Begin(targets.size());
    layers[1].Add(clip, 0.25f, 1, tracks, {true});
    std::vector<std::uint8_t> hidden(targets.size());
    layers[1].Cover(hidden);
    layers[0].Begin(targets.size());
    // Half a say alone would blend from the leg's own pose.
    layers[0].Add(clip, 0.75f, 0.5f, tracks, {true}, hidden);
    PoseMixer ahead;
    ASSERT_TRUE(ahead.MixAhead(layers));
    ahead.Write(targets);
    // Only the upper layer's 0.25 * 8 = 2 shows, not the lower layer's 6 or the leg's own x of 5.
    EXPECT_EQ(leg->LocalPosition(), Vec3(0, 0, 2));
}

}  // namespace

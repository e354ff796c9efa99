/*
 * Runs scenes, components, events and routines through whole frames and checks them mostly by a
 * shared text log. Probe adds a line to that log from its lifecycle callbacks, and TakeLines
 * empties the log as it reads it, so an expectation covers just the lines since the previous take.
 * StartedProbe hands out a probe whose start-up lines are already dropped. The timing tests count
 * how often the endless routine Count wakes up.
 */
#include <array>

#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Lines = std::vector<std::string>;

// Swapping in an empty list clears the log in the same step; a plain read would leave old lines to
// upset the next comparison.
Lines TakeLines() { return std::exchange(ProcessState<Lines>(), {}); }

class Probe : public Component {
public:
    int Order = 0;
    std::vector<Ref<Node>> Links;
    Event<> Poked;
    std::function<void()> EachFrame;

    // The name is read at the moment of the call, so a clone logs under its own name.
    void Note(const std::string& what) { ProcessState<Lines>().push_back(GetNode()->Name() + " " + what); }
    void Poke() { Note("poke"); }

    // Lower numbers are called first: a probe with -1 comes before one with the default 0.
    int CallOrder() const override { return Order; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }

private:
    void OnFrame() override {
        if (EachFrame) EachFrame();
    }
};

// It counts before it waits, so the counter reads one more than the number of waits that have
// ended. The loop has no exit of its own; it lasts until the routine is ended from outside.
Routine Count(int* counter, Wait wait) {
    for (;;) {
        ++*counter;
        co_await wait;
    }
}

class SceneTest : public EngineTest {
protected:
    // The frame takes the probe through create, enable and start. The log is then dropped as a
    // whole, lines of other probes included, so take those first if they matter.
    Ref<Probe> StartedProbe(const std::string& name) {
        const auto probe = Node::Create(name)->Add<Probe>();
        RunFrames();
        TakeLines();
        return probe;
    }
};

TEST_F(SceneTest, ALoadEndsTheOldSceneThenCreatesAllBeforeEnablingAny) {
    Scenes::Register("Next", [] {
        Node::Create("a")->Add<Probe>();
        // The order is set only after Add, yet b is expected to be created before a. Creation
        // callbacks therefore have to wait until the whole builder has run.
        Node::Create("b")->Add<Probe>()->Order = -1;
        // Switched off before the builder returns, this probe logs nothing, not even its creation.
        Node::Create("off")->Add<Probe>()->GetNode()->SetActive(false);
    });
    const auto old = StartedProbe("old");
    const auto kept = StartedProbe("kept");
    Scenes::KeepAcrossLoads(kept->GetNode());
    SceneInstance<Probe>::Set(old);

    Scenes::Load("Next");
    // Load only requests the change; the old scene stays usable until the next frame.
    EXPECT_TRUE(old);
    RunFrames(2);
    EXPECT_THAT(TakeLines(), ElementsAre("old disable", "old destroy", "b create", "a create", "b enable", "a enable",
                                         "b start", "a start"));
    EXPECT_TRUE(kept);
    // The reference outlives its probe, and using it throws instead of reaching dead memory. The
    // scene instance that was set to the same probe counts as unset as well.
    EXPECT_THROW(old->Poke(), Error);
    EXPECT_THROW(SceneInstance<Probe>::Require("Probe"), Error);

    // An unknown name is reported when the frame runs, and the current scene stays.
    Scenes::Load("Nowhere");
    RunFrames();
    ExpectError("no scene named \"Nowhere\"");
    EXPECT_EQ(Scenes::CurrentName(), "Next");
}

TEST_F(SceneTest, BackgroundLoadsReportProgressAndAlongsideOnesGoWithTheirHost) {
    Scenes::Register("Host", [] { Node::Create("host"); });
    Scenes::Register("Guest", [] { Node::Create("guest"); });
    const auto progress = Scenes::LoadInBackground("Host");
    RunFrames();
    EXPECT_TRUE(progress->Fraction > 0 && !progress->Done);
    ASSERT_TRUE(RunUntil([&] { return progress->Done; }, 1s));
    Scenes::LoadAlongside("Guest");
    RunFrames();
    EXPECT_TRUE(Scenes::FindNode("host") && Scenes::FindNode("guest"));
    // Loading "Host" again replaces the first host, and the guest that was loaded beside it goes
    // too.
    Scenes::Load("Host");
    RunFrames();
    EXPECT_FALSE(Scenes::FindNode("guest"));
}

TEST_F(SceneTest, ACopyPointsItsInnerLinksAndListenersAtItself) {
    const auto outside = Node::Create("outside");
    const auto original = Template("T", [&](Ref<Node> root) {
        const auto probe = root->Add<Probe>();
        const auto child = root->AddChild("child");
        // One link points inside the template and one outside. A copy has to redirect the first to
        // its own child and keep the second.
        probe->Links = {child, outside};
        probe->Poked.Subscribe(probe, &Probe::Poke);
        // This child is held by a lambda capture, not by a field, and still has to become the
        // copy's child when the template is copied.
        probe->Poked.Subscribe([child] { child->SetName("renamed"); });
    });
    // Building a template runs no lifecycle callbacks; only the spawned copy logs them.
    EXPECT_THAT(TakeLines(), IsEmpty());

    const auto copy = Spawn(original->Get<Probe>(), Vec3(1, 2, 3), Quat{});
    copy->Poked.Raise();
    EXPECT_THAT(TakeLines(), ElementsAre("T(Clone) create", "T(Clone) enable", "T(Clone) poke"));
    EXPECT_THAT(copy->Links, ElementsAre(copy->GetNode()->Find("renamed"), outside));
    EXPECT_EQ(copy->Links[0]->Position(), Vec3(1, 2, 3));
    // The original child keeps its name, so the listener renamed the copy's child alone.
    EXPECT_TRUE(original->Find("child"));
}

TEST_F(SceneTest, EventsUseASnapshotAndForgetDestroyedOwners) {
    const auto first = StartedProbe("first"), second = StartedProbe("second"), gone = StartedProbe("gone");
    Event<int> event;
    // During the first raise this listener removes itself and second, and destroys gone. The list
    // of listeners was fixed when the raise began, so second is still called once, but gone is
    // skipped because its owner no longer exists. The second raise finds nobody.
    event.Subscribe(first, [&](int) {
        event.Unsubscribe(first);
        event.Unsubscribe(second, &Probe::Poke);
        DestroyNow(gone);
    });
    event.Subscribe(second, &Probe::Poke);
    event.Subscribe(gone, &Probe::Poke);
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(TakeLines(), ElementsAre("gone disable", "gone destroy", "second poke"));
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(SceneTest, AFailingOrSelfDestroyingCallbackDoesNotStopTheFrame) {
    const auto failing = StartedProbe("failing"), leaving = StartedProbe("leaving"), last = StartedProbe("last");
    // Using an empty reference throws, and the frame must report that and go on to the next
    // component.
    failing->EachFrame = [] { Ref<Node>()->Name(); };
    // The probe destroys its own node while its own callback is still running.
    leaving->EachFrame = [&] { DestroyNow(leaving->GetNode()); };
    last->EachFrame = [&] { last->Poke(); };
    RunFrames();
    ExpectError("Use of a missing engine::Node");
    EXPECT_THAT(TakeLines(), ElementsAre("leaving disable", "leaving destroy", "last poke"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndFollowsTheNewParentsActivity) {
    const auto parent = Node::Create("parent");
    // Seen from this parent, the node at the origin lies 5 units back along the parent's forward
    // axis, which the quarter turn points along world x. Divided by the scale of 2, that gives the
    // local z of -2.5.
    parent->SetPose({5, 0, 0}, FromEuler(0, 90, 0));
    parent->SetLocalScale(Vec3(2));
    parent->SetActive(false);
    const auto node = StartedProbe("node")->GetNode();
    node->SetParent(parent);
    EXPECT_THAT(TakeLines(), ElementsAre("node disable"));
    EXPECT_THAT(node->Position(), IsNear(Vec3(0), 1e-5));
    EXPECT_THAT(node->LocalPosition(), IsNear(Vec3(0, 0, -2.5f), 1e-5));
    EXPECT_EQ(node->Scale(), Vec3(1));
    parent->Move(axis::Up);
    EXPECT_THAT(node->Position(), IsNear(axis::Up, 1e-5));
    // The node is already below parent, so this would close a loop in the tree.
    EXPECT_THROW(parent->SetParent(node), Error);
}

/// Enough classes to crowd a lookup's memory of classes, every third one marked through an interface.
struct Marked {
    // A virtual member makes the type polymorphic, which a run-time cast from the interface back
    // to a component needs.
    virtual ~Marked() = default;
};
template <int N>
struct Numbered : Component {};
template <int N>
struct MarkedNumbered : Numbered<N>, Marked {};
// Multiples of three get the marked base: 42 is marked, 43 is not.
template <int N>
struct Derived : std::conditional_t<N % 3 == 0, MarkedNumbered<N>, Numbered<N>> {};

// The comma fold runs from left to right, so the child at index N carries Derived<N>.
template <int... N>
void AddNumbered(Node& node, std::integer_sequence<int, N...>) {
    (node.AddChild("n" + std::to_string(N))->template Add<Derived<N>>(), ...);
}

TEST_F(SceneTest, LookupsByBaseOrInterfaceStayRightWhenAskedAgainOverManyClasses) {
    const auto root = Node::Create("root");
    AddNumbered(*root, std::make_integer_sequence<int, 150>{});
    root->Child(7)->SetActive(false);
    // The first round asks afresh; the later ones must give the same answers after many other
    // classes have been asked about. Of the numbers 0 to 149, fifty are multiples of three. The
    // inactive child 7 is not one of them, but it lowers the count of active components to 149.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(root->GetAllInChildren<Marked>(Inactive::Include).size(), 50u);
        EXPECT_EQ(root->GetAllInChildren<Component>().size(), 149u);
        EXPECT_EQ(root->GetInChildren<Numbered<42>>()->GetNode()->Name(), "n42");
        EXPECT_EQ(root->GetInChildren<Marked>().As<Component>()->GetNode()->Name(), "n0");
        EXPECT_FALSE(root->GetInChildren<MarkedNumbered<43>>(Inactive::Include));
        EXPECT_FALSE(root->GetInChildren<Derived<7>>());
        EXPECT_TRUE(root->GetInChildren<Derived<7>>(Inactive::Include));
        EXPECT_TRUE(root->Child(9)->Get<Marked>());
        EXPECT_FALSE(root->Child(10)->Get<Marked>());
    }
}

TEST_F(SceneTest, AComponentTellsItsOwnClassFromItsBasesAlsoInACopyAndBeforeItIsAttached) {
    const auto original = Template("T", [](Ref<Node> root) { root->Add<Derived<3>>(); })->Get<Derived<3>>();
    const auto copy = Spawn(original);
    // Never added to a node, so its class has to be known without one.
    const Derived<3> loose;
    const std::array<const Component*, 3> components{&*original, &*copy, &loose};
    for (const Component* component : components) {
        EXPECT_TRUE(component->IsExactly<Derived<3>>());
        EXPECT_FALSE(component->IsExactly<MarkedNumbered<3>>());
        EXPECT_FALSE(component->IsExactly<Derived<4>>());
    }
}

TEST_F(SceneTest, PauseStopsOnlyGameTimeWaits) {
    const auto owner = StartedProbe("owner");
    int game = 0, real = 0, steps = 0, ends = 0;
    owner->StartRoutine(Count(&game, Seconds(0.25f)));
    owner->StartRoutine(Count(&real, RealSeconds(0.25f)));
    owner->StartRoutine(Count(&steps, NextStep()));
    owner->StartRoutine(Count(&ends, EndOfFrame()));
    // Disabling the component alone does not end its routines; deactivating its node does, as the
    // next test shows.
    owner->SetEnabled(false);
    RunFor(1s);
    Time::SetScale(0);
    RunFor(1s);
    // Each count includes the one made at the start. Game time adds 4 waits in the first second
    // and none at scale 0; real time adds 8 over both seconds. Steps add 50 in the unpaused
    // second, and frames add 60 in each.
    EXPECT_THAT((std::vector{game, real, steps, ends}), ElementsAre(5, 9, 51, 121));
}

TEST_F(SceneTest, DeactivationEndsRoutinesButNotDelayedCalls) {
    const auto owner = StartedProbe("owner");
    int frames = 0, calls = 0;
    const TaskId routine = owner->StartRoutine(Count(&frames, NextFrame()));
    owner->CallEvery(0, 0.5f, [&] { ++calls; });
    owner->CancelCall(owner->CallAfter(0, [&] { calls += 100; }));
    owner->GetNode()->SetActive(false);
    Destroy(owner->GetNode(), 1.2f);
    RunFor(3s);
    EXPECT_EQ(frames, 1);
    // The calls fall at 0, 0.5 and 1 second, before the node is destroyed at 1.2. Had the
    // cancelled call run, the sum would be above 100.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(StartedProbe("other")->IsPending(routine));
}

TEST_F(SceneTest, ARoutineAwaitsAnotherAndLogsWhatThatThrows) {
    const auto inner = []() -> Routine {
        co_await Seconds(0.1f);
        throw Error("inner failure");
    };
    // The awaited routine comes in as a parameter, so it is kept in the outer coroutine's own
    // frame for as long as that waits.
    const auto outer = [](Routine first) -> Routine {
        co_await first;
        ADD_FAILURE() << "It went on after the failure";
    };
    StartedProbe("owner")->StartRoutine(outer(inner()));
    RunFor(0.2s);
    ExpectError("inner failure");
}

TEST_F(SceneTest, LosingFocusIsToldOnce) {
    StartedProbe("probe");
    Platform::SetPaused(true);
    // Several frames in each state show that only the change is told, not the state in each frame.
    RunFrames(3);
    Platform::SetPaused(false);
    RunFrames(3);
    EXPECT_THAT(TakeLines(), ElementsAre("probe pause", "probe resume"));
}

}  // namespace

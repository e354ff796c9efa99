/*
 * Checks how authored road nodes become a traffic map, how traffic and lights behave on it, and
 * how the authoring tools edit the nodes. The map tests go through RoadThrough, which chains
 * nodes, cures them and prebuilds the text that RoadMap::FromJson reads back. The lane test then
 * walks that map with TrafficManager. The light, distribution and tool tests build their own nodes
 * and need no map.
 */
#include "game/vehicles/traffic/RoadNode.h"
#include "game/vehicles/traffic/TrafficLight.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

class RoadNetworkTest : public EngineTest {
public:
    // Returns the map as text, so callers also exercise the reader. Each node links only to the
    // one before it, and CureNodes has to run before the points are built; the finished map is
    // expected to hold links in both directions.
    static std::string RoadThrough(const std::vector<Vec3>& places) {
        std::vector<Ref<RoadNode>> nodes;
        for (const Vec3 place : places) {
            const auto node = Node::Create("Node")->Add<RoadNode>();
            node->GetNode()->SetPosition(place);
            if (!nodes.empty()) node->NodeLinks.push_back({nodes.back()});
            nodes.push_back(node);
        }
        RoadMapPreprocessor::CureNodes(nodes);
        return RoadMapPreprocessor::PrebuildRoadPoints(nodes);
    }
};

TEST_F(RoadNetworkTest, LongLinksAreSplitEvenlyHoweverLongTheRoad) {
    // No link may be longer than 50: 50 stays whole with 2 points, 50.1 becomes two links with 3
    // points, 120 becomes three of 40 with 4, and 250,010 needs 5001 links and so 5002 points.
    for (const auto& [length, points] : {std::pair{50.0f, 2u}, {50.1f, 3u}, {120.0f, 4u}, {250'010.0f, 5002u}}) {
        const RoadMap map = RoadMap::FromJson(RoadThrough({{}, {0, 0, length}}));
        ASSERT_EQ(map.Points().size(), points);
        for (const auto& point : map.Points()) {
            ASSERT_EQ(point->SpeedLimit, RoadPoint::NoSpeedLimit);
            for (const RoadLink& link : point->RoadLinks) {
                ASSERT_NEAR(Distance(point->Point, link.Link->Point), length / float(points - 1),
                            0.2f);  // Seven digits are stored.
                // Each link must have its counterpart, although the authored link ran one way
                // only.
                ASSERT_TRUE(link.Link->LinkTo(*point));
            }
        }
    }
}

TEST_F(RoadNetworkTest, AnUnsoundMapIsRefused) {
    // Each pair breaks one thing in an otherwise sound text: a road without lines, a reference to
    // an id that no object has, and an unexpected type name.
    const std::pair<std::string, std::string> damages[] = {
        {"\"LineCount\":1", "\"LineCount\":0"}, {"\"$ref\":\"", "\"$ref\":\"9"}, {"RoadPoint[]", "Other[]"}};
    for (const auto& [from, to] : damages) {
        std::string text = RoadThrough({{}, {0, 0, 10}});
        // If the searched text were no longer written, find would give npos and replace would
        // throw outside the expectation, so the test cannot pass on an undamaged map.
        text.replace(text.find(from), from.size(), to);
        EXPECT_THROW(RoadMap::FromJson(text), Error) << to;
    }
}

TEST_F(RoadNetworkTest, LanesKeepRightMeetAtBendsAndTurnBackAtDeadEnds) {
    // Both stretches are 40 long and so stay unsplit, which keeps the map's points equal to the
    // three places, in order.
    const RoadMap map = RoadMap::FromJson(RoadThrough({{}, {0, 0, 40}, {40, 0, 40}}));
    const TrafficManager traffic;
    Ref<RoadPoint> from = map.Points()[0];
    Ref<RoadPoint> to = map.Points()[1];
    int line = 1;
    const Lane north = traffic.CalcTargetPoint(from, to, line);
    EXPECT_THAT(north.Start, IsNear(Vec3(1.5f, 0.5f, 0), 0.001));
    EXPECT_THAT(north.End, IsNear(Vec3(1.5f, 0.5f, 38.5f), 0.001));

    // GetNextRoute changes all three arguments in place. Here it moves on to the stretch from
    // point 1 to point 2, whose lane must start exactly where the previous one ended.
    TrafficManager::GetNextRoute(from, to, line);
    EXPECT_THAT(traffic.CalcTargetPoint(from, to, line).Start, IsNear(north.End, 0.001));
    // Point 2 has no other road, so the route turns round and heads for point 1 again.
    TrafficManager::GetNextRoute(from, to, line);
    EXPECT_TRUE(to == map.Points()[1]);
}

TEST_F(RoadNetworkTest, CrossingLightsAlternateAndStayInStepWhenSwitched) {
    using enum TrafficLightColor;
    const auto make = [](bool redFirst) {
        return Build("Light",
                     [redFirst](Ref<Node> node) {
                         const auto light = node->Add<TrafficLight>();
                         light->RedFirst = redFirst;
                         light->LightAndObjects = {{Red, 10, {node->AddChild("Box")}}, {Yellow, 2}, {Green, 10}};
                     })
            ->Get<TrafficLight>();
    };
    const auto main = make(true);
    const auto cross = make(false);
    // Times are absolute. A first red of 5 fits the table, followed by yellow to 7, green to 17,
    // yellow to 19 and red to 29. Both lights show yellow together, and the cross light otherwise
    // has the opposite colour.
    const std::tuple<float, TrafficLightColor, TrafficLightColor> timetable[] = {
        {3, Red, Green}, {6, Yellow, Yellow}, {13, Green, Red}, {18, Yellow, Yellow}, {28, Red, Green}};
    for (const auto& [time, mainColor, crossColor] : timetable) {
        // The cross light is inactive for the whole wait and wakes just before it is read. It must
        // therefore work out its phase from the time, since counting only while active would leave
        // it behind.
        cross->GetNode()->SetActive(false);
        RunFor(Duration(time - Time::Now()));
        cross->GetNode()->SetActive(true);
        EXPECT_EQ(main->CurrentColor(), mainColor) << time;
        EXPECT_EQ(cross->CurrentColor(), crossColor) << time;
        EXPECT_EQ(main->GetNode()->Find("Box")->ActiveSelf(), mainColor == Red) << time;
    }
}

TEST_F(RoadNetworkTest, NearerMixesWeighMore) {
    const Ref<Node> worker = Node::Create("Worker");
    const Ref<Node> tourist = Node::Create("Tourist");
    const PrefabDistribution docks{{{worker, 7}}};
    const PrefabDistribution beach{{{tourist, 1}, {worker, 1}}};
    // Each mix is first brought to shares, so the docks' 7 counts as 100 % workers. At distance 1
    // the docks weigh twice as much as the beach at 2: workers get 2/3 + 1/3 * 1/2 = 5/6, tourists
    // 1/6.
    const auto mix = PrefabDistribution::AverageDistanceDistribution({{docks, 1.0f}, {beach, 2.0f}});
    EXPECT_EQ(mix.GetStatusForLog(), "83.33% - Worker\n16.67% - Tourist\n");
}

// The three tools below are used while the roads are authored; the game itself never calls them.
TEST_F(RoadNetworkTest, TheLinkToolLinksTheChosenPairAndTakesBackTheSourcesLastLink) {
    const auto a = Node::Create("A")->Add<RoadNode>();
    const auto b = Node::Create("B")->Add<RoadNode>();
    const auto tool = Node::Create("Tool")->Add<TrafficNodeClick>();
    tool->sourceNode = a;
    tool->newLink.SpacerLineWidth = 2;
    tool->CreateLink();
    EXPECT_TRUE(a->NodeLinks.empty()) << "Only once both ends are chosen";
    tool->linkedNode = b;
    tool->CreateLink();
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_TRUE(a->NodeLinks[0].Link == b && a->NodeLinks[0].SpacerLineWidth == 2);
    // The tool writes only to the source; the way back is not added here.
    EXPECT_TRUE(b->NodeLinks.empty());
    EXPECT_TRUE(Logged("New link added in: A to: B"));

    tool->DeleteLink();
    EXPECT_TRUE(a->NodeLinks.empty());
    EXPECT_TRUE(Logged("Last link in: Awas been deleted."));
    tool->DeleteLink();
    EXPECT_TRUE(Logged("A don't have links."));
    // With the chosen ends cleared, CreateLink must do nothing, so the old pair is not linked
    // again.
    tool->ClearSources();
    tool->CreateLink();
    EXPECT_TRUE(a->NodeLinks.empty());
}

TEST_F(RoadNetworkTest, ThePlacingToolUndoesTheLastNodeAndFallsBackToTheOneBeforeOfItsKind) {
    // Asking before a tool exists gives an empty reference and logs an error, which the next line
    // expects.
    EXPECT_FALSE(TrafficPointClick::Instance());
    ExpectError("TrafficPointClick");
    const auto tool = Node::Create("Tool")->Add<TrafficPointClick>();
    ASSERT_TRUE(TrafficPointClick::Instance() == tool);
    const Ref<Node> roads = Node::Create("VehicleNodes");
    const Ref<Node> pavements = Node::Create("PedestrianNodes");
    const auto place = [&](Ref<Node> folder) {
        const auto node = folder->AddChild("Node")->Add<RoadNode>();
        // tmpArray is the undo history in order of placing, whatever the folder; CtrlZ takes nodes
        // off its end.
        tool->tmpArray.push_back(node->GetNode());
        return node;
    };
    const auto road = place(roads);
    const auto pavement = place(pavements);
    const auto lastRoad = place(roads);
    road->NodeLinks = {{lastRoad}};
    tool->CarsNode = lastRoad;
    tool->PedestrainNode = pavement;

    tool->CtrlZ();
    EXPECT_EQ(roads->ChildCount(), 1u);
    EXPECT_TRUE(tool->PedestrainNode == pavement && tool->CarsNode == lastRoad) << "The last is now a pavement's";
    // This removes the pavement node and leaves the first road as the last one placed, so only now
    // does CarsNode move back to it.
    tool->CtrlZ();
    EXPECT_TRUE(pavements->Children().empty());
    EXPECT_TRUE(tool->CarsNode == road);
    // The first road still has its link to the node that was undone, and this is what drops it.
    tool->ClearLastLinks();
    EXPECT_TRUE(road->NodeLinks.empty());
    tool->CtrlZ();
    // The history is already empty at this second call, which must do nothing.
    tool->CtrlZ();
    EXPECT_TRUE(roads->Children().empty() && tool->tmpArray.empty());
}

TEST_F(RoadNetworkTest, TheLightsToolPutsAPackOnEachCrossingAndALightOnEachPlaceholder) {
    const Ref<Node> roads = Node::Create("VehicleNodes");
    std::vector<Ref<RoadNode>> nodes;
    for (int i = 0; i < 8; ++i)
        nodes.push_back(roads->AddChild(fmt::format("N{}", i), {float(i) * 10, 0, 0})->Add<RoadNode>());
    // The number of links chooses the pack: three give N0 a Triple, four give N4 a Fourth, and N6
    // with two is no crossing and gets none.
    nodes[0]->NodeLinks = {{nodes[1]}, {nodes[2]}, {nodes[3]}};
    nodes[4]->NodeLinks = {{nodes[1]}, {nodes[2]}, {nodes[3]}, {nodes[5]}};
    nodes[6]->NodeLinks = {{nodes[7]}, {nodes[5]}};
    const auto tool = Node::Create("Tool")->Add<TrafficLightsGenerator>();
    tool->TripleTrafficLights = Template("Triple", [](Ref<Node>) {});
    tool->FourthTrafficLights = Template("Fourth", [](Ref<Node>) {});
    EXPECT_THROW(tool->GenerateTrafficLightsPacks(), std::exception) << "Without the roads";

    tool->VehicleNodesContainer = roads;
    for (int run = 0; run < 2; ++run) tool->GenerateTrafficLightsPacks();
    const Ref<Node> lights = Scenes::FindNode("Traffic Lights");
    ASSERT_TRUE(lights);
    // The count is taken after some frames so that the first run's packs have had time to go.
    RunFrames();
    ASSERT_EQ(lights->ChildCount(), 2u) << "A second run replaces the first";
    EXPECT_EQ(lights->Child(0)->Name(), "N0_Triple");
    EXPECT_EQ(lights->Child(1)->Name(), "N4_Fourth");
    EXPECT_EQ(lights->Child(1)->Position(), Vec3(40, 0, 0));

    tool->WorkpieceName = "Post";
    // The prefab has its own Post, one unit from its root. A light must be moved and turned until
    // that Post coincides with the placeholder, which leaves the root a unit away from it.
    tool->ConfigurateWorkpiecePrefab = Template("Light", [](Ref<Node> node) {
        node->Add<TrafficLight>()->LightAndObjects = {{TrafficLightColor::Red, 1, {node->AddChild("Lamp")}}};
        node->AddChild("Post", {1, 0, 0});
    });
    const Ref<Node> street = Node::Create("Street");
    const Quat turned = FromEuler(0, 90, 0);
    // The quarter turn makes the check stricter: with unturned placeholders, a light that ignored
    // rotation would still fit.
    for (const Vec3 place : {Vec3(5, 0, 5), Vec3(-5, 0, 5)}) street->AddChild("Post", place)->SetRotation(turned);
    tool->GenerateTrafficLightsOnWorkpiece();
    RunFrames();
    ASSERT_EQ(lights->ChildCount(), 2u) << "In place of the crossings' packs";
    for (std::size_t i = 0; i < 2; ++i) {
        const Ref<Node> placeholder = street->Child(i);
        // The holder found earlier is still valid, so the generator must reuse that node and
        // replace just its children.
        const Ref<Node> light = lights->Child(i);
        EXPECT_FALSE(placeholder->ActiveSelf());
        EXPECT_THAT(light->FindDescendant("Post")->Position(), IsNear(placeholder->Position(), 1e-4));
        EXPECT_LT(Angle(light->FindDescendant("Post")->Rotation(), turned), 0.01f);
        EXPECT_EQ(light->Get<TrafficLight>()->RedFirst, i == 1) << "Each in turn the other way";
    }

    // Leaves a reference to a destroyed Lamp in the first light. The clean-up, which is static and
    // finds the lights without a tool, must drop it and keep the second light's living one.
    DestroyNow(lights->Child(0)->Find("Lamp"));
    TrafficLightsGenerator::ClearTrafficLightsLinks();
    EXPECT_TRUE(lights->Child(0)->Get<TrafficLight>()->LightAndObjects[0].Objects.empty());
    EXPECT_EQ(lights->Child(1)->Get<TrafficLight>()->LightAndObjects[0].Objects.size(), 1u);
}

}  // namespace

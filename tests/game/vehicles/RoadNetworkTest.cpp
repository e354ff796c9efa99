#include "game/vehicles/traffic/RoadNode.h"
#include "game/vehicles/traffic/TrafficLight.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

class RoadNetworkTest : public EngineTest {
public:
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
    for (const auto& [length, points] : {std::pair{50.0f, 2u}, {50.1f, 3u}, {120.0f, 4u}, {250'010.0f, 5002u}}) {
        const RoadMap map = RoadMap::FromJson(RoadThrough({{}, {0, 0, length}}));
        ASSERT_EQ(map.Points().size(), points);
        for (const auto& point : map.Points()) {
            ASSERT_EQ(point->SpeedLimit, RoadPoint::NoSpeedLimit);
            for (const RoadLink& link : point->RoadLinks) {
                ASSERT_NEAR(Distance(point->Point, link.Link->Point), length / float(points - 1),
                            0.2f);  // Seven digits are stored.
                ASSERT_TRUE(link.Link->LinkTo(*point));
            }
        }
    }
}

TEST_F(RoadNetworkTest, AnUnsoundMapIsRefused) {
    const std::pair<std::string, std::string> damages[] = {
        {"\"LineCount\":1", "\"LineCount\":0"}, {"\"$ref\":\"", "\"$ref\":\"9"}, {"RoadPoint[]", "Other[]"}};
    for (const auto& [from, to] : damages) {
        std::string text = RoadThrough({{}, {0, 0, 10}});
        text.replace(text.find(from), from.size(), to);
        EXPECT_THROW(RoadMap::FromJson(text), Error) << to;
    }
}

TEST_F(RoadNetworkTest, LanesKeepRightMeetAtBendsAndTurnBackAtDeadEnds) {
    const RoadMap map = RoadMap::FromJson(RoadThrough({{}, {0, 0, 40}, {40, 0, 40}}));
    const TrafficManager traffic;
    Ref<RoadPoint> from = map.Points()[0];
    Ref<RoadPoint> to = map.Points()[1];
    int line = 1;
    const Lane north = traffic.CalcTargetPoint(from, to, line);
    EXPECT_THAT(north.Start, IsNear(Vec3(1.5f, 0.5f, 0), 0.001));
    EXPECT_THAT(north.End, IsNear(Vec3(1.5f, 0.5f, 38.5f), 0.001));

    TrafficManager::GetNextRoute(from, to, line);
    EXPECT_THAT(traffic.CalcTargetPoint(from, to, line).Start, IsNear(north.End, 0.001));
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
    const std::tuple<float, TrafficLightColor, TrafficLightColor> timetable[] = {
        {3, Red, Green}, {6, Yellow, Yellow}, {13, Green, Red}, {18, Yellow, Yellow}, {28, Red, Green}};
    for (const auto& [time, mainColor, crossColor] : timetable) {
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
    const auto mix = PrefabDistribution::AverageDistanceDistribution({{docks, 1.0f}, {beach, 2.0f}});
    EXPECT_EQ(mix.GetStatusForLog(), "83.33% - Worker\n16.67% - Tourist\n");
}

}  // namespace

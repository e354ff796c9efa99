#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

/// Ground of 80 x 80 m with a house in the middle, and water beyond its east side.
class NavigationTest : public EngineTest {
protected:
    NavigationTest() {
        const auto land = Node::Create("land");
        land->Add<BoxCollider>(Vec3(80, 1, 80), Vec3(0, -0.5f, 0));
        land->Add<BoxCollider>(Vec3(10, 8, 10), Vec3(0, 4, 0));
        const auto sea = Node::Create("sea");
        sea->Add<BoxCollider>(Vec3(20, 1, 80), Vec3(50, -0.5f, 0));
        baked = BakeNavMesh(std::vector<NavSource>{{StaticTriangles(land)}, {StaticTriangles(sea), NavArea::Water}});
        mesh = land->Add<NavMesh>(std::make_shared<std::vector<std::uint8_t>>(baked));
        walker->SetPosition({-20, 0, 1});
    }

    std::vector<std::uint8_t> baked;
    Ref<NavMesh> mesh;
    Ref<Node> walker = Node::Create("walker");
    Ref<NavAgent> agent = walker->Add<NavAgent>();
};

TEST_F(NavigationTest, AnAgentIsLedAroundAHouse) {
    ASSERT_TRUE(agent->SetDestination({20, 0, 1}));
    for (int step = 0; step < 800 && agent->RemainingDistance() > 0.1f; ++step) {
        walker->Move(agent->DesiredVelocity() * Time::Step);
        ASSERT_GT(std::max(std::abs(walker->Position().x), std::abs(walker->Position().z)), 5.1f);
    }
    EXPECT_THAT(walker->Position(), IsNear(Vec3(20, 0, 1), 0.2));
}

TEST_F(NavigationTest, ARoofGivesAPartialPathAndTheSkyNone) {
    EXPECT_FALSE(agent->PathTo({0, 8, 0})->Complete);
    EXPECT_FALSE(agent->PathTo({20, 40, 0}));
}

TEST_F(NavigationTest, AnObstacleIsCarvedAlongItsHeadingForAsLongAsItIsLive) {
    const auto obstacle = Node::Create("bus")->Add<NavObstacle>();
    obstacle->Size = {2, 3, 12};
    obstacle->GetNode()->SetPose({-20, 1, 20}, FromEuler(0, 45, 0));
    EXPECT_FALSE(Navigation::Nearest({-17, 0, 23}, 0.5f));
    EXPECT_TRUE(Navigation::Nearest({-23, 0, 23}, 0.5f));
    obstacle->SetEnabled(false);
    EXPECT_TRUE(Navigation::Nearest({-17, 0, 23}, 0.5f));
}

TEST_F(NavigationTest, AProbeStopsAtWaterButNotAtThePathsEnd) {
    walker->SetPosition({30, 0, 20});
    agent->SetDestination({55, 0, 20});
    const NavAgent::Probe probe = agent->ProbePath(50, NavAreas::Ground);
    EXPECT_TRUE(probe.Blocked);
    EXPECT_NEAR(probe.Distance, 11, 2);
    agent->SetDestination({35, 0, 20});
    EXPECT_FALSE(agent->ProbePath(50, NavAreas::Ground).Blocked);
}

TEST_F(NavigationTest, DamagedDataIsLoggedAndGivesNoMesh) {
    mesh->SetEnabled(false);
    baked[baked.size() / 2] ^= 1;
    walker->Add<NavMesh>(std::make_shared<std::vector<std::uint8_t>>(baked));
    ExpectError("damaged");
    EXPECT_FALSE(agent->IsOnMesh());
}

}  // namespace

#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

/// A closed tent, 6 m wide and 4 m high, standing on the ground at the origin; its ridge runs along z.
std::shared_ptr<TriangleMesh> Tent() {
    return std::make_shared<TriangleMesh>(
        TriangleMesh{{{-3, 0, -3}, {3, 0, -3}, {0, 4, -3}, {-3, 0, 3}, {3, 0, 3}, {0, 4, 3}},
                     {0, 2, 1, 3, 4, 5, 0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 0, 3, 5, 0, 5, 2}});
}

/// A closed shed, 6 m wide and 8 m long, standing on the ground at the origin: walls of 2 m, and a roof that one can
/// walk on, up to a ridge 3.5 m high along z.
std::shared_ptr<TriangleMesh> Shed() {
    constexpr Vec2 Section[] = {{-3, 0}, {3, 0}, {3, 2}, {0, 3.5f}, {-3, 2}};
    TriangleMesh shed;
    for (const float z : {-4, 4}) {
        for (const Vec2 corner : Section) shed.Points.emplace_back(corner.x, corner.y, z);
    }
    const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 out = (shed.Points[a] + shed.Points[b] + shed.Points[c]) / 3.0f - Vec3(0, 1.5f, 0);
        const bool outwards = Dot(Cross(shed.Points[b] - shed.Points[a], shed.Points[c] - shed.Points[a]), out) > 0;
        shed.Indices.insert(shed.Indices.end(), {a, outwards ? b : c, outwards ? c : b});
    };
    for (std::uint32_t i = 0; i < 5; ++i) {
        const std::uint32_t next = (i + 1) % 5;
        add(i, next, next + 5);
        add(i, next + 5, i + 5);
        if (i > 0 && i < 4) add(0, i, i + 1), add(5, i + 5, i + 6);
    }
    return std::make_shared<TriangleMesh>(std::move(shed));
}

/// Ground of 80 x 80 m with a house in the middle, a tent to its south-west, a shed to its south-east, and water
/// beyond its east side.
class NavigationTest : public EngineTest {
protected:
    NavigationTest() {
        const auto land = Node::Create("land");
        land->Add<BoxCollider>(Vec3(80, 1, 80), Vec3(0, -0.5f, 0));
        land->Add<BoxCollider>(Vec3(10, 8, 10), Vec3(0, 4, 0));
        land->AddChild("tent", {-25, 0, -25})->Add<MeshCollider>(Tent());
        land->AddChild("shed", {25, 0, -25})->Add<MeshCollider>(Shed());
        const auto sea = Node::Create("sea");
        sea->Add<BoxCollider>(Vec3(20, 1, 80), Vec3(50, -0.5f, 0));
        baked = BakeNavMesh(std::vector<NavSource>{StaticSolids(land), StaticSolids(sea, NavArea::Water)});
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

TEST_F(NavigationTest, AnAgentTellsHowFarItHasStrayedFromTheLegItWalks) {
    EXPECT_EQ(agent->Straying(), Infinity);
    ASSERT_TRUE(agent->SetDestination({-20, 0, 30}));
    EXPECT_NEAR(agent->Straying(), 0, 0.1);
    walker->SetPosition({-17, 0, 10});
    EXPECT_NEAR(agent->Straying(), 3, 0.1);
    walker->SetPosition({-20, 5, 35});
    EXPECT_NEAR(agent->Straying(), 5, 0.1) << "Beyond the end, over the ground";
}

TEST_F(NavigationTest, ARoofGivesAPartialPathAndTheSkyNone) {
    EXPECT_FALSE(agent->PathTo({0, 8, 0})->Complete);
    EXPECT_FALSE(agent->PathTo({20, 40, 0}));
}

// The floor that a closed solid stands on goes on below it, but nobody can get in there to walk on it.
TEST_F(NavigationTest, NoPointOrPathLeadsIntoASolid) {
    const auto outside = [](Vec3 inside, Vec3 point) {
        const Vec2 off = glm::abs(Vec2(point.x - inside.x, point.z - inside.z));
        const bool house = std::max(std::abs(inside.x), std::abs(inside.z)) < 5;
        return house ? point.y > 7.5f || std::max(off.x, off.y) > 5 : std::max(off.x, off.y) > 2.9f;
    };
    for (const Vec3 inside : {Vec3(0, 0, 0), Vec3(3, 4, -3), Vec3(-25, 0, -25), Vec3(-25, 1.5f, -25)}) {
        SCOPED_TRACE(testing::PrintToString(inside));
        EXPECT_FALSE(Navigation::Nearest(inside, 2));
        const auto nearest = Navigation::Nearest(inside, 10);
        ASSERT_TRUE(nearest);
        EXPECT_TRUE(outside(inside, nearest->Position)) << testing::PrintToString(nearest->Position);
        if (const auto path = agent->PathTo(inside)) {
            for (const Vec3 corner : path->Corners)
                EXPECT_TRUE(outside(inside, corner)) << testing::PrintToString(corner);
        }
    }
    EXPECT_THAT(Navigation::Nearest({2, 8.5f, 2}, 1)->Position, IsNear(Vec3(2, 8, 2), 0.2));
}

// Ground that folds, as a roof does over its ridge, is walked on along its surface and not as a flat sheet between the
// eaves, under the tiles.
TEST_F(NavigationTest, GroundOnAWalkableRoofRisesToItsRidge) {
    for (const float across : {-2.0f, -0.5f, 0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(across);
        const float roof = 3.5f - std::abs(across) / 2;
        const auto nearest = Navigation::Nearest({25 + across, roof + 0.2f, -25}, 1);
        ASSERT_TRUE(nearest);
        EXPECT_NEAR(nearest->Position.x, 25 + across, 0.01f);
        EXPECT_NEAR(nearest->Position.y, roof + 0.1f, 0.2f);
    }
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

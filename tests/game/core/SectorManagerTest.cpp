/*
 * Moves the main camera about and checks which sectors of the grid wake and sleep, and how a prop
 * in them reacts to being hit. SectorManager follows the viewer and tells its listeners which
 * sectors changed. A StashManager looks after the prop, so sending the viewer away and back is
 * what restores it.
 */
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"
#include "game/core/StashManager.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

class SectorManagerTest : public EngineTest {
public:
    SectorManagerTest() {
        // The camera is in place before the grid is made, so the grid can find it from the start.
        viewer->Add<Camera>()->IsMain = true;
        viewer->SetPosition({95, 0, 50});
        grid = Node::Create("Grid")->Add<SectorManager>();
    }

    Ref<Node> viewer = Node::Create("Viewer");
    Ref<SectorManager> grid;
};

TEST_F(SectorManagerTest, WalkingOnSwapsOneColumnAndSpeedLooksAhead) {
    std::vector<int> woken, stashed;
    // Each notice overwrites the last, so the checks see the latest change and not the first
    // waking of the grid.
    grid->AddOnActivateListener(grid, [&](const std::vector<int>& sectors) { woken = sectors; });
    grid->AddOnDeactivateListener(grid, [&](const std::vector<int>& sectors) { stashed = sectors; });
    RunFor(1s);
    EXPECT_FALSE(grid->IsExtraSectors());

    viewer->SetPosition({105, 0, 50});
    RunFor(2s);
    // Sector numbers rise by 10 from row to row. Crossing x = 100 moves the block of three columns
    // from 4-6 to 5-7, so only columns 7 and 4 change.
    EXPECT_THAT(woken, ElementsAre(47, 57, 67));
    EXPECT_THAT(stashed, ElementsAre(44, 54, 64));

    // A jump of 100 units counts as speed, and a sector well beyond the neighbours wakes ahead of
    // the viewer.
    viewer->SetPosition({205, 0, 50});
    ASSERT_TRUE(RunUntil([&] { return grid->IsExtraSectors(); }, 3s));
    EXPECT_TRUE(grid->IsInActiveSector({450, 0, 50}));

    viewer->SetPosition({900, 0, 50});
    RunFor(3s);
    // Off the grid the active list holds a lone -1, the same answer GetSector gives for a position
    // that is not a number.
    EXPECT_THAT(grid->GetAllActiveSectors(), ElementsAre(-1));
    EXPECT_EQ(grid->GetSector(Vec3(std::nanf(""))), -1);
    ExpectError("Out of sector net");
}

TEST_F(SectorManagerTest, APropYieldsToAHardHitAndIsBackOnceItsSectorHasSlept) {
    const Ref<Node> prop = Node::Create("Bin");
    prop->Add<BoxCollider>();
    prop->Add<PseudoDynamicObject>();
    Node::Create("Stash")->Add<StashManager>()->ObjectsToManage = {prop};
    const auto ramAt = [&](float speed) {
        const Ref<Node> car = Node::Create("Car");
        car->SetPosition({0, 0, -1.3f});
        car->Add<BoxCollider>();
        const auto body = car->Add<RigidBody>(1000.0f);
        body->SetUsesGravity(false);
        body->SetVelocity({0, 0, speed});
        RunFor(1s);
        // The speed is read before another frame runs. The RunFrames between the two calls lets
        // this car go before the next one takes its spot.
        Destroy(car);
        return body->Velocity().z;
    };
    // At 0.7 the prop stands like a wall and gets no body; at 10 it gives way and the car keeps
    // most of its speed.
    EXPECT_LT(ramAt(0.7f), 0.1f);
    EXPECT_FALSE(prop->Get<RigidBody>());
    RunFrames();
    EXPECT_GT(ramAt(10), 8);
    EXPECT_GT(prop->Position().z, 3);

    // Far away, then back: the prop's sector goes to sleep and wakes again, which puts the prop
    // where it began.
    for (const float x : {350.0f, 50.0f}) {
        viewer->SetPosition({x, 0, 50});
        RunFor(3s);
    }
    EXPECT_TRUE(prop->ActiveSelf());
    EXPECT_THAT(prop->Position(), IsNear(Vec3(), 0.001));
}

}  // namespace

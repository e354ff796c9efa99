/*
 * Takes crates from a PoolManager and gives them back, checking the callbacks, delayed returns,
 * reset of physics and limits along the way. Each crate keeps a log of its Init and DeInit calls,
 * to which the listeners add their own entries, so one list shows the whole order. Several tests
 * first make sure that the same crate came back, as their checks mean nothing on a fresh one.
 */
#include "engine/physics/Physics.h"
#include "game/core/PoolManager.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

struct Pooled : Component, IInitable {
    std::vector<std::string> Story;

    void Init() override { Story.push_back("init"); }
    void DeInit() override { Story.push_back("deinit"); }
};

class PoolManagerTest : public EngineTest {
public:
    Ref<PoolManager> pools = Node::Create("Pools")->Add<PoolManager>();
    Ref<Pooled> prefab = Template("Crate", [](Ref<Node> root) { root->Add<Pooled>(); })->Get<Pooled>();
};

TEST_F(PoolManagerTest, CallbacksRunNewestFirstAndOnceWhateverTheyDo) {
    const auto crate = pools->GetFromPool(prefab);
    pools->AddBeforeReturnEvent(crate, [&](Ref<Node> node) {
        crate->Story.push_back("older");
        // Returns the crate from inside its own return, which must not start the callbacks over.
        pools->ReturnToPool(node);
    });
    pools->AddBeforeReturnEvent(crate, [&](Ref<Node>) {
        crate->Story.push_back("newer");
        // The failure is reported, but the older listener and DeInit still have to run.
        throw Error("Clumsy listener");
    });
    EXPECT_TRUE(pools->ReturnToPool(crate));
    // Returning it again still answers true and adds nothing to the story.
    EXPECT_TRUE(pools->ReturnToPool(crate));
    EXPECT_THAT(crate->Story, ElementsAre("init", "newer", "older", "deinit"));
    EXPECT_EQ(pools->ItemInUseCount(), 0);
    ExpectError("Clumsy listener");
}

TEST_F(PoolManagerTest, ADelayedReturnLapsesWithItsTake) {
    const auto crate = pools->GetFromPool(prefab);
    // This timer belongs to the first take. It would fire at 0.5 s, so the crate being live after
    // 1 s shows that it lapsed; the second timer ends at 1.5 s.
    pools->ReturnToPoolWithDelay(crate, 0.5f);
    pools->ReturnToPool(crate);
    ASSERT_TRUE(pools->GetFromPool(prefab) == crate);
    pools->ReturnToPoolWithDelay(crate, 1.5f);
    RunFor(1s);
    EXPECT_TRUE(crate->IsLive());
    RunFor(1s);
    EXPECT_FALSE(crate->IsLive());
}

TEST_F(PoolManagerTest, ABodyComesBackAtRest) {
    // The body is added to the crate taken out, not to the prefab, so it is there again only if
    // the same crate returns.
    const auto body = pools->GetFromPool(prefab)->GetNode()->Add<RigidBody>();
    body->SetVelocity({0, 0, 20});
    pools->ReturnToPool(body);
    ASSERT_TRUE(pools->GetFromPool(prefab)->GetNode() == body->GetNode());
    EXPECT_EQ(body->Velocity(), Vec3(0));
}

TEST_F(PoolManagerTest, ADryPoolRefillsAndAFullOneRefusesUntilSomethingIsDestroyed) {
    const auto first = pools->GetFromPool(prefab);
    pools->GetFromPool(prefab);
    RunFor(3s);
    // Just two were taken, so the pool has made more by itself in the meantime.
    EXPECT_EQ(pools->TotalItemsCount(), 5);

    while (pools->ItemInUseCount() < 100) pools->GetFromPool(prefab);
    EXPECT_THROW(pools->GetFromPool(prefab), Error);
    // Destroyed without being returned, it must still free its place among the 100 in use.
    DestroyNow(first->GetNode());
    EXPECT_TRUE(pools->GetFromPool(prefab));
}

}  // namespace

/*
 * Puts three hero powers through whole casts and checks both what they do to the scene and how
 * they let go of the hero. The first two hang on a shared Hand node, start with a button press and
 * are cut off by switching that node off. The meteor swarm is taken from the pool and runs until
 * it is no longer live. Game time moves just where a test runs it, so a check straight after a
 * call sees what that call did at once.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Lines.h"
#include "game/combat/Explosion.h"
#include "game/combat/FightTest.h"
#include "game/combat/powers/MeteorSwarmScript.h"
#include "game/combat/powers/SuperSonicStrike.h"
#include "game/combat/powers/ThunderBolt.h"

using namespace engine;
using namespace game;

namespace {

class Powers : public FightTest {
public:
    Powers() {
        const auto locomotion = Hero->GetNode()->Add<AnimationController>();
        locomotion->MainAnimator = Hero->GetNode()->Add<Animator>();
        PlayerManager::Instance()->AnimationController = locomotion;
        Hero->rigidbody = Hero->GetNode()->Add<RigidBody>();
        Hero->stats.stamina.Setup();
    }

    Ref<Node> Hand = Node::Create("Hand");
};

TEST_F(Powers, ACastIsPaidTwiceAndLetsGoOfTheHeroEvenWhenCutOff) {
    const auto thunder = Hand->Add<ThunderBolt>();
    thunder->EnergyPrice = 20;
    thunder->AnimationOffset = 1;
    thunder->Hand = Hand;
    thunder->LightningBoltScripts = {Services->Add<BoltRenderer>()};
    // Any one of the three holds counts, so EXPECT_FALSE on this demands that all of them are
    // released.
    const auto isHeld = [&] { return Hero->RDCollInvul() || Hero->isInCasingState || Hero->rigidbody->IsKinematic(); };

    thunder->OnPointerDown();
    thunder->OnPointerDown();
    EXPECT_TRUE(isHeld());
    // Just past the AnimationOffset of 1, so the cast has had time to finish.
    RunFor(1.1s);
    EXPECT_FALSE(isHeld());
    EXPECT_EQ(Hero->stats.stamina.Current, 60);
    EXPECT_NEAR(Length(thunder->LightningBoltScripts[0]->EndPosition), 5, 0.01);

    thunder->OnPointerDown();
    // No time runs between the cut-off and the checks, so the release must happen while the node
    // is being switched off.
    Hand->SetActive(false);
    EXPECT_FALSE(isHeld());
    EXPECT_FALSE(thunder->IsInCastState);
}

TEST_F(Powers, TheDashsWaveHurtsWhatItMeetsAndGoesWhenTheDashEndsOrIsCutOff) {
    const auto victim = Dummy({0, 0, 2});
    const auto dash = Hand->Add<SuperSonicStrike>();
    dash->OffsetForShockWave = {0, 0, 1};
    dash->SuperSonicShockWavePrefab = Template("Wave", [](Ref<Node> node) {
        node->Add<RigidBody>()->SetUsesGravity(false);
        // As a trigger the wave overlaps the victim without shoving it, and without gravity it
        // does not drop out of line.
        node->Add<SphereCollider>(1.0f)->SetTrigger(true);
        node->Add<SuperSonicShockWave>();
    });

    dash->OnPointerDown();
    // The dash still drives the hero at 2.9 s and has let go by 3.6 s, so its end must fall
    // between the two.
    RunFor(2.9s);
    EXPECT_TRUE(Hero->useOuterInput);
    EXPECT_EQ(Lost(victim), 50);
    RunFor(0.7s);
    EXPECT_FALSE(Hero->useOuterInput);
    EXPECT_FALSE(Scenes::Find<SuperSonicShockWave>());

    dash->OnPointerDown();
    Hand->SetActive(false);
    EXPECT_FALSE(Hero->useOuterInput || Hero->RDExpInvul());
    // Switching the hand on again and running on gives a wave left pending by the cut-off dash the
    // chance to show itself.
    Hand->SetActive(true);
    RunFor(0.6s);
    EXPECT_FALSE(Scenes::Find<SuperSonicShockWave>());
}

TEST_F(Powers, MeteorsLandOnTheRingAndTheSwarmCanBeUsedAgain) {
    // The box is 1 high and centred at -0.5, so its top lies at height 0.
    Services->AddChild("Ground", {0, -0.5f, 0})->Add<BoxCollider>(Vec3(100, 1, 100));
    // Meteors share this layer. Without the exemption two of them could meet in the air and report
    // an impact away from the ring.
    Physics::SetLayersCollide(layers::SmallDynamic, layers::SmallDynamic, false);
    const auto prefab = Template("Swarm", [](Ref<Node> node) {
                            const auto swarm = node->Add<MeteorSwarmScript>();
                            swarm->Duration = 0.9f;
                            swarm->Source = {0, 40, 0};
                            swarm->DestinationRadius = 10;
                            swarm->MeteorPrefab = Template("Meteor", [](Ref<Node> meteor) {
                                meteor->SetLayer(layers::SmallDynamic);
                                meteor->Add<RigidBody>()->SetUsesGravity(false);
                                meteor->Add<SphereCollider>();
                                meteor->Add<MeshRenderer>();
                                meteor->Add<MeteorCollisionForwarder>();
                            });
                        })->Get<MeteorSwarmScript>();

    for (int cast = 0; cast < 2; ++cast) {
        std::vector<float> impacts;
        const auto swarm = Pools->GetFromPool(prefab, {}, {});
        swarm->CollisionDelegate.Subscribe(
            [&](auto, Ref<Node> meteor) { impacts.push_back(Length(Flat(meteor->Position()))); });
        ASSERT_TRUE(RunUntil([&] { return !swarm->IsLive(); }, 5s));
        // The handler writes to this round's impacts, which die with the round. A pooled swarm can
        // be handed out again, so the handler must be gone first.
        swarm->CollisionDelegate.Clear();

        using namespace testing;
        // Five to nine impacts, each more than 3.5 and less than 10.5 from the centre, for a
        // DestinationRadius of 10.
        EXPECT_THAT(impacts, AllOf(SizeIs(AllOf(Ge(5u), Le(9u))), Each(AllOf(Gt(3.5f), Lt(10.5f)))));
        EXPECT_EQ(swarm->GetNode()->ChildCount(), 0);
    }
}

}  // namespace

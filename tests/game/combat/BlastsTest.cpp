/*
 * Tests damage that spreads or flies: an explosion, its push on bodies, a homing missile and a
 * growing fire. The tests place dummies at measured distances, start the effect, and read the
 * health each has lost, a body's speed or the missile's last position. Explosions and missiles
 * come from templates and finish on their own, so their tests also look at whether they are still
 * live. The same entity may be switched off and on again, and effects have to treat that as a new
 * life.
 */
#include "game/combat/Explosion.h"
#include "game/combat/FightTest.h"
#include "game/combat/effects/EffectArea.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/player/BodyPartDamageReciever.h"
#include "game/player/ragdoll/RagdollWakeUper.h"

using namespace engine;
using namespace game;

namespace {

class Blasts : public FightTest {
public:
    // Hurts what is on the character layer, where Dummy puts its boxes, and is blocked by the
    // static object layer, so a wall there gives shelter.
    Ref<Node> Bomb = Template("Bomb", [](Ref<Node> node) {
        const auto explosion = node->Add<Explosion>();
        explosion->AffectedLayerMask = {layers::Character};
        explosion->ExplosionBlockerLayerMask = {layers::SimpleStaticObject};
    });
};

TEST_F(Blasts, DamageFadesWithDistanceAndReachesEachExposedEntityOnce) {
    const auto atCentre = Dummy({});
    // A box one metre wide at 5.5 has its near face at 5, where half of the full 100 is left.
    const auto halfWay = Dummy({5.5f, 0, 0});
    const auto head = halfWay->GetNode()->AddChild("Head");
    head->Add<BoxCollider>();
    // The head is a second collider of the same entity; if each collider counted, the loss would
    // be well above 50.
    head->Add<BodyPartDamageReciever>()->RerouteEntity = halfWay;
    const auto caster = Dummy({0, 0, 2});
    const auto sheltered = Dummy({-5, 0, 0});
    const auto wall = Services->AddChild("Wall", {-3, 0, 0});
    wall->SetLayer(layers::SimpleStaticObject);
    wall->Add<BoxCollider>();

    const auto explosion = Explosion::TakeAt(Bomb, {});
    // The second argument lists nodes to be spared, which is why the caster loses nothing although
    // it stands closer than halfWay.
    explosion->Init({}, {caster->GetNode()});
    EXPECT_FLOAT_EQ(Lost(atCentre), 100);
    EXPECT_NEAR(Lost(halfWay), 50, 0.5);
    EXPECT_EQ(Lost(caster) + Lost(sheltered), 0);
    EXPECT_FALSE(explosion->IsLive());
}

TEST_F(Blasts, LightBodiesAreNotPushed) {
    const auto limb = [&](float x, float mass) {
        const auto node = Services->AddChild("Limb", {x, 0, 0});
        node->SetLayer(layers::Character);
        node->Add<BoxCollider>();
        node->Add<RagdollMark>();
        return node->Add<RigidBody>(mass);
    };
    // Both limbs are equally far from the blast, so mass is all that can set them apart.
    const auto light = limb(-5.5f, 4);
    const auto heavy = limb(5.5f, 50);
    Explosion::TakeAt(Bomb, {})->Init({});
    RunSteps();
    EXPECT_EQ(light->Velocity().x, 0);
    EXPECT_NEAR(heavy->Velocity().x, 500 * 5 / 50, 1);
}

TEST_F(Blasts, AMissileFollowsItsTargetButNotIntoItsNextLife) {
    const auto missile = Template("Missile", [&](Ref<Node> node) {
                             node->Add<RigidBody>()->SetUsesGravity(false);
                             node->Add<SphereCollider>(0.2f)->SetEnabled(false);
                             node->Add<HomingProjectile>()->FirstPoint = {0, 2, 0};
                         })->Get<HomingProjectile>();
    const auto target = Dummy({0, 0, 10});
    // With no aiming offset the missile heads for the node's own position, so the end point can be
    // compared with it.
    target->NpcShootVectorOffset = {};

    const auto first = Pools->GetFromPool(missile, {}, {});
    first->Init(target, {}, 0, 30, DamageType::Explosion, 0);
    RunFor(0.5s);
    // The target steps aside in mid-flight, so the full 30 is lost only if the missile corrects
    // its course.
    target->GetNode()->Move({4, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return !first->IsLive(); }, 2s));
    EXPECT_EQ(Lost(target), 30);

    const auto second = Pools->GetFromPool(missile, {}, {});
    second->Init(target, {}, 0, 30, DamageType::Explosion, 0);
    // Switched off, moved and switched on again, the target is the same object in a new life. The
    // missile must keep to the last place it knew, (4, 0, 10), and not turn towards -20.
    target->GetNode()->SetActive(false);
    RunFor(0.1s);
    target->GetNode()->SetPosition({-20, 0, 0});
    target->GetNode()->SetActive(true);
    RunFor(3s);
    EXPECT_THAT(second->GetNode()->Position(), IsNear(Vec3(4, 0, 10), 0.1));
}

TEST_F(Blasts, AFireBurnsThoseInsideUntilTheyLeaveOrVanish) {
    const auto stays = Dummy({0.5f, 0, 0});
    const auto vanishes = Dummy({-0.5f, 0, 0});
    const auto overtaken = Dummy({0, 0, 4});
    const auto fire = Build("Fire", [](Ref<Node> node) {
                          node->Add<SphereCollider>();
                          const auto area = node->Add<DamageOverTimeArea>();
                          area->AffectedLayers = {layers::Character};
                          area->EffectDuration = 3.5f;
                          area->MaxRadius = 5;
                          area->GrowPerSecond = 2;
                      })->Get<DamageOverTimeArea>();
    fire->Activate({});

    RunFor(1.1s);
    vanishes->GetNode()->SetActive(false);
    RunFor(0.1s);
    // The move happens while the entity is off, so the fire has to notice that it vanished and
    // cannot wait for it to walk out.
    vanishes->GetNode()->SetPosition({50, 0, 0});
    vanishes->GetNode()->SetActive(true);
    RunFor(5s);
    // Burns of 100 at 1, 2 and 3 s fit into the 3.5 s. The second dummy was gone after the first
    // burn, and the growing fire reaches the third between the first and the second, which leaves
    // it two.
    EXPECT_EQ(Lost(stays), 300);
    EXPECT_EQ(Lost(vanishes), 100);
    EXPECT_EQ(Lost(overtaken), 200);
}

}  // namespace

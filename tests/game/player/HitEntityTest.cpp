/*
 * Checks how a hit turns into lost health, and which events are heard on the way. Damage goes
 * through the victim's defence, less the part the attack ignores, and then to its health; body
 * parts multiply it and pass it on to the entity they belong to. The fixture writes each event
 * into one list, so a test can compare order as well as number.
 */
#include "game/player/BodyPartDamageReciever.h"
#include "game/player/HitEntity.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

class HitEntityTest : public EngineTest {
public:
    HitEntityTest() {
        // Has to come before the subscriptions, because it drops the listeners of DiedEvent; the
        // second life in the kill test shows this.
        entity->Initialization();
        entity->OnHitEvent.Subscribe([this](Ref<HitEntity>) { heard.push_back("hit"); });
        entity->DiedEvent.Subscribe([this] { heard.push_back("died"); });
        entity->DamageEvent.Subscribe([this](float, Ref<HitEntity>) { heard.push_back("damage"); });
    }

    void Shoot(float damage, float reduction = 0) { entity->OnHit(DamageType::Bullet, {}, damage, {}, {}, reduction); }

    Ref<HitEntity> entity = Node::Create("Victim")->Add<HitEntity>();
    std::vector<std::string> heard;
};

TEST_F(HitEntityTest, DefenceCountsAsFarAsTheAttackDoesNotIgnoreIt) {
    entity->Defence.SetValue(DamageType::Bullet, 0.6f);
    // With a defence of 0.6, ignoring 0.2 leaves 0.4, so 6 of 10 points get through. Ignoring 0.7
    // leaves no defence at all, not a negative one: 10 points are taken and not 11.
    for (const auto& [reduction, taken] : {std::pair{0.0f, 4.0f}, {0.2f, 6.0f}, {0.7f, 10.0f}}) {
        entity->Health.Setup();
        Shoot(10, reduction);
        EXPECT_NEAR(100 - entity->Health.Current, taken, 1e-4) << reduction;
    }
}

TEST_F(HitEntityTest, AKillIsAnnouncedInOrderAndOnlyOnce) {
    Shoot(150);
    // A hit on the dead is not announced and does not replace LastDamage, which keeps the full 150
    // although there was less health to lose.
    Shoot(10);
    EXPECT_THAT(heard, ElementsAre("hit", "died", "damage"));
    EXPECT_EQ(entity->LastDamage, 150);

    heard.clear();
    entity->Initialization();
    entity->Die();
    EXPECT_TRUE(entity->Dead);
    EXPECT_THAT(heard, ElementsAre("hit", "damage")) << "the death listeners of the last life are gone";
}

TEST_F(HitEntityTest, ImmortalityAndStrongDefenceSurviveDie) {
    entity->Immortal = true;
    // Die is a hit of 200, not a direct end. It is noted in LastDamage even when immortality takes
    // it away, and a defence of 0.75 further down lets only 50 through.
    entity->Die();
    EXPECT_EQ(entity->Health.Current, 100);
    EXPECT_EQ(entity->LastDamage, 200);
    EXPECT_TRUE(heard.empty());

    entity->Immortal = false;
    entity->Defence.SetValue(DamageType::Instant, 0.75f);
    entity->Die();
    EXPECT_EQ(entity->Health.Current, 50);
}

TEST_F(HitEntityTest, ABodyPartMultipliesAllButBlows) {
    const auto head = Node::Create("Head")->Add<BodyPartDamageReciever>();
    head->RerouteEntity = entity;
    head->DamageCounter = 3;
    head->OnHit(DamageType::Bullet, {}, 10, {}, {});
    // The bullet costs 10 times 3 and the blow only 10, so 40 points are gone and 60 remain.
    head->OnHit(DamageType::MeleeHit, {}, 10, {}, {});
    EXPECT_EQ(entity->Health.Current, 60);
}

TEST(DefenceTest, ABuffCanBeAddedAndTakenOffAgain) {
    const Defence own{{{DamageType::Bullet, 0.75f}}};
    const Defence buff{{{DamageType::Bullet, 0.5f}, {DamageType::Energy, 0.25f}}};
    const Defence buffed = own + buff;
    EXPECT_EQ(buffed.GetValue(DamageType::Bullet), 1.25f);
    // Twice 1.25 would be 2.5, but the value is held at 2. The limit thus grew from 1 to 2 when
    // the buff was added, and taking the buff off must bring it back to 1.
    EXPECT_EQ((buffed * 2).GetValue(DamageType::Bullet), 2);

    const Defence after = buffed - buff;
    EXPECT_EQ(after.GetValue(DamageType::Bullet), 0.75f);
    EXPECT_EQ(after.GetValue(DamageType::Energy), 0);
    EXPECT_EQ(after.MaxLimit, 1);
}

}  // namespace

/*
 * Tests kill combos and the bonuses they start. KillWith feeds a fresh victim to the counter,
 * which keeps one count for all kills and one for the weapon; a weapon's combo controller starts
 * effects at given counts. The tests check that stacks, finishers and buffs raise the hero's or
 * weapon's values and later put back exactly what was there before.
 */
#include "game/combat/FightTest.h"
#include "game/combat/combos/ComboEffects.h"
#include "game/combat/combos/SpecialWeaponComboController.h"
#include "game/combat/weapons/MeleeWeapon.h"

using namespace engine;
using namespace game;

namespace {

class Combos : public FightTest {
public:
    // Counter is declared further down but is a member, so it is already set when this body runs.
    Combos() { Counter->AutoCalculateMaxTime = false; }

    void KillWith(WeaponNameList weapon) {
        const auto victim = Dummy({});
        victim->KilledByAbillity = weapon;
        Counter->ComboCount(victim);
    }

    Ref<ComboManager> Counter = Services->Add<ComboManager>();
};

TEST_F(Combos, KillsCountOverallAndByWeaponUntilTheWindowCloses) {
    using enum WeaponNameList;
    // Changing from Bat to Glock starts the weapon's count again at 1 while the overall count goes
    // on. The kills are 2 s apart, inside the window, and the later pause of 3.5 s is outside it.
    for (const auto& [weapon, overall, withWeapon] : {std::tuple{Bat, 1, 1}, {Glock, 2, 1}, {Glock, 3, 2}}) {
        RunFor(2s);
        KillWith(weapon);
        EXPECT_EQ(Counter->OverallComboInfo().ComboMultiplier, overall);
        EXPECT_EQ(Counter->WeaponComboInfo().ComboMultiplier, withWeapon);
    }
    RunFor(3.5s);
    KillWith(Glock);
    EXPECT_EQ(Counter->OverallComboInfo().ComboMultiplier, 1);
}

TEST_F(Combos, StacksRaiseDamageUntilTheyRunOutOrAFinisherEndsThem) {
    const auto node = Node::Create("Bat");
    const auto bat = node->Add<MeleeWeapon>();
    bat->WeaponNameInList = WeaponNameList::Bat;
    bat->Damage = 40;
    const auto burst = node->Add<DamageBurstCombo>();
    burst->MaxStacks = 3;
    const auto finisher = node->Add<EnrageCombo>();
    finisher->IsFinisher = true;
    // The burst is triggered from the first kill and the finisher at the fifth.
    node->Add<SpecialWeaponComboController>()->comboEffectTriggers = {{1, {burst}}, {5, {finisher}}};
    RunFrames(2);

    for (int i = 0; i < 4; ++i) KillWith(WeaponNameList::Bat);
    // Four kills but at most three stacks: 40 raised by a tenth for each gives 52.
    EXPECT_FLOAT_EQ(bat->Damage, 52);
    RunFor(5.1s);
    EXPECT_EQ(bat->Damage, 40);

    for (int i = 0; i < 6; ++i) KillWith(WeaponNameList::Bat);
    EXPECT_TRUE(finisher->IsActive());
    // The finisher has ended the stacks, so the damage is back at its base even though the kills
    // go on.
    EXPECT_EQ(bat->Damage, 40);
}

TEST_F(Combos, APlaceholderOutlivesTheWeaponBeingPutAway) {
    const auto weapon = Node::Create("Bat");
    const auto holder = weapon->AddChild("Combos");
    holder->Add<CombosPlaceholder>();
    RunFrames(2);
    weapon->SetActive(false);
    // A child of a node that is switched off would be off as well, so the holder can no longer
    // depend on the weapon.
    EXPECT_TRUE(holder->ActiveInScene());
}

TEST_F(Combos, BuffsTakeBackOnlyWhatTheyGave) {
    const auto immunity = Services->Add<ImuneToFallCombo>();
    immunity->CollisionInvul = true;
    immunity->MaxStacks = 3;
    const auto armour = Services->Add<DefenceBurstCombo>();
    armour->DefencePerStack.SetValue(DamageType::Bullet, 0.1f);
    RunFrames(2);

    Hero->SetRDCollInvul(true);
    // The effect was never started, so stopping it must not take away the protection that the hero
    // has from elsewhere.
    immunity->StopEffect();
    for (int i = 0; i < 3; ++i) immunity->StartEffect();
    immunity->StopEffect();
    EXPECT_TRUE(Hero->RDCollInvul());
    // One call is enough to clear it, which shows that the three starts left nothing behind.
    Hero->SetRDCollInvul(false);
    EXPECT_FALSE(Hero->RDCollInvul());

    Hero->stats.upgradeValues = {{StatsList::BulletsDefence, {0.3f}}};
    armour->StartEffect();
    // The 0.3 from the upgrade and 0.1 from one stack add up, and stopping takes off the 0.1
    // alone.
    EXPECT_FLOAT_EQ(Hero->Defence.GetValue(DamageType::Bullet), 0.4f);
    armour->StopEffect();
    EXPECT_FLOAT_EQ(Hero->Defence.GetValue(DamageType::Bullet), 0.3f);
}

}  // namespace

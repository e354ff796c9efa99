/*
 * Arms a police shooter with one weapon after another and checks ammunition, reloads, aim,
 * friendly fire, melee swings, slots and the hero's stamina as ammunition. Most gun tests get
 * their weapon from Arm, which builds it in the shooter's hand and registers it with his
 * WeaponController. They then attack, let game time run and read the damage on dummies or the
 * gun's own state. The stamina tests hang their guns or ammunition containers on the hero instead,
 * or set his stamina between attacks.
 */
#include "engine/render/Camera.h"
#include "engine/render/Lines.h"
#include "engine/scene/Time.h"
#include "game/combat/FightTest.h"
#include "game/combat/effects/LaserTracer.h"
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"
#include "game/combat/weapons/FlameThrower.h"
#include "game/combat/weapons/JointAmmoContainer.h"
#include "game/combat/weapons/MeleeDamageTrigger.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/MinigunRangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/TargetManager.h"
#include "game/shop/items/GameItemWeapon.h"

using namespace engine;
using namespace game;

namespace {

class Weapons : public FightTest {
public:
    Weapons() {
        const auto targeting = Hero->GetNode()->Add<TargetManager>();
        targeting->ShootingLayerMask = LayerMask{layers::Character};
        SceneInstance<TargetManager>::Set(targeting);
    }

    /// A gun in the shooter's hand, with its muzzle just clear of him.
    template <class Gun = RangedWeapon>
    Ref<Gun> Arm(const std::function<void(Gun&)>& setUp) {
        const auto gun = Build(
                             "Gun",
                             [&](Ref<Node> node) {
                                 node->AddChild("Muzzle", {0, 0, 1});
                                 const auto added = node->Add<Gun>();
                                 // These defaults are set before setUp runs, so a test can
                                 // override them.
                                 added->Damage = 10;
                                 added->AttackDelay = 0.1f;
                                 setUp(*added);
                             },
                             Holder->GetNode())
                             ->template Get<Gun>();
        Holder->AddWeaponInList(gun);
        // The new gun is last in the list, so it must be added before its index is worked out:
        // with one weapon held, 1 - 1 = 0.
        Holder->InitWeapon(static_cast<int>(Holder->Weapons.size()) - 1);
        return gun;
    }

    // Holder is built from Shooter, so Shooter must stay declared first. He is Police, which makes
    // Police dummies his friends and the others fair targets.
    Ref<HitEntity> Shooter = Dummy({}, Faction::Police);
    Ref<WeaponController> Holder = Shooter->GetNode()->Add<WeaponController>();
};

TEST_F(Weapons, AnEmptyGunReloadsWhatItsReserveHolds) {
    const auto target = Dummy({0, 0, 10});
    const auto gun = Arm<RangedWeapon>([](auto& g) {
        g.AmmoCartridgeCapacity = 10;
        g.AmmoOutOfCartridgeCount = 4;
    });
    gun->Attack(Shooter, axis::Forward);
    // No time passes between the two attacks, and just one of them lands: the target loses 10, a
    // single shot's damage.
    gun->Attack(Shooter, axis::Forward);
    EXPECT_EQ(Lost(target), 10);
    EXPECT_EQ(gun->AmmoCountText(), "0 / 4");

    RunFor(0.2s);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::Recharge);
    // The cartridge could take 10 but the reserve holds 4, so the reload moves 4 and leaves "4 /
    // 0".
    RunFor(1.1s);
    EXPECT_EQ(gun->AmmoCountText(), "4 / 0");

    gun->Discharge();
    // The answer is dropped; the call counts here only for what asking sets going. No time runs
    // before the check below, so a timed reload cannot be what fills the cartridge.
    gun->GetRangedAttackState();
    Holder->HideWeapon();
    EXPECT_EQ(gun->AmmoCountText(), "4 / 0") << "putting it away finishes the reload";
}

// The shipped one is quicker; these are what a gun gets when its scene says nothing.
TEST_F(Weapons, ARotaryGunSpinsUpForTenSecondsOfHeldFireByDefault) {
    const auto gun = Arm<MinigunRangedWeapon>([](auto& g) { g.AmmoCartridgeCapacity = 10; });
    const float start = Time::Now();
    while (gun->GetRangedAttackState() == RangedAttackState::Idle && Time::Now() - start < 12) RunFrames(1);
    // A gun that never leaves Idle ends the loop at about 12 s and fails here, being 2 s off with
    // 0.2 allowed.
    EXPECT_NEAR(Time::Now() - start, 10, 0.2);  // To within a few frames.
}

TEST_F(Weapons, AShotgunSpendsOneShellOnAllItsPelletsAndNoneOnAFriend) {
    const auto target = Dummy({0, 0, 3}, Faction::Police);
    const auto gun = Arm<RangedWeapon>([](auto& g) {
        g.RangedWeaponType = RangedWeaponType::Shotgun;
        // The muzzle is 2 units from the target's centre, so at 5 degrees a pellet strays by at
        // most 2 * tan 5, about 0.17, and all of them can hit.
        g.ScatterAngle = 5;
        g.ammoInCartridgeCount = 2;
    });
    gun->Attack(Shooter, axis::Forward);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::ShootInFriendly);
    // The attack on a friend is held back before a shell is spent, so both are still there.
    EXPECT_EQ(gun->ammoInCartridgeCount, 2);

    target->Faction = Faction::Gang;
    gun->Attack(Shooter, axis::Forward);
    // Eight times the Damage of 10 set in Arm, for one shell: the cartridge goes from 2 to 1.
    EXPECT_EQ(Lost(target), 80);
    EXPECT_EQ(gun->ammoInCartridgeCount, 1);
}

TEST_F(Weapons, AFriendWhoStepsIntoTheLineOfFireIsSeenWithinATenthOfASecond) {
    const auto gun = Arm<RangedWeapon>([](auto& g) { g.ammoInCartridgeCount = 2; });
    // Asked before the friend exists, so if this answer is remembered it must have lapsed by the
    // second question 0.15 s later.
    ASSERT_EQ(gun->GetRangedAttackState(), RangedAttackState::Shoot);
    Dummy({0, 0, 3}, Faction::Police);
    RunFor(0.15s);
    EXPECT_EQ(gun->GetRangedAttackState(), RangedAttackState::ShootInFriendly);
}

// A vehicle's gun points where its mount turns it, whichever way the seat that owns it faces.
TEST_F(Weapons, AGunScattersAcrossItsMuzzleWithinItsAngle) {
    constexpr float Angle = 10;
    const auto gun = Arm<RangedWeapon>([](auto& g) { g.ScatterAngle = Angle; });
    // The quarter turn sets the muzzle's forward at right angles to the gun's, so scatter worked
    // out from the gun's own axis would fail the check below.
    gun->Muzzle->SetRotation(FromEuler(0, 90, 0));
    float widest = 0;
    for (int shot = 0; shot < 200; ++shot) {
        const Vec3 scatter = gun->ScatterVector();
        ASSERT_NEAR(Dot(scatter, gun->Muzzle->Forward()), 0, 1e-5f);
        widest = std::max(widest, Length(scatter));
    }
    // tan 10 is about 0.176, so the widest of 200 shots must fall between roughly 0.123 and 0.176.
    // The lower bound catches a scatter that hardly uses its angle.
    EXPECT_LE(widest, std::tan(Angle * DegToRad) + 1e-5f);
    EXPECT_GT(widest, std::tan(Angle * DegToRad) * 0.7f);
}

TEST_F(Weapons, ALaserKinksUpToItsHitAndThenVanishes) {
    Dummy({0, 0, 13.5f});
    const auto gun = Arm<RangedWeapon>([](auto& g) {
        g.ammoInCartridgeCount = 2;
        g.GetNode()->template Add<LaserTracer>()->LaserPrefab =
            Template("Beam", [](Ref<Node> n) { n->Add<LineRenderer>(); });
    });
    gun->Attack(Shooter, axis::Forward);
    const auto beam = Scenes::Find<LineRenderer>();
    ASSERT_EQ(beam->Points.size(), 4u);
    // The beam stops at the dummy's near side, half a unit before its centre at 13.5.
    EXPECT_THAT(beam->Points.back(), IsNear(Vec3(0, 0, 13), 0.05));
    RunFor(0.6s);
    EXPECT_TRUE(beam->Points.empty());

    // Nothing is above, so the beam runs its full 100 units up from the muzzle at (0, 0, 1). It is
    // the same renderer as before, emptied and filled again.
    gun->Attack(Shooter, axis::Up);
    EXPECT_THAT(beam->Points.back(), IsNear(Vec3(0, 100, 1), 0.05));
}

TEST_F(Weapons, StaminaIsTheCartridgeOfTheHerosPaidGuns) {
    const auto paid = Hero->GetNode()->AddChild("Paid")->Add<RangedWeapon>();
    paid->StaminaCost = 20;
    paid->Init();
    const auto energy = Hero->GetNode()->AddChild("Energy")->Add<EnergyAmmoRangedWeapon>();
    // With a price of zero there is no number of shots to work out; the count must come back as 0
    // instead of failing on a division.
    energy->EnergyPerShot = 0;
    energy->Init();

    Hero->stats.stamina.Current = 55;
    // 55 / 20 is 2.75, and only whole shots count. Taking one away below costs the full 20 and
    // leaves 35.
    EXPECT_EQ(paid->AmmoInCartridgeCount(), 2);
    EXPECT_EQ(energy->AmmoInCartridgeCount(), 0);
    paid->ChangeAmmo(-1);
    EXPECT_EQ(Hero->stats.stamina.Current, 35);
}

TEST_F(Weapons, AnEnergyReserveCountsTheHerosWholeStaminaOnlyWhenItIsHis) {
    const auto heros = Hero->GetNode()->AddChild("Cells")->Add<EnergyAmmoContainer>();
    heros->IsPlayer = true;
    const auto other = Hero->GetNode()->AddChild("Spare")->Add<EnergyAmmoContainer>();
    // Both reserves get the same 7, so the difference below comes from IsPlayer alone. The hero's
    // ignores its 7 and gives 41.9 cut down to 41.
    for (const auto& reserve : {heros, other}) reserve->SetAmmoCount(7);

    Hero->stats.stamina.Current = 41.9f;
    EXPECT_EQ(heros->AmmoCount(), 41);
    EXPECT_EQ(other->AmmoCount(), 7);
}

TEST_F(Weapons, ASwingHurtsOnceAfterItsWindUpAndSparesFriends) {
    // Enemy and colleague stand mirrored, each about 0.78 from the tip's centre and so inside its
    // radius of 1. Only their faction sets them apart.
    const auto enemy = Dummy({0.6f, 0, 1.5f});
    const auto colleague = Dummy({-0.6f, 0, 1.5f}, Faction::Police);
    const auto bat =
        Build(
            "Bat",
            [](Ref<Node> node) {
                const auto tip = node->AddChild("Tip", {0, 0, 1});
                tip->Add<SphereCollider>(1.0f)->SetTrigger(true);
                const auto melee = node->Add<MeleeWeapon>();
                melee->Damage = 40;
                melee->MeleeAnimations = {{MeleeAttackState::DoubleArmHit1, tip->Add<MeleeDamageTrigger>(), 1}};
            },
            Shooter->GetNode())
            ->Get<MeleeWeapon>();
    bat->Init();

    bat->MeleeAttack(static_cast<int>(bat->GetMeleeAttackState()));
    RunFor(0.15s);
    // The swing has begun, but its trigger must not hurt yet.
    EXPECT_EQ(Lost(enemy), 0);
    RunFor(0.3s);
    // Lifting the enemy out and putting him back makes him enter the trigger again during the same
    // swing. The total must stay at 40, not reach 80.
    enemy->GetNode()->Move({0, 9, 0});
    RunFor(0.1s);
    enemy->GetNode()->Move({0, -9, 0});
    RunFor(0.6s);
    EXPECT_EQ(Lost(enemy), 40);
    EXPECT_EQ(Lost(colleague) + Lost(Shooter), 0);
}

TEST_F(Weapons, SlotsRefuseBadIndicesAndNeverLeaveTheHandsEmpty) {
    const auto fists = Shooter->GetNode()->AddChild("Fists")->Add<MeleeWeapon>();
    // Three slots, so the valid indices are 0 to 2; the -1 and 3 tried below lie just outside on
    // either side.
    Holder->WeaponSet.Slots = {{.WeaponInstance = fists}, {WeaponSlotTypes::Melee}, {WeaponSlotTypes::Universal}};
    Holder->Initialization();
    const auto item = Hero->GetNode()->Add<GameItemWeapon>();
    item->ID = 57;
    item->Weapon = Template("Knife", [](Ref<Node> n) { n->Add<MeleeWeapon>(); })->Get<Weapon>();

    EXPECT_EQ(Holder->EquipWeapon(item, -1), -1);
    EXPECT_EQ(Holder->EquipWeapon(item, 3), -1);
    // The result is the ID of the item the slot held before: 0 for an empty slot, then 57 when the
    // same item is put in again.
    EXPECT_EQ(Holder->EquipWeapon(item, 1), 0);
    Holder->ChooseSlot(1);
    EXPECT_EQ(Holder->EquipWeapon(item, 1), 57);
    // The slot is in hand while its weapon is replaced, so the current weapon must follow to the
    // new instance and not stay on the old one.
    EXPECT_EQ(Holder->CurrentWeapon(), Holder->WeaponSet.Slots[1].WeaponInstance);
    EXPECT_FALSE(fists->IsLive());

    // Emptying the slot in hand falls back to the fists, and filling another slot afterwards does
    // not take their place.
    Holder->UnEquipWeapon(1);
    Holder->EquipWeapon(item, 2);
    EXPECT_EQ(Holder->CurrentWeapon(), fists);
    EXPECT_TRUE(fists->IsLive());
}

TEST_F(Weapons, AFlameThatDiedForLackOfStaminaNeedsTwiceAsMuchAndNoMore) {
    Hero->GetNode()->Get<TargetManager>()->Camera = Services->Add<Camera>();
    const auto flame = Arm<FlameThrower>([](auto& f) { f.ammoInCartridgeCount = 9; });
    const auto lightsWith = [&](float stamina) {
        // The wait outlasts the AttackDelay of 0.1, so a refusal is not down to the delay. Stamina
        // is set after it, so what the wait itself does to stamina does not matter.
        RunFor(0.2s);
        Hero->stats.stamina.Current = stamina;
        flame->Attack(Shooter);
        return flame->Working();
    };
    EXPECT_FALSE(lightsWith(9));
    EXPECT_TRUE(lightsWith(10));

    Hero->stats.stamina.Current = 5;
    // Stopping short of stamina raises the price of lighting from 10 to 20. Further stops must not
    // double it again, so 19 is refused and 20 is enough.
    for (int i = 0; i < 5; ++i) flame->Stop();
    EXPECT_FALSE(lightsWith(19));
    EXPECT_TRUE(lightsWith(20));
    // Neither Attack nor Stop is called during this time, so the flame has to go out without being
    // told.
    RunFor(3.1s);
    EXPECT_FALSE(flame->Working());
}

}  // namespace

#include "content/weapons/Weapons.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/powers/ForceField.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
namespace items = content::items;

namespace {

constexpr int UniversalSlot = 5;

class PlayCombat : public FightScene {
public:
    PlayCombat() {
        StartCity();
        StageYard();
    }

    /// Someone who stands still, whatever happens, and is hard to kill.
    static Ref<HumanoidStatusNPC> Target(Vec3 offset, float health = 5000) {
        const auto npc = Stage(Faction::Gang, 0, Yard + offset);
        npc->Health.Setup(health, health);
        npc->OnHitEvent.Clear();
        npc->BaseNPC->SpecificNpcLinks->SmartActionType = ActionType::Neutral;
        npc->Faction = Faction::Civilian;
        return npc;
    }

    void Arm(WeaponNameList weapon) {
        const auto item = ItemsManager::Find(items::WeaponId(weapon)).As<GameItemWeapon>();
        ShopManager::Instance()->Give(item);
        Hero().WeaponController()->EquipWeapon(item, UniversalSlot);
        DrawWeapon(weapon);
        if (const auto gun = Gun()) gun->ChangeAmmo(100);
        RunFor(0.5s);
    }

    static Ref<RangedWeapon> Gun() { return Hero().WeaponController()->CurrentWeapon().As<RangedWeapon>(); }
    static float Stamina() { return Hero().stats.stamina.Current; }
};

TEST_F(PlayCombat, AGunIsChosenOnTheWheelFiredAndReloaded) {
    ShopManager::Instance()->Give(ItemsManager::Find(items::SlotKey + UniversalSlot));
    Arm(WeaponNameList::Glock);
    DrawWeapon(WeaponNameList::Fists);
    TapKey(Key::Tab);
    EXPECT_EQ(Time::Delta(), 0);
    Tap("Slot" + std::to_string(UniversalSlot));
    RunFor(2s);
    ASSERT_TRUE(Gun());
    EXPECT_FALSE(Shown("ChooseWeaponPanel"));

    const auto target = Target({0, 0, 10});
    LookAt(target->AimPoint());
    const int loaded = Gun()->AmmoInCartridgeCount();
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*target) > 0; }, 2s));
    EXPECT_LT(Gun()->AmmoInCartridgeCount(), loaded);
    EXPECT_TRUE(ShowsText(Gun()->AmmoCountText()));
    TapKey(Key::R);
    EXPECT_TRUE(RunUntil([&] { return Gun()->AmmoInCartridgeCount() == loaded; }, 3s));
}

TEST_F(PlayCombat, EveryWeaponHurtsWhatItIsAimedAt) {
    int turn = 0;
    for (const WeaponNameList weapon : content::AllWeapons()) {
        SCOPED_TRACE(EnumName(weapon));
        if (weapon == WeaponNameList::Fists) continue;
        Hero().Immortal = true;
        Hero().stats.stamina.Setup();
        // Each in a lane of its own, as arcs would go into the bodies of earlier targets.
        const float lane = 10 * float(turn++ % 9 - 4);
        PlaceHero(Yard + axis::Right * lane);
        Arm(weapon);
        const bool explosive = Gun() && Gun()->WeaponDamageType == DamageType::Explosion && Gun()->StaminaCost == 0;
        const auto target = Target({lane, 0, !Gun() ? 1.1f : explosive ? 16.0f : 4.0f});
        if (Gun()) LookAt(target->AimPoint());
        EXPECT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return Lost(*target) > 0 || !target->IsLive(); }, 4s));
        target->Die();
        RunFor(4s);
    }
}

TEST_F(PlayCombat, EachStrikeCostsStaminaHurtsAndSparesTheHero) {
    struct Case {
        const char* Button;
        int Item;  // 0 for the innate one.
        float Range;
    };
    for (const Case power : {Case{"ElectroShotButton", 0, 12},
                             {"GroundPunchButton", items::GroundPunch, 3},
                             {"SuperKickButton", items::SuperKick, 1.5f},
                             {"SuperSonicButton", items::SonicStrike, 14}}) {
        SCOPED_TRACE(power.Button);
        PlaceHero(Yard);
        if (power.Item) Grant(power.Item);
        RunFor(7s);
        Hero().stats.stamina.Setup();
        const auto target = Target({0, 0, power.Range}, 10);
        LookAt(target->AimPoint());
        const float before = Stamina();
        Tap(power.Button);
        EXPECT_TRUE(RunUntil([&] { return Stamina() < before; }, 1s));
        EXPECT_TRUE(RunUntil([&] { return target->Dead; }, 4s));
        EXPECT_EQ(Lost(Hero()), 0);
    }
}

TEST_F(PlayCombat, MeteorsPullTheCameraBackSpareTheHeroAndLetHimGo) {
    Grant(items::MeteorSwarm);
    RunFor(12s);
    const auto cameraRange = [] { return Distance(View()->Position(), HeroPosition()); };
    const float usual = cameraRange();
    Tap("MeteorButton");
    RunFor(2.5s);
    EXPECT_GT(cameraRange(), usual * 1.5f);
    RunFor(6s);
    EXPECT_EQ(Lost(Hero()), 0);
    EXPECT_NEAR(cameraRange(), usual, 1);
    EXPECT_TRUE(HoldUntil(
        Key::W, [] { return Distance(HeroPosition(), Yard) > 3; }, 2s));
}

TEST_F(PlayCombat, TheFlameDrainsStaminaAndACabinetGivesItBack) {
    Grant(items::FlameBreath);
    Grant(items::ElectroCharging);
    const int finger = Press("FlameButton");
    EXPECT_TRUE(RunUntil([] { return Stamina() < Hero().stats.stamina.Max - 25; }, 6s));
    Release(finger);

    PlaceHero(Scenes::FindNode("PowerCabinet")->Position() + Vec3(0, -0.9f, -1.5f));
    Hero().Health.Current = Hero().Health.Max / 2;
    RunFor(0.5s);
    Press("ChargeButton");
    RunFor(1s);
    EXPECT_TRUE(RunUntil([] { return Lost(Hero()) < Hero().Health.Max * 0.02f; }, 30s));
}

TEST_F(PlayCombat, TheShieldSwallowsTheHitThatBreaksIt) {
    Grant(items::ForceField);
    const auto shield = Hero().GetNode()->GetInChildren<ForceField>();
    shield->ForceFieldStat.Current = 30;
    Hero().OnHit(DamageType::Bullet, {}, 50, {}, {});
    EXPECT_EQ(Lost(Hero()), 0);
    EXPECT_FALSE(shield->IsUp());
}

TEST_F(PlayCombat, ThreeQuickKillsMakeACombo) {
    Arm(WeaponNameList::Bat);
    for (int kill = 0; kill < 3; ++kill) {
        PlaceHero(Yard + axis::Right * float(4 * kill));
        const auto target = Target({float(4 * kill), 0, 1.1f}, 1);
        ASSERT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return target->Dead; }, 3s));
    }
    EXPECT_TRUE(ShowsText("X3 COMBO with " + content::WeaponTemplate(WeaponNameList::Bat)->Name));
}

TEST_F(PlayCombat, ARocketThrowsThoseInTheOpenAndSparesThoseBehindAWall) {
    Arm(WeaponNameList::RPG);
    StageBlock(Yard + Vec3(0, 0, 25), {2, 4, 1});
    StageBlock(Yard + Vec3(2.5f, 0, 24), {0.5f, 5, 8});
    const auto exposed = Target({-3, 0, 23});
    const auto sheltered = Target({3.5f, 0, 24});
    LookAt(Yard + Vec3(0, 1, 24.5f));
    ASSERT_TRUE(HoldUntil(
        Key::MouseLeft, [&] { return Lost(*exposed) > 0; }, 4s));
    EXPECT_TRUE(exposed->GetRagdollHips());
    EXPECT_EQ(Lost(*sheltered), 0);
}

}  // namespace

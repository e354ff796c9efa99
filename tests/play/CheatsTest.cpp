/*
 * Runs the cheat panel and some developer components inside the loaded city. The tests that need
 * the panel set the device's DevelopmentBuild flag before the city loads, and the rest start the
 * city plainly. A test reads a value or a place, presses a button by its name, and compares what
 * the game reports afterwards.
 */
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Pointer.h"
#include "game/core/PoolManager.h"
#include "game/devtools/ModelSwitch.h"
#include "game/devtools/TestComponents.h"
#include "game/input/Controls.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/world/map/MiniMap.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayCheats : public CityTest {
protected:
    void StartDevelopmentBuild() {
        // The scene must load with the flag already set. Without it the panel is absent, as the
        // first test expects.
        Platform::Device().DevelopmentBuild = true;
        StartCity();
    }
};

TEST_F(PlayCheats, TheShippedGameShowsNone) {
    StartCity();
    EXPECT_FALSE(Shown("CheatPanel"));
}

TEST_F(PlayCheats, ThePanelGivesMoneyGemsAndHealth) {
    StartDevelopmentBuild();
    const int money = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    // AddMoney alone gives 1'000'000, as the mouse test below shows, so the other million expected
    // here comes from the other taps.
    for (const char* cheat : {"AddMoney", "GetWeapon", "AddGems", "AddHealth", "CompleteTask", "ShowTools"}) Tap(cheat);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 2'000'000);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 10'000);
    EXPECT_EQ(Hero().Health.Current, 1'000'000);
    RunFor(1s);
    Shot("cheats");
}

TEST_F(PlayCheats, AMouseClickReachesThePanelAfterLookingAround) {
    StartDevelopmentBuild();
    DeviceFeed::MoveCursorTo(Platform::ScreenSize() * Vec2(0.5f, 0.7f));
    HoldKey(Key::MouseRight);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Locked);
    DeviceFeed::MoveMouseBy({60, 0});
    RunFrames(2);
    ReleaseKey(Key::MouseRight);
    EXPECT_EQ(Devices::Cursor(), CursorMode::Free);

    const int money = PlayerInfoManager::Money();
    DeviceFeed::MoveCursorTo(*ui::Interface::ReachablePoint(Shown("AddMoney")));
    TapKey(Key::MouseLeft);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 1'000'000);
    // The left button also fires in play, so a click that the panel takes must not count as fire
    // as well.
    EXPECT_FALSE(Controls::GetButton("Fire"));
}

TEST_F(PlayCheats, TeleportLandsOnTheMarkAndIgnoresAMarkOverNothing) {
    StartDevelopmentBuild();
    StageYard();
    StageBlock(Yard + Vec3(20, 0, 0), {6, 8, 6});
    // The block stands on y = 30 and is 8 high, so the hero lands at y = 38. The second mark has
    // no ground under it, and he must stay where the first one put him.
    for (const Vec3 mark : {Yard + Vec3(20, 0, 0), Vec3(90'000, 0, 0)}) {
        MiniMap::Instance()->UserMark->SetPosition(mark);
        Tap("Teleport");
        EXPECT_THAT(HeroPosition(), IsNear(Yard + Vec3(20, 8, 0), 0.3));
    }
}

TEST_F(PlayCheats, ARecordedInputDrivesTheHeroAndThenLetsGo) {
    StartCity();
    StageYard();
    const auto action = Node::Create("Action")->Add<TestAction>();
    action->Input.camMove = action->Input.inputMove = axis::Forward;
    action->Begin();
    RunFor(2.2s);
    EXPECT_GT(HeroPosition().z, Yard.z + 3);
    // The recording has ended within the 2.2 seconds, so control is back with the player.
    EXPECT_FALSE(Hero().useOuterInput);
}

TEST_F(PlayCheats, ANewModelTakesOverTheHook) {
    StartCity();
    const Ref<Node> hero = Hero().GetNode();
    const Ref<Node> old = Locomotion().CharacterModel;
    // Looked up before the switch, so the check below proves that this same node was moved to the
    // new model's grip.
    const Ref<Node> hook = hero->FindDescendant("HookPlaceholder");
    const Ref<Node> bare = Template("BareModel", [](Ref<Node> root) { root->AddChild("Grip.R"); });
    const Ref<Node> model = SwitchModel(*hero->Get<PlayerSetuperHelper>(), bare, old);
    EXPECT_EQ(hook->Parent(), model->Find("Grip.R"));
    EXPECT_EQ(Locomotion().CharacterModel, model);
}

TEST_F(PlayCheats, ThePanelRaisesTheLevelRefillsStaminaAndReloads) {
    StartDevelopmentBuild();
    // This refers into the player, so it must not be used once LevelReset has taken that player
    // away.
    CharacterStat& stamina = Hero().stats.stamina;
    stamina.Set(0);
    Tap("ResetStamina");
    EXPECT_EQ(stamina.Current, stamina.Max);

    const Ref<Player> before = &Hero();
    Tap("LevelReset");
    // The Ref turns false when its player is gone, which is the sign of the reload.
    ASSERT_TRUE(RunUntil([&] { return !before; }, 1s));
    StartCity();
    Tap("AddExperience");
    EXPECT_GT(PlayerInfoManager::Level(), 1);
}

TEST_F(PlayCheats, TestComponentsSpawnPostAndOutline) {
    StartDevelopmentBuild();
    StageYard();
    const Ref<Node> tools = Node::Create("Tools");
    tools->Add<TestUI>()->work = true;
    const auto spawner = tools->Add<testrespawn>();
    spawner->Axis = "Jump";
    spawner->obj = Template("Outlined", [](Ref<Node> root) {
        root->Add<BoxCollider>(Vec3(2));
        root->Add<ColliderValueGizmo>()->Color = Color::Hex(0xff00ff);
    });
    RunFor(1.5s);
    EXPECT_TRUE(ShowsText("geeeeems"));

    // The spawner listens to the axis "Jump", which this button drives.
    Tap("JumpButton");
    const auto outlined = Scenes::Find<ColliderValueGizmo>();
    ASSERT_TRUE(outlined);
    EXPECT_THAT(outlined->GetNode()->Position(), IsNear(Yard + Vec3(0, 0, 5), 0.3));
    // Counts pixels of exactly the gizmo's colour, so the outline must really be drawn.
    EXPECT_GT(std::ranges::count(Shot("gizmo").Pixels, outlined->Color.Packed()), 50);
}

}  // namespace

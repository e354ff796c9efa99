/*
 * Plays the camera demo scenes with simulated keys, clicks and running time, then checks where the
 * followed node went and which camera mode is in charge. The tests begin with Start, because the
 * helpers reach the scene through its demo controller and the camera manager's instance. Select
 * and Click both act on the mode of the moment, so a click means something different after a
 * change of mode. Target and mode are read afresh on each call, which is why a test that needs the
 * former target stores it first.
 */
#include "PlayTest.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/demo/DemoCharacters.h"
#include "game/camera/demo/DemoControllers.h"
#include "game/camera/demo/DemoDisplays.h"
#include "game/camera/demo/DemoEnemies.h"
#include "game/input/InputManager.h"
#include "game/player/Player.h"

using namespace engine;
using namespace game;
using testing::HasSubstr;

namespace {

class PlayCameraDemos : public PlayTest {
protected:
    void Start(const std::string& scene) {
        LoadScene(scene);
        // The cursor gets a known place before time runs, so the first second does not depend on
        // where it was left.
        DeviceFeed::MoveCursorTo(Platform::ScreenSize() / 2.0f);
        RunFor(1s);
    }
    void Select(CameraModeType mode) {
        Scenes::Find<DemoController>()->SelectMode(mode);
        RunFor(1.5s);
    }
    // The world point is projected through the scene camera as it stands now, so the click lands
    // on that spot in whichever mode is active. The point has to be in view.
    void Click(Vec3 point, Key button = Key::MouseRight) {
        DeviceFeed::MoveCursorTo(CameraManager::Instance()->SceneCamera->WorldToScreen(point));
        TapKey(button);
    }
    void WalkAhead() {
        HoldKey(Key::W);
        RunFor(1s);
        ReleaseKey(Key::W);
        RunFor(1s);
    }
    static Ref<Node> Followed() { return CameraManager::Instance()->CameraTarget; }
    // This dereferences the current mode, so it needs one to exist. After a despawn there is none,
    // and the test below asks the manager directly.
    static CameraModeType Mode() { return CameraManager::Instance()->GetCurrentCameraMode()->GetType(); }
};

TEST_F(PlayCameraDemos, TheHeroWalksToAClickAndHuntsDownAClickedEnemy) {
    Start("CameraDemo");
    const Ref<Node> hero = Followed();
    Select(CameraModeType::RPG);
    Click({-3, 0, 2});
    RunFor(3s);
    EXPECT_THAT(hero->Position(), IsNear(Vec3(-3, 0, 2), 1));

    const auto spawner = Scenes::Find<ZombieSpawner>();
    const Ref<EnemyAI> enemies[] = {spawner->SpawnZombie(), spawner->SpawnWorm()};
    // The hunt may last up to 15 s for each enemy, and the hero has to outlive both.
    hero->Get<Player>()->Immortal = true;
    enemies[0]->GetNode()->SetPosition({0, 0, 5});
    enemies[1]->GetNode()->SetPosition({-9, 0, -2});
    Shot("camera-demo");
    for (const Ref<EnemyAI>& enemy : enemies) {
        // The position is read at the moment of the click, since the second enemy may have moved
        // during the first hunt.
        Click(enemy->GetNode()->Position());
        EXPECT_TRUE(RunUntil([&] { return enemy->Dead; }, 15s));
    }
    EXPECT_EQ(ZombieHUD::Instance()->ZombieKills, 1);
    EXPECT_EQ(ZombieHUD::Instance()->WormKills, 1);
}

TEST_F(PlayCameraDemos, TheRedPadCallsAHordeThatKillsTheHeroWhomRBringsBack) {
    Start("CameraDemo");
    const Ref<Player> hero = Followed()->Get<Player>();
    HoldKey(Key::W);
    // W stays down while this polls, so the hero walks until the count is exactly 20.
    ASSERT_TRUE(RunUntil([] { return Scenes::FindAll<EnemyAI>().size() == 20; }, 8s));
    ReleaseKey(Key::W);
    ASSERT_TRUE(RunUntil([&] { return hero->Dead; }, 30s));
    RunFor(8s);
    EXPECT_EQ(Mode(), CameraModeType::Dead);
    EXPECT_THAT(Scenes::Find<HelpScreen>()->HelpText(), HasSubstr("Press 'R' to resurect player."));

    // The horde is cleared first, or it could kill the hero again in the six seconds after R.
    for (const Ref<EnemyAI>& enemy : Scenes::FindAll<EnemyAI>()) enemy->Die();
    TapKey(Key::R);
    RunFor(6s);
    EXPECT_FALSE(hero->Dead);
    EXPECT_EQ(Mode(), CameraModeType::ThirdPerson);
    EXPECT_EQ(Followed(), hero->GetNode());
    EXPECT_EQ(Scenes::FindAll<EnemyAI>().size(), 10);
}

TEST_F(PlayCameraDemos, TheDummyGoesThroughEveryModeAndComesBackWhereItLeft) {
    using enum CameraModeType;
    Start("CameraDemoDummy");
    WalkAhead();
    EXPECT_GT(Followed()->Position().z, 4);
    // RTS comes last on purpose: it is the mode still active for the left click further down.
    for (const CameraModeType mode : {FPS, RPG, Orbit, Dead, RTS}) {
        Select(mode);
        EXPECT_EQ(Mode(), mode);
    }
    InputManager::Instance()->SetInputPreset(InputPreset::Custom);
    Click({1, 0, 2}, Key::MouseLeft);
    RunFor(2s);
    const auto spawner = Scenes::Find<SpawnDespawn>();
    spawner->Despawn();
    RunFrames(3);
    EXPECT_FALSE(CameraManager::Instance()->GetCurrentCameraMode());
    spawner->Spawn();
    // Followed() is asked again here, after the respawn, and its target must stand where the click
    // had sent the dummy.
    EXPECT_THAT(Followed()->Position(), IsNear(Vec3(1, 0, 2), 0.1));

    Tap("NextCamera");
    EXPECT_TRUE(ShowsText("Sketch view"));
    HoldKey(Key::Right);
    RunFor(1s);
    EXPECT_GT(Scenes::FindNode("Sketch view")->Position().x, 2);
    Shot("camera-demo-sketch");
}

TEST_F(PlayCameraDemos, OnlyTheSelectedHeroTakesTheKeys) {
    Start("CameraDemoPlayers");
    // Stored before the switch, because Followed() answers with the second hero afterwards.
    const Ref<Node> first = Followed();
    Scenes::Find<MultiplayerDemo>()->SelectPlayer(1);
    WalkAhead();
    EXPECT_GT(Followed()->Position().z, 2);
    EXPECT_THAT(first->Position(), IsNear(Vec3(0), 0.3));
}

}  // namespace

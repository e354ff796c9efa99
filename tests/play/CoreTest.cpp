#include "content/city/CityLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "game/core/LoadSceneController.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/core/quality/QualityManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ShopManager.h"
#include "game/world/quests/QwestProfile.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayCore : public MenuTest {
public:
    void LaunchToBenchmark() {
        PrivacyPolicyPrefs::SetBool(PrivacyPolicyPrefs::AcceptedKey, true);
        Launch();
        ASSERT_TRUE(RunUntilScene("PerformanceDetecting"));
    }
};

TEST_F(PlayCore, TheBenchmarkPicksAQualityByTheFrameRateAndRunsOnce) {
    const struct {
        float FramesPerSecond;
        int Level;
    } devices[] = {{60, 9}, {48, 8}, {34, 7}, {15, 6}};
    for (const auto& [rate, level] : devices) {
        SCOPED_TRACE(rate);
        BaseProfile::ClearProfile();
        Restart();
        LaunchToBenchmark();
        bool sawFull = false;
        for (int frame = 0; frame < 600 && Scenes::CurrentName() != "Menu"; ++frame) {
            RunFrameOf(Duration(1 / rate));
            sawFull |= ShowsText("100%");
            if (rate == 60 && frame == 200) Shot("benchmark");
        }
        ASSERT_EQ(Scenes::CurrentName(), "Menu");
        EXPECT_EQ(sawFull, level > 6) << "Only a weak device is let off early";
        RunFor(0.3s);
        EXPECT_EQ(Graphics::Quality(), level);
    }
    Restart();
    Launch();
    EXPECT_FALSE(RunUntilScene("PerformanceDetecting", 1s));
}

TEST_F(PlayCore, WithLittleMemoryOnlyPlayingAnywayEndsTheBenchmarkForGood) {
    Options.Device.MemoryMegabytes = 512;
    Restart();
    LaunchToBenchmark();
    EXPECT_TRUE(ShowsText("512"));
    Shot("benchmark-too-slow");
    Tap("BonusGameButton");
    ASSERT_TRUE(RunUntilScene("TrainingRoom"));

    Restart();
    LaunchToBenchmark();
    Tap("PlayAnywayButton");
    ASSERT_TRUE(RunUntilScene("Menu"));
    Restart();
    Launch();
    EXPECT_FALSE(RunUntilScene("PerformanceDetecting", 1s));
}

TEST_F(PlayCore, AQualityButtonSetsDistanceFogAndTrafficAndSurvivesARestart) {
    LaunchToMenu();
    Tap("SettingsButton");
    Tap("HighButton");
    EXPECT_TRUE(Shown("WaitingPanel"));
    RunFrames(10);
    EXPECT_FALSE(Shown("WaitingPanel"));
    for (const std::string name : {"Low", "Mid", "High", "Ultra"}) {
        EXPECT_EQ(bool(Shown(name + "Button/On")), name == "High") << name;
    }
    Tap("TrafficSlider");
    EXPECT_GT(QualityManager::CountVehicles(), 3);

    Restart();
    LaunchToMenu();
    EXPECT_EQ(Camera::Main()->FarClip, 450);
    EXPECT_TRUE(Graphics::Air().Fog);
    EXPECT_EQ(Graphics::Air().FogStart, 112);
    EXPECT_EQ(Graphics::Air().FogEnd, 450);

    Tap("SettingsButton");
    Tap("LowButton");
    RunFrames(3);
    EXPECT_EQ(Camera::Main()->FarClip, 50);
    EXPECT_FALSE(Graphics::Air().Fog);
    EXPECT_EQ(QualityManager::CountVehicles(), 3);
    EXPECT_EQ(QualityManager::CountPedestrians(), 3);
}

TEST_F(PlayCore, TheLoadingScreenShowsItsBarBeforeTheCityRuns) {
    LaunchToMenu();
    Tap("StartButton");
    RunFor(0.3s);
    ASSERT_EQ(Scenes::CurrentName(), "Menu");
    EXPECT_TRUE(Scenes::Find<AsyncSceneLoader>()->IsLoading());
    EXPECT_FALSE(Shown("StartButton"));
    Shot("loading");
    EXPECT_TRUE(RunUntilScene("Game", 1s));
}

TEST_F(PlayCore, PropsAreLiveOnlyAroundTheCameraAndReturnToTheirPlaces) {
    StartCity();
    const auto sectors = SectorManager::Instance();
    const auto expectPropsOnlyNearby = [&] {
        const auto near = sectors->GetAroundSectors(sectors->GetSector(View()->Position()));
        for (const auto& prop : Scenes::FindAll<PseudoDynamicObject>(Inactive::Include)) {
            const Ref<Node> node = prop->GetNode();
            ASSERT_EQ(node->ActiveInScene(), Contains(near, sectors->GetSector(node->Position()))) << node->Path();
        }
    };
    RunFor(3s);
    expectPropsOnlyNearby();

    const auto prop = Scenes::Find<PseudoDynamicObject>();
    const Vec3 place = prop->GetNode()->Position();
    prop->ReplaceOnDynamic({400, 600, 0});
    RunFor(1s);
    ASSERT_GT(Distance(prop->GetNode()->Position(), place), 1);

    for (const auto& site : {content::city::DockYard(), content::city::Beach(), content::city::HeroStart()}) {
        PlaceHero(site.Position);
        RunFor(5s);
    }
    EXPECT_THAT(prop->GetNode()->Position(), IsNear(place, 0.001f));
    EXPECT_TRUE(prop->IsLive());
}

}  // namespace

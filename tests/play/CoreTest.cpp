/*
 * Covers what surrounds play in the city: the benchmark that picks a quality, settings that
 * outlive a restart, the loading screen, what death and a full reset take away, and props that
 * wake and sleep with the sectors. Tests of stored state call Restart and then launch again, so
 * that what they see comes from the saved profile. The two tests of props load the city directly
 * and move the hero, and with him the camera, to where they need them.
 */
#include "content/city/CityLayout.h"
#include "content/vehicles/Vehicles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "game/core/LoadSceneController.h"
#include "game/core/PoolManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/core/quality/QualityManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ShopManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/TrafficManager.h"
#include "game/world/quests/QwestProfile.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;

namespace {

class PlayCore : public MenuTest {
public:
    // Stores the consent first, so that the launch is not held up by the consent panel. The
    // profile must not hold a finished benchmark, or the scene never comes. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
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
        // Wipes the result of the pass before, which would otherwise keep the benchmark from
        // running again.
        BaseProfile::ClearProfile();
        Restart();
        LaunchToBenchmark();
        bool sawFull = false;
        // The limit is in frames, so it allows 10 seconds of game time at 60 frames per second and
        // 40 seconds at 15.
        for (int frame = 0; frame < 600 && Scenes::CurrentName() != "Menu"; ++frame) {
            // The rate is simulated by the length given to each frame, about 16.7 ms for 60 and
            // 66.7 ms for 15, so the speed of the test machine does not matter.
            RunFrameOf(Duration(1 / rate));
            sawFull |= ShowsText("100%");
            if (rate == 60 && frame == 200) Shot("benchmark");
        }
        ASSERT_EQ(Scenes::CurrentName(), "Menu");
        EXPECT_EQ(sawFull, level > 6) << "Only a weak device is let off early";
        RunFor(0.3s);
        EXPECT_EQ(Graphics::Quality(), level);
    }
    // The profile is not cleared this time, so the stored result must keep the benchmark away.
    Restart();
    Launch();
    EXPECT_FALSE(RunUntilScene("PerformanceDetecting", 1s));
}

TEST_F(PlayCore, AfterTheBenchmarkTheCityHasItsFullTraffic) {
    LaunchToBenchmark();
    // At 34 frames per second the benchmark settles on level 7, as in the table of the test above.
    for (int frame = 0; frame < 600 && Scenes::CurrentName() != "Menu"; ++frame) RunFrameOf(Duration(1 / 34.0));
    ASSERT_EQ(Scenes::CurrentName(), "Menu");
    Tap("ConfirmButton");
    Tap("StartButton");
    Tap("SkipTrainingButton");
    ArriveInGame();
    const auto traffic = TrafficManager::Instance();
    EXPECT_EQ(traffic->MaxCountVehicles, 5) << "As many as a profile starts with, not the lowest level's";
    EXPECT_EQ(traffic->MaxCountPedestrians, 5);
}

TEST_F(PlayCore, WithLittleMemoryOnlyPlayingAnywayEndsTheBenchmarkForGood) {
    Options.Device.MemoryMegabytes = 512;
    Restart();
    LaunchToBenchmark();
    EXPECT_TRUE(ShowsText("512"));
    Shot("benchmark-too-slow");
    // Leaving for the bonus game does not settle the matter: after the restart, LaunchToBenchmark
    // expects the benchmark again.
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
    // The cap has to end above 3, the lowest level's own value, or the end of this test could not
    // tell a kept choice from an overwritten one.
    Tap("TrafficSlider");
    EXPECT_GT(QualityManager::CountVehicles(), 3);

    Restart();
    LaunchToMenu();
    // Read after a restart, so these come from the stored choice. The fog ends exactly at the far
    // clip distance, which hides the edge where drawing stops.
    EXPECT_EQ(Camera::Main()->FarClip, 450);
    EXPECT_TRUE(Graphics::Air().Fog);
    EXPECT_EQ(Graphics::Air().FogStart, 112);
    EXPECT_EQ(Graphics::Air().FogEnd, 450);

    Tap("SettingsButton");
    // Noted before the lowest level is chosen, to compare with at the end.
    const int chosen = QualityManager::CountVehicles();
    Tap("LowButton");
    RunFrames(3);
    EXPECT_EQ(Camera::Main()->FarClip, 50);
    EXPECT_FALSE(Graphics::Air().Fog);
    TapKey(Key::Escape);
    Tap("StartButton");
    ArriveInGame();
    EXPECT_EQ(TrafficManager::Instance()->MaxCountVehicles, 3);
    EXPECT_EQ(TrafficManager::Instance()->MaxCountPedestrians, 3);
    EXPECT_EQ(QualityManager::CountVehicles(), chosen) << "The lowest level keeps the player's caps for the others";
}

TEST_F(PlayCore, TheLoadingScreenShowsItsBarBeforeTheCityRuns) {
    LaunchToMenu();
    Tap("StartButton");
    RunFor(0.3s);
    // The city loads in the background, so the menu is still the current scene while its start
    // button has already gone.
    ASSERT_EQ(Scenes::CurrentName(), "Menu");
    EXPECT_TRUE(Scenes::Find<AsyncSceneLoader>()->IsLoading());
    EXPECT_FALSE(Shown("StartButton"));
    const Texture waiting = Shot("loading");
    const Vec2 screen(waiting.Width, waiting.Height);
    // Places are given as fractions of the picture, so the test holds at any size: (0.5, 0.825) is
    // pixel (640, 594) on 1280 x 720.
    const auto pixel = [&](const Texture& picture, float x, float y) {
        return picture.At(int(x * screen.x), int(y * screen.y)).Packed();
    };
    // The bar's middle serves as the colour of an empty bar, which holds only while the filling
    // has not come that far. The four points near the bar's corners must match it, so not even the
    // left end is filled yet.
    const auto empty = pixel(waiting, 0.5f, 0.825f);
    for (const float x : {0.11f, 0.89f}) {
        for (const float y : {0.81f, 0.84f}) EXPECT_EQ(pixel(waiting, x, y), empty);
    }
    // Points just outside the four sides must differ, which pins the bar's edges between these and
    // the inner points, such as the left one between 0.09 and 0.11.
    for (const Vec2 beside : {Vec2(0.09f, 0.825f), Vec2(0.91f, 0.825f), Vec2(0.5f, 0.79f), Vec2(0.5f, 0.86f)}) {
        EXPECT_NE(pixel(waiting, beside.x, beside.y), empty);
    }

    bool filled = false;
    for (int frame = 0; frame < 30 && !filled && Scenes::CurrentName() == "Menu"; ++frame) {
        const Texture picture = DrawFrame();
        // Looks for a half-way state, filled at 0.4 and still empty at 0.89. A bar that jumped
        // from empty to full would never satisfy this.
        filled = pixel(picture, 0.4f, 0.825f) != empty && pixel(picture, 0.89f, 0.825f) == empty;
    }
    EXPECT_TRUE(filled);
    EXPECT_TRUE(RunUntilScene("Game", 1s));
}

TEST_F(PlayCore, DeathEndsTheRunAndTheFullResetEndsAllProgress) {
    const int forMoney = content::items::WeaponId(WeaponNameList::Glock);
    const int forGems = content::items::WeaponId(WeaponNameList::FLASH);
    const auto owns = [](int id) { return ShopManager::Instance()->BoughtAlredy(id); };
    const auto values = [] {
        return std::array{PlayerInfoManager::Money(), PlayerInfoManager::Gems(), PlayerInfoManager::Level()};
    };
    // The quality and the volume are settings, not progress. They are set here so that the end of
    // the test can show that the full reset spares them.
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    BaseProfile::SetMusicVolume(0.3f);
    LaunchToCity();
    PlayerInfoManager::SetMoney(777);
    PlayerInfoManager::SetGems(42);
    PlayerInfoManager::SetLevel(6);
    Grant(forMoney);
    Grant(forGems);
    QwestProfile::StatusTable done;
    done.Add("Errand", true);
    QwestProfile::SetQwestStatus(done);

    DieAndStartAgain();
    EXPECT_FALSE(owns(forMoney));
    EXPECT_TRUE(owns(forGems));
    EXPECT_FALSE(QwestProfile::QwestStatus().Contains("Errand"));
    const auto kept = values();
    // Play may add money and gems but must not take them, while the level has to stay exactly 6.
    EXPECT_THAT(kept, testing::ElementsAre(testing::Ge(777), testing::Ge(42), 6));

    Restart();
    LaunchToMenu();
    EXPECT_EQ(values(), kept);
    Tap("SettingsButton");
    Tap("HardResetButton");
    Tap("YesButton");
    // Goes back from the settings to the main page, where the money and the level are shown.
    TapKey(Key::Escape);
    EXPECT_EQ(Shown("MainPanel/Money/Value")->Get<ui::Text>()->Content, "0");
    EXPECT_TRUE(ShowsText("Level 1"));
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Mid);
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.3f);
}

TEST_F(PlayCore, APropStopsACreepingCarAndFliesFromAFastOne) {
    StartCity();
    StageYard();
    RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
    for (const float speed : {0.5f, 15.0f}) {
        SCOPED_TRACE(speed);
        // The speed shifts the place, to 10.5 and then to 25 metres along x, so the second pair
        // stands clear of the first.
        const Vec3 place = Yard + Vec3(10 + speed, 0, 0);
        // Props far from the camera are inactive, so those are searched too. A copy of one may be
        // inactive as well and is switched on below.
        const auto all = Scenes::FindAll<PseudoDynamicObject>(Inactive::Include);
        const auto tall = std::ranges::find_if(
            all, [](auto prop) { return prop->GetNode()->template Get<BoxCollider>()->Size().y > 2; });
        ASSERT_NE(tall, all.end());
        const Ref<Node> prop = Spawn((*tall)->GetNode(), place, Quat());
        prop->SetActive(true);
        const auto car = PoolManager::Instance()->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(),
                                                              place + Vec3(0, 0.05f, -3), Quat());
        const auto body = car->Get<DrivableVehicle>()->MainRigidbody();
        RunFor(0.5s);

        const bool loose = RunUntil(
            [&] {
                // The prop has no rigid body until it is knocked loose, so the appearance of one
                // is the sign.
                if (prop->Get<RigidBody>()) return true;
                // Set anew each time, so that friction cannot slow the car before it arrives.
                body->SetVelocity(axis::Forward * speed);
                return false;
            },
            3s);
        ASSERT_EQ(loose, speed > 1);
        RunFor(0.1s);
        if (loose) {
            EXPECT_GT(body->Velocity().z, 0.75f * speed);
        } else {
            // Unhindered, the slow car would cover 1.5 metres in 3 seconds and stand at -1.5.
            // Ending between -2.9 and -1.8 shows that it moved and was then stopped.
            EXPECT_THAT(car->Position().z - place.z, testing::AllOf(testing::Gt(-2.9f), testing::Lt(-1.8f)));
        }
    }
}

TEST_F(PlayCore, PropsAreLiveOnlyAroundTheCameraAndReturnToTheirPlaces) {
    StartCity();
    const auto sectors = SectorManager::Instance();
    const auto expectPropsOnlyNearby = [&] {
        const auto near = sectors->GetAroundSectors(sectors->GetSector(View()->Position()));
        for (const auto& prop : Scenes::FindAll<PseudoDynamicObject>(Inactive::Include)) {
            const Ref<Node> node = prop->GetNode();
            // Holds in both directions: a prop near the camera must be active, and one elsewhere
            // must not be.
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

    // The trip leads away, so that the prop's sector goes to sleep, and ends at the hero's start,
    // where the prop must be live again at its old place.
    for (const auto& site : {content::city::DockYard(), content::city::Beach(), content::city::HeroStart()}) {
        PlaceHero(site.Position);
        RunFor(5s);
    }
    EXPECT_THAT(prop->GetNode()->Position(), IsNear(place, 0.001f));
    EXPECT_TRUE(prop->IsLive());
}

}  // namespace

#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/frontend/menu/LevelSelectManager.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/arena/DropShip.h"
#include "game/npc/arena/GameplayFlowManager.h"
#include "game/npc/arena/Zone.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ShopManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/traffic/DummyDriver.h"
#include "game/vehicles/traffic/TrafficDriver.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestProfile.h"
#include "play/combat/ArenaPlayer.h"

using namespace engine;
using namespace game;

namespace {

/// A new player's first hour, in short. Where the way is long, the hero is put near its end.
class PlayJourney : public ArenaPlayer {
public:
    static GameEventManager& Hub() { return *GameEventManager::Instance(); }

    void RunUntilWith(Key key, const std::function<bool()>& done, Duration limit) {
        HoldKey(key);
        const bool happened = RunUntil(done, limit);
        ReleaseKey(key);
        if (!happened)
            throw Error("Holding " + KeyLabel(key) + " led nowhere at " + testing::PrintToString(HeroPosition()));
    }

    void TakeTheQuestAhead() {
        ASSERT_TRUE(RunUntil([] { return !Hub().AvailableQwests().empty(); }, 6s));
        PlaceHero(Hub().AvailableQwests().front()->StartPosition - axis::Forward * 3.0f);
        RunUntilWith(
            Key::W, [] { return !Hub().ActiveQwests.empty(); }, 5s);
        ClickThrough();
    }

    /// Walks into the target of the quest's task at hand, and so ends the task.
    void DoTheTask() {
        const Ref<Qwest> quest = Hub().ActiveQwests.front();
        const auto task = quest->GetCurrentTask();
        PlaceHero(quest->GetQwestTarget()->Position() - axis::Forward * 3.0f);
        RunUntilWith(
            Key::W, [&] { return !quest || Hub().ActiveQwests.empty() || quest->GetCurrentTask() != task; }, 5s);
    }

    void DoTheQuestAhead() {
        ASSERT_NO_FATAL_FAILURE(TakeTheQuestAhead());
        const std::string scene = Scenes::CurrentName();
        while (Scenes::CurrentName() == scene && !Hub().ActiveQwests.empty()) DoTheTask();
    }

    /// Points the mouse at a control and clicks it, as the cursor is a finger of its own.
    void Click(std::string_view control) {
        PointAt(control);
        TapKey(Key::MouseLeft);
        DeviceFeed::MoveCursorTo(Platform::ScreenSize() / 2.0f);
    }

    void PointAt(std::string_view control) {
        const Ref<Node> shown = Shown(control);
        const auto point = shown ? ui::Interface::ReachablePoint(shown) : std::nullopt;
        if (!point) throw Error("The mouse cannot reach " + std::string(control));
        DeviceFeed::MoveCursorTo(*point);
    }

    bool Says(const char* text) {
        return RunUntil([&] { return ShowsText(text); }, 4s);
    }

    /// Holds the key that a lesson asks for, until the lesson is over.
    void Practise(const char* lesson, Key key) {
        ASSERT_TRUE(Says(lesson));
        RunUntilWith(
            key, [&] { return !ShowsText(lesson); }, 4s);
    }

    /// Takes each lesson with the keys and the mouse, then the gift through the shop, and walks the quest to its end.
    void TakeTheLessons() {
        ASSERT_TRUE(Says("This is your health"));
        TapKey(Key::Enter);
        Practise("Drag the stick", Key::W);
        Practise("to jump", Key::Space);
        ASSERT_TRUE(Says("to fight"));
        PointAt("FireButton");
        Practise("to fight", Key::MouseLeft);
        DeviceFeed::MoveCursorTo(Platform::ScreenSize() / 2.0f);
        ASSERT_TRUE(Says("pink beacons"));
        TapKey(Key::Enter);

        ASSERT_NO_FATAL_FAILURE(TakeTheQuestAhead());
        EXPECT_TRUE(ShowsText("Jump the hurdle")) << "The task at hand is on the display";
        DoTheTask();
        ASSERT_TRUE(Says("A gift waits in the shop"));
        TapKey(Key::B);
        ASSERT_TRUE(Says("Your money and gems"));
        TapKey(Key::Enter);
        RunFor(0.5s);
        TapKey(Key::Digit8);  // The power-ups
        RunFor(0.5s);
        Click("Robot form");
        RunFor(0.5s);
        TapKey(Key::Enter);  // Put it on
        RunFor(0.5s);
        TapKey(Key::B);
        RunFor(1.5s);
        EXPECT_TRUE(Hero().IsTransformer);
        ASSERT_TRUE(Says("to turn into a car"));
        EXPECT_TRUE(ShowsText("Put on the gift, then run to the far wall"));
        Shot("journey-training");
        TapKey(Key::Enter);
        DoTheTask();
    }

    static int QuestsDone() {
        int done = 0;
        for (const auto& entry : QwestProfile::QwestStatus()) done += entry.second ? 1 : 0;
        return done;
    }

    void StartAndTrain() {
        Launch();
        Tap("AcceptButton");
        ASSERT_TRUE(RunUntilScene("PerformanceDetecting"));
        ASSERT_TRUE(RunUntilScene("Menu"));
        Tap("ConfirmButton");
        RunFor(2s);
        Tap("StartButton");
        Tap("TrainButton");
        ASSERT_TRUE(RunUntilScene("TrainingRoom"));
        ASSERT_NO_FATAL_FAILURE(TakeTheLessons());
        ASSERT_TRUE(RunUntilScene("Menu"));
    }

    void EnterTheCity() {
        Tap("StartButton");
        ASSERT_TRUE(RunUntilScene("Game"));
        ClickThrough();
        Tap("CollectBonusButton");
    }

    void BuyAJacket() {
        const int money = PlayerInfoManager::Money();
        for (const char* control : {"ShopButton", "Clothes", "Bomber jacket", "BuyButton", "CloseShopButton"}) {
            Tap(control);
            RunFor(1s);
        }
        EXPECT_LT(PlayerInfoManager::Money(), money);
        ClickThrough();
    }

    /// Walks up to a gang's brawler on the street and fights him with bare fists until he lies dead; the kill pays
    /// its experience and is a crime the police take note of.
    void WinAStreetFight() {
        RunFor(3s);  // Until the sectors have followed.
        const int experience = PlayerInfoManager::Experience();
        const auto brawler =
            FightScene::Stage(Faction::Gang, 0, HeroPosition() + Hero().GetNode()->Forward() * 3.0f + axis::Up * 0.1f);
        RunUntilWith(
            Key::W, [&] { return Distance(brawler->GetNode()->Position(), HeroPosition()) < 1.4f; }, 3s);
        ASSERT_FALSE(Gun()) << "Bare fists";
        RunUntilWith(
            Key::MouseLeft, [&] { return brawler->Dead; }, 30s);
        EXPECT_EQ(brawler->LastHitOwner.Get(), &Hero()) << "The hero's blows fell him";
        EXPECT_FALSE(Hero().Dead);
        EXPECT_EQ(PlayerInfoManager::Experience(), experience + int(brawler->ExperienceForAKill));
        EXPECT_GT(FactionsManager::Instance()->CopRelationSubSlider->Value(), 0);
        RunFor(1s);
        Shot("journey-street-fight");
        RunFor(1s);
    }

    /// The nearest car of the traffic that has its driver at the wheel.
    static Ref<DrivableVehicle> NearestDrivenCar() {
        Ref<DrivableVehicle> nearest;
        for (const auto& driver : Scenes::FindAll<TrafficDriver>()) {
            const auto car = driver->GetNode()->GetInParents<DrivableVehicle>();
            const auto dummy = car ? car->GetNode()->GetInChildren<DummyDriver>() : nullptr;
            if (!dummy || !dummy->IsSeated() || car->GetVehicleType() != VehicleType::Car) continue;
            if (!nearest || Distance(car->GetNode()->Position(), HeroPosition()) <
                                Distance(nearest->GetNode()->Position(), HeroPosition()))
                nearest = car;
        }
        return nearest;
    }

    static float Kmh(const Ref<DrivableVehicle>& car) {
        return Length(car->MainRigidbody()->Velocity()) * KmhPerMetrePerSecond;
    }

    /// Steps into the way of a passing car, and once it has stopped for him, takes it from its driver.
    void StealACar() {
        RunFor(8s);
        Shot("journey-street");
        Ref<DrivableVehicle> car;
        ASSERT_TRUE(RunUntil([&] { return bool(car = NearestDrivenCar()); }, 20s)) << "Cars drive by";
        // Again if it was turning off at a crossing.
        for (int attempt = 0; attempt < 6 && (attempt == 0 || Kmh(car) >= 3); ++attempt) {
            PlaceHero(car->GetNode()->Position() + car->GetNode()->Forward() * 9.0f + axis::Up * 0.1f);
            RunFor(4s);
        }
        ASSERT_LT(Kmh(car), 3) << "It stops for the hero";
        const auto dummy = car->GetNode()->GetInChildren<DummyDriver>();
        ASSERT_TRUE(dummy->IsSeated());
        PlaceHero(car->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
        Tap("GetInButton");
        EXPECT_TRUE(RunUntil([&] { return !dummy->IsSeated(); }, 8s)) << "Its driver is pulled out";
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 8s)) << "and the hero takes the wheel";
        ASSERT_EQ(PlayerInteractionsManager::Instance()->LastDrivableVehicle, car);
        const Vec3 start = car->GetNode()->Position();
        RunUntilWith(
            Key::W, [&] { return Distance(start, car->GetNode()->Position()) > 8; }, 8s);
        Shot("journey-driving");
        RunFor(2s);
        Tap("GetOutButton");
        RunFor(6s);
        EXPECT_FALSE(PlayerInteractionsManager::Instance()->IsDrivingAVehicle());
    }

    void PickAFightAndLoseIt() {
        StageYard();
        RunFor(3s);
        const auto officer = FightScene::Stage(Faction::Police, 0, Yard + axis::Forward * 1.1f);
        RunUntilWith(
            Key::MouseLeft, [&] { return FightScene::Lost(*officer) > 0; }, 4s);
        const Ref<Node> firstLife = Hero().GetNode();
        ASSERT_TRUE(RunUntil([&] { return Shown("NoButton") || Hero().IsDead(); }, 300s));
        if (Shown("NoButton")) Tap("NoButton");
        ASSERT_TRUE(RunUntil([&] { return !firstLife; }, 20s));
    }

    /// Runs at each marker of the first level in turn, and comes back to the menu with its stars.
    void WinTheFirstLevel() {
        Tap("LevelsButton");
        RunFrames(2);
        Tap(Scenes::FindAll<LevelButtonController>().front()->GetNode());
        ASSERT_TRUE(RunUntilScene("Game"));
        ClickThrough();
        HoldKey(Key::W);
        for (int step = 0; step < 2000 && !Shown("WinPanel"); ++step) {
            LookAt(Hub().MarkedTarget()->Position() + axis::Up);
            RunFrames(5);
        }
        ReleaseKey(Key::W);
        ASSERT_TRUE(Shown("WinPanel"));
        Shot("journey-level-won");
        Tap("LevelsButton");
        ASSERT_TRUE(RunUntilScene("Menu"));
        RunFor(0.5s);
        Shot("journey-level-stars");
        Tap("BackButton");
    }

    /// Plays the match to its end as the arena's player does. A newcomer's hero finds few rivals on his own, so once
    /// none has been in his sight for a while, he is put near the nearest one left, on the side of the next circle.
    void PlayTheMatchOut() {
        constexpr int QuietTurns = 8;
        healthBefore = Hero().Health.Current;
        int quiet = 0;
        for (int turn = 0; turn < 4000 && !ShowsText("RANK #"); ++turn) {
            if (Shown("YesButton")) {
                // Out of rounds, a newcomer takes the ad that refills them.
                Tap("YesButton");
                (void)RunUntil([] { return Time::Scale() == 1; }, 6s);
                continue;
            }
            if (Time::Scale() == 0) {
                ClickThrough();  // A panel that stops play, such as an achievement the match completes.
                continue;
            }
            quiet = NearestRivalInSight(40) ? 0 : quiet + 1;
            if (quiet > QuietTurns) {
                quiet = 0;
                if (const auto rival = NearestBot()) {
                    const Vec3 at = rival->GetNode()->Position();
                    const Vec3 side = Flat(Match().Zone->NextZoneCenter() - at) + axis::Forward * 0.01f;
                    PlaceHero(at + Normalized(side) * 8.0f + axis::Up * 0.5f);
                    RunFrames(3);
                }
            }
            PlayOn();
        }
    }

    /// The nearest rival in the world, seen or not.
    static Ref<HitEntity> NearestBot() {
        Ref<HitEntity> nearest;
        for (const auto& bot : GameplayFlowManager::AliveEnemies()) {
            if (!bot->Dead && (!nearest || Distance(bot->GetNode()->Position(), HeroPosition()) <
                                               Distance(nearest->GetNode()->Position(), HeroPosition())))
                nearest = bot;
        }
        return nearest;
    }
};

TEST_F(PlayJourney, FromAnEmptyProfileThroughTheCityToTheArena) {
    ASSERT_NO_FATAL_FAILURE(StartAndTrain());
    ASSERT_NO_FATAL_FAILURE(EnterTheCity());
    ASSERT_NO_FATAL_FAILURE(WinAStreetFight());
    ASSERT_NO_FATAL_FAILURE(StealACar());
    const int questsBefore = QuestsDone();
    const int moneyBefore = PlayerInfoManager::Money();
    ASSERT_NO_FATAL_FAILURE(DoTheQuestAhead());
    ClickThrough();
    EXPECT_EQ(QuestsDone(), questsBefore + 1) << "The quest is finished";
    EXPECT_GT(PlayerInfoManager::Money(), moneyBefore) << "and paid";
    BuyAJacket();
    ASSERT_TRUE(ShopManager::Instance()->BoughtAlredy(content::items::BomberJacket));
    ASSERT_NO_FATAL_FAILURE(PickAFightAndLoseIt());
    EXPECT_EQ(QuestsDone(), 0) << "A death starts a new run, its quests to do again";
    EXPECT_FALSE(ShopManager::Instance()->BoughtAlredy(content::items::BomberJacket)) << "and its purchases to make";
    const int money = PlayerInfoManager::Money();
    const int experience = PlayerInfoManager::Experience();
    EXPECT_GT(money, 0);
    EXPECT_GT(experience, 0);

    // Consent and the benchmark are not asked for again, and what a player earns stays.
    Restart();
    Launch();
    ASSERT_TRUE(RunUntilScene("Menu", 1s));
    EXPECT_EQ(PlayerInfoManager::Money(), money);
    EXPECT_EQ(PlayerInfoManager::Experience(), experience);
    ASSERT_NO_FATAL_FAILURE(WinTheFirstLevel());
    Tap("ArenaButton");
    Tap("DropInButton");
    ASSERT_TRUE(RunUntilScene("Game"));
    ClickThrough();
    Tap("ParachuteButton");
    ASSERT_TRUE(RunUntil([] { return GameplayFlowManager::Instance()->DropShip->Landed; }, 40s));
    // A whole match is long for a newcomer: the hero is kept alive and armed, and plays it out to the last rival.
    Hero().Immortal = true;
    Grant(content::items::WeaponId(WeaponNameList::M4A1));
    for (int box = 0; box < 5; ++box) Grant(content::items::AmmoId(AmmoTypes::NATO556mm));
    DrawOnTheWheel();
    ASSERT_TRUE(Gun());
    PlayTheMatchOut();
    EXPECT_TRUE(ShowsText("Last one standing!"));
    EXPECT_FALSE(ShowsText("KILL 0")) << "The hero's own shots count";
    Shot("journey-arena-won");
}

}  // namespace

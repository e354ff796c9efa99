/*
 * Plays the level list as a player would: opens it from the menu, picks a level, wins or loses it,
 * and reads the stars and locks afterwards. The fixture's helpers carry the common steps and must
 * run in order: the list has to be open before a level is chosen, and the level running before a
 * marker is asked for. Goals are mostly reached by placing the hero or his car at the current
 * marker, and losses by moving the quest clock, so the tests check outcomes rather than driving
 * skill. Results come back through the panels, the stored profile and the list itself.
 */
#include "content/city/CityLayout.h"
#include "content/menu/Levels.h"
#include "content/vehicles/Vehicles.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/core/PoolManager.h"
#include "game/frontend/menu/LevelSelectManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/world/GameEventManager.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestTimerManager.h"
#include "play/MenuTest.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;

namespace {

class PlayFrontendLevels : public MenuTest {
public:
    // Kept apart from 0, which stands for an open level without stars: a new player's list reads
    // 0, -1, -1, -1, -1, -1.
    static constexpr int Locked = -1;

    static int StarsShownBy(const std::vector<Ref<Node>>& stars) {
        return int(std::ranges::count_if(stars, [](Ref<Node> star) { return star->ActiveInScene(); }));
    }

    /// The stars of each level in the open list.
    static std::vector<int> Standings() {
        std::vector<int> stars;
        for (const auto& level : Scenes::FindAll<LevelButtonController>()) {
            stars.push_back(level->Button->IsUsable() ? StarsShownBy(level->Stars) : Locked);
        }
        return stars;
    }

    /// What the lock on each level's cell says, or nothing where no lock shows.
    std::vector<std::string> Locks() {
        RunFrames(2);
        std::vector<std::string> locks;
        for (const auto& level : Scenes::FindAll<LevelButtonController>()) {
            const Ref<Node> lock = level->GetNode()->Find("Lock");
            // The caption is looked up only under a lock that shows; an open level adds an empty
            // string, so positions in the result still match the levels.
            locks.push_back(lock->ActiveInScene() ? lock->FindDescendant("Caption")->Get<ui::Text>()->Content : "");
        }
        return locks;
    }

    void ChooseLevel(int level) {
        RunFrames(2);
        // Levels count from 1 and the list from 0, so level 3 is entry 2. This, like the
        // comparisons of Standings and Locks, relies on the cells being found in level order.
        Tap(Scenes::FindAll<LevelButtonController>().at(level - 1)->GetNode());
        ArriveInGame();
    }

    /// Runs at each marker in turn, for as long as play goes on.
    void RunAlongTheMarkers() {
        HoldKey(Key::W);
        // Ends only when the time scale drops to zero, which does not tell a win from a loss, so
        // the caller must check which panel came up.
        while (Time::Scale() > 0) {
            // Read afresh on each pass, since reaching one marker moves the mark to the next.
            // Turning the view is what steers him while W stays held.
            const Vec3 marker = GameEventManager::Instance()->MarkedTarget()->Position();
            LookAt(marker + axis::Up);
            RunFrames(5);
        }
        ReleaseKey(Key::W);
    }

    // Opens the levels in the profile before the list is shown, and leaves the list on screen,
    // ready for ChooseLevel.
    void OpenEveryLevel() {
        LaunchToMenu();
        for (int level = 1; level <= content::LevelCount; ++level)
            LevelsProfile::SetLevelInfo(level, {.IsAvailable = true});
        Tap("LevelsButton");
    }

    static Vec3 Marker() { return GameEventManager::Instance()->MarkedTarget()->Position(); }

    // Puts a taxi from the pool on the site and seats the hero in it by the get-in button. The
    // hero goes there first, three units to the side, so that the car neither vanishes nor lands
    // on him.
    Ref<DrivableVehicle> TakeACar(const content::city::Site& site) {
        PlaceHero(site.At({-3, 0.3f, 0}));
        RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
        const auto car = PoolManager::Instance()
                             ->GetFromPool(content::VehicleTemplate(VehicleList::Taxi)->GetNode(),
                                           site.At({0, 0.1f, 0}), site.Rotation())
                             ->Get<DrivableVehicle>();
        RunFor(0.5s);
        // The button is offered near a door, so he is set at the first entry point, slightly
        // raised, and given a moment before the tap.
        PlaceHero(car->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
        RunFor(0.6s);
        Tap("GetInButton");
        RunFor(5s);
        return car;
    }

    // Sets the car down just above the current marker instead of driving it there, then waits for
    // the goal to notice. The marker is read at each call, so repeated calls go from marker to
    // marker.
    void MoveToTheMarker(Ref<DrivableVehicle> car) {
        car->GetNode()->SetPosition(Marker() + axis::Up * 0.3f);
        RunFor(2s);
    }
};

TEST_F(PlayFrontendLevels, WinningTheFirstGivesTwoStarsAndOpensTheSecond) {
    LaunchToMenu();
    Tap("LevelsButton");
    EXPECT_THAT(Standings(), ElementsAre(0, Locked, Locked, Locked, Locked, Locked));
    EXPECT_THAT(Locks(), ElementsAre("", "Win level 1 first", "Win level 2 first", "Win level 3 first",
                                     "Win level 4 first", "Win level 5 first"));
    RunFor(0.5s);
    Shot("levels-locked");
    ChooseLevel(1);
    // Taken once the level is running, so that the difference at the end is the reward alone.
    const int money = PlayerInfoManager::Money();
    Shot("level-start");
    RunAlongTheMarkers();
    RunFor(0.3s);
    ASSERT_TRUE(Shown("WinPanel"));
    EXPECT_EQ(StarsShownBy(Shown("WinPanel")->Get<WinnerStarsController>()->Stars), 2);
    EXPECT_TRUE(ShowsText("+400 money!   +100 EXP!")) << "The panel covers the display, so it tells";
    EXPECT_EQ(PlayerInfoManager::Money(), money + 400);
    Shot("level-won");

    Tap("LevelsButton");
    ASSERT_TRUE(RunUntilScene("Menu"));
    EXPECT_THAT(Standings(), ElementsAre(2, 0, Locked, Locked, Locked, Locked));
    EXPECT_THAT(Locks(), ElementsAre("", "", "Win level 2 first", "Win level 3 first", "Win level 4 first",
                                     "Win level 5 first"));
    RunFor(0.5s);
    Shot("levels-second-open");

    // After a restart the same stars and locks must come from what was stored, not from memory.
    Restart();
    LaunchToMenu();
    Tap("LevelsButton");
    EXPECT_THAT(Standings(), ElementsAre(2, 0, Locked, Locked, Locked, Locked));
    ChooseLevel(1);
    EXPECT_EQ(GameEventManager::Instance()->ActiveQwests.size(), 1u) << "It can be played again";
}

TEST_F(PlayFrontendLevels, EachStartsItsGoalAndIsLostWhenTimeRunsOut) {
    OpenEveryLevel();
    for (int level = 1; level <= content::LevelCount; ++level) {
        SCOPED_TRACE(level);
        ChooseLevel(level);
        EXPECT_TRUE(ShowsText(content::LevelTitle(level)));
        // A negative addition empties the clock at once; level 1, for one, allows only about a
        // minute and a half.
        QwestTimerManager::Instance()->AddAdditionalTime(-1000);
        RunFor(0.3s);
        ASSERT_TRUE(Shown("LoosePanel"));
        EXPECT_TRUE(ShowsText("Time ran out"));
        if (level == 1) Shot("level-failed");
        Tap("LevelsButton");
        ASSERT_TRUE(RunUntilScene("Menu"));
    }
    // A loss earns no star, yet leaves the level open: a shut one would read -1 here.
    EXPECT_THAT(Standings(), testing::Each(0));
}

TEST_F(PlayFrontendLevels, ALevelCalledOffInTheQuestListIsLostAndSaysSo) {
    OpenEveryLevel();
    ChooseLevel(2);
    Tap("QuestsButton");
    Tap("CancelQuestButton");
    RunFor(0.3s);
    ASSERT_TRUE(Shown("LoosePanel"));
    EXPECT_TRUE(ShowsText("You called it off"));
    EXPECT_FALSE(ShowsText("Time ran out"));
    Shot("level-called-off");
}

// Sent to the beach down an avenue that misses the goal, a driver who holds on over the sand stops at the sea wall,
// short of the water.
TEST_F(PlayFrontendLevels, ACarDrivenOnOverTheBeachStopsShortOfTheSea) {
    OpenEveryLevel();
    ChooseLevel(2);
    const auto car = TakeACar(content::city::HeroStart());
    car->GetNode()->SetPosition(content::city::Crossing(5, 1) + Vec3(0, 0.3f, 0));
    // Half a turn points the car towards falling z, the way to the sea.
    car->GetNode()->SetRotation(FromEuler(0, 180, 0));
    RunFor(1s);
    HoldKey(Key::W);
    RunFor(10s);
    ReleaseKey(Key::W);
    // Shows that the car got as far as the sand, so that staying dry below is not owed to a crash
    // in the street.
    EXPECT_LT(car->GetNode()->Position().z, -content::city::ShoreDistance) << "On the beach";
    EXPECT_FALSE(car->DeepInWater);
    EXPECT_FALSE(Shown("DangerBanner"));
    Shot("level-beach-wall");
}

TEST_F(PlayFrontendLevels, ADeathStartsTheLevelOverAndSaysSo) {
    OpenEveryLevel();
    ChooseLevel(1);
    RunFor(5s);
    // The reference turns null once this hero's node is gone, which is how the wait below knows
    // that the next life has begun.
    const Ref<Node> firstLife = Hero().GetNode();
    Hero().OnHit(DamageType::Instant, nullptr, 10 * Hero().Health.Max, HeroPosition(), {}, 1);
    // Turns down the offer to play on. DieAndStartAgain takes the same steps, but the message has
    // to be read before the scene is replaced.
    Tap("NoButton");
    RunFor(1s);
    EXPECT_TRUE(ShowsText(
        "The level starts over, and so do quests, weapons and what money bought.\nYou keep your money, gems, level "
        "and what gems bought."));
    Shot("level-death");
    ASSERT_TRUE(RunUntil([&] { return !firstLife; }, 20s));
    ArriveInGame();
    EXPECT_FALSE(Shown("LoosePanel"));
    // Had the five seconds played before the death still counted, the clock would read about
    // 01:24.
    EXPECT_TRUE(ShowsText("01:29")) << "The whole time again";
    EXPECT_TRUE(ShowsText("First Steps: Run to the first marker"));
}

TEST_F(PlayFrontendLevels, TheClockRunningOutBehindTheDeathScreenLeavesItTheOnlyScreen) {
    OpenEveryLevel();
    ChooseLevel(1);
    RunFor(1s);
    const Ref<Node> firstLife = Hero().GetNode();
    // Leaves exactly two seconds whatever the clock says: with 88 left it adds -86. The time then
    // runs out while the death screen is up.
    QwestTimerManager::Instance()->AddAdditionalTime(2 - QwestTimerManager::Instance()->CurrentTimerValue());
    Hero().OnHit(DamageType::Instant, nullptr, 10 * Hero().Health.Max, HeroPosition(), {}, 1);
    Tap("NoButton");
    bool lossShown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Remembers the panel if it shows at any check, as a look after the reload would miss
            // one that had come and gone.
            lossShown = lossShown || Shown("LoosePanel");
            return !firstLife;
        },
        20s));
    EXPECT_FALSE(lossShown) << "The level starts over, so it is not lost as well";
    ArriveInGame();
    EXPECT_FALSE(Shown("LoosePanel"));
    EXPECT_TRUE(ShowsText("First Steps: Run to the first marker"));
}

TEST_F(PlayFrontendLevels, EachMarkerThatStartsALevelIsInViewAtItsStart) {
    OpenEveryLevel();
    // The drives, 2 and 5, and the fight, 3, are left out.
    for (const int level : {1, 4, 6}) {
        SCOPED_TRACE(level);
        ChooseLevel(level);
        // Across the picture x runs from 0 to 1 and z is the depth. A point behind the camera can
        // still give an x in that range, so z is checked as well.
        const Vec3 seen = Camera::Main()->WorldToViewport(Marker());
        EXPECT_GT(seen.z, 0) << "Not behind the camera";
        EXPECT_TRUE(seen.x > 0 && seen.x < 1) << seen.x;
        Shot(fmt::format("level-{}-start", level));
        QwestTimerManager::Instance()->AddAdditionalTime(-1000);
        RunFor(0.3s);
        Tap("LevelsButton");
        ASSERT_TRUE(RunUntilScene("Menu"));
    }
}

TEST_F(PlayFrontendLevels, TheDrivesAreWonAtTheirLastMarker) {
    OpenEveryLevel();
    // Level and number of markers: one stop for level 2, four for level 5.
    for (const auto& [level, markers] : {std::pair{2, 1}, {5, 4}}) {
        ChooseLevel(level);
        const auto car = TakeACar(content::city::Parked(4, 4, content::city::Compass::South));
        for (int marker = 0; marker < markers; ++marker) MoveToTheMarker(car);
        ASSERT_TRUE(Shown("WinPanel")) << level;
        Tap("LevelsButton");
        ASSERT_TRUE(RunUntilScene("Menu"));
    }
    EXPECT_THAT(Standings(), ElementsAre(0, 2, 0, 0, 2, 0));
}

TEST_F(PlayFrontendLevels, TheSweepIsWonByKillingTheGangAcrossTheStreet) {
    OpenEveryLevel();
    ChooseLevel(3);
    RunFor(3s);
    Shot("level-fight");
    // The list is taken once, so the gang must already be in the scene; the three seconds above
    // give it time. Bystanders are passed over, and the hero is named as the source of each blow.
    for (const auto& person : Scenes::FindAll<HumanoidStatusNPC>()) {
        if (person->Faction != Faction::Gang) continue;
        person->OnHit(DamageType::Bullet, &Hero(), 10 * person->Health.Max, person->GetNode()->Position(), {}, 1);
    }
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("WinPanel")); }, 3s));
}

TEST_F(PlayFrontendLevels, TheDeliveryIsWonByLeavingTheCarAtTheStation) {
    OpenEveryLevel();
    ChooseLevel(4);
    PlaceHero(Marker());
    RunFor(1s);
    // The car is taken before MoveToTheMarker reads the marker, so it goes to the one that holds
    // once the hero is seated, not to the one he has just reached on foot.
    MoveToTheMarker(TakeACar(content::city::Parked(4, 4, content::city::Compass::South)));
    Tap("GetOutButton");
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("WinPanel")); }, 8s));
}

TEST_F(PlayFrontendLevels, TheClimbIsWonOnTheRoof) {
    OpenEveryLevel();
    ChooseLevel(6);
    // Sets him straight on the marker: the win is tested here, not the way up.
    PlaceHero(Marker());
    EXPECT_TRUE(RunUntil([&] { return bool(Shown("WinPanel")); }, 3s));
}

}  // namespace

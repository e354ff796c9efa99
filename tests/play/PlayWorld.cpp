#include "content/city/CityLayout.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/core/BaseProfile.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/world/GameEventManager.h"
#include "game/world/achievements/Achievement.h"
#include "game/world/map/MiniMap.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/pickups/ObjectRespawner.h"
#include "game/world/quests/DirectionArrow.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/TravelTasks.h"
#include "game/world/sound/AmbientSoundPoint.h"
#include "game/world/training/TrainingManager.h"
#include "play/CityTest.h"

using namespace engine;
using namespace game;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

namespace {

class Missions : public CityTest {
public:
    static GameEventManager& Hub() { return *GameEventManager::Instance(); }
    static bool IsActive(Ref<Qwest> quest) { return std::ranges::count(Hub().ActiveQwests, quest) > 0; }

    static Ref<Qwest> Quest(std::string_view title) {
        for (const auto& quest : Hub().AllQwests()) {
            if (quest->QwestTitle == title) return quest;
        }
        throw Error("No quest is called " + std::string(title));
    }

    void AwaitQuests() {
        ASSERT_TRUE(RunUntil([] { return !Hub().AvailableQwests().empty(); }, 6s));
    }

    /// Takes the last steps to a place on foot, until the condition holds.
    void WalkInto(Vec3 place, const std::function<bool()>& arrived) {
        PlaceHero(place - axis::Forward * 2.6f);
        RunFor(1.5s);  // For its sector to wake.
        HoldKey(Key::W);
        EXPECT_TRUE(RunUntil(arrived, 3s)) << "at " << testing::PrintToString(place);
        ReleaseKey(Key::W);
        RunFrames(2);
    }

    Ref<Qwest> WalkIntoStart(std::string_view title) {
        const Ref<Qwest> quest = Quest(title);
        WalkInto(quest->StartPosition, [&] { return IsActive(quest); });
        return quest;
    }

    void WalkToTarget(Ref<Qwest> quest) {
        const auto task = quest->GetCurrentTask();
        WalkInto(quest->GetQwestTarget()->Position(),
                 [&] { return quest->GetCurrentTask() != task || !IsActive(quest); });
    }

    void ReadDialog() {
        RunFor(0.5s);
        for (int taps = 0; taps < 10 && Shown("ContinueDialog"); ++taps) {
            TapKey(Key::Enter);
            RunFor(0.5s);
        }
    }

    Ref<Qwest> TakeQuest(std::string_view title) {
        const Ref<Qwest> quest = WalkIntoStart(title);
        ReadDialog();
        return quest;
    }
};

class PlayWorld : public Missions {
public:
    PlayWorld() { StartCity(); }
};

TEST_F(PlayWorld, AQuestIsTakenToldWalkedPaidAndRemembered) {
    EXPECT_THAT(Hub().AvailableQwests(), IsEmpty());
    AwaitQuests();
    Shot("quest-beacon");
    EXPECT_THAT(Hub().AvailableQwests(), Not(Contains(Quest("Test Drive"))));

    const Ref<Qwest> quest = WalkIntoStart("Welcome to Capeside");
    RunFor(0.4s);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(ShowsText("Nell, reporter"));
    EXPECT_FALSE(ShowsText("Capeside Courier"));
    Tap("ContinueDialog");
    EXPECT_TRUE(ShowsText("Capeside Courier"));
    Shot("quest-dialog");
    ReadDialog();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(ShowsText("'Welcome to Capeside' starting."));
    const Ref<Node> arrow = Hub().QwestArrow->GetNode();
    EXPECT_LT(Angle(Flat(arrow->Forward()), Flat(quest->GetQwestTarget()->Position() - HeroPosition())), 10);
    Shot("quest-under-way");

    const int money = PlayerInfoManager::Money();
    WalkToTarget(quest);
    WalkToTarget(quest);
    RunFor(0.5s);
    Shot("quest-complete");
    for (const char* text : {"Mission complete", "+800 money!", "+200 EXP!"}) EXPECT_TRUE(ShowsText(text)) << text;
    Tap("CloseRewardButton");
    ReadDialog();
    RunFor(1s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 800);
    EXPECT_THAT(Hub().AvailableQwests(), Contains(Quest("Test Drive")));

    Restart();
    StartCity();
    AwaitQuests();
    EXPECT_THAT(Hub().AvailableQwests(), Contains(Quest("Test Drive")));
    EXPECT_THAT(Hub().AvailableQwests(), Not(Contains(Quest("Welcome to Capeside"))));
}

TEST_F(PlayWorld, ATimedQuestShutsOutOthersAndFailsWhenTimeIsUp) {
    AwaitQuests();
    const Ref<Qwest> race = WalkIntoStart("Block Party");
    ReadDialog();
    EXPECT_TRUE(ShowsText("01:0"));

    PlaceHero(Quest("Laps in the Park")->StartPosition);
    RunFor(1s);
    EXPECT_FALSE(IsActive(Quest("Laps in the Park")));

    StageYard();
    ASSERT_TRUE(RunUntil([&] { return !IsActive(race); }, 66s));
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("'Block Party' failed!"));
    EXPECT_FALSE(Shown("QuestTimer"));
    EXPECT_THAT(Hub().AvailableQwests(), Contains(race));
}

TEST_F(PlayWorld, TheQuestListMarksCancelsAndHidesTheArrow) {
    AwaitQuests();
    const Ref<Qwest> laps = TakeQuest("Laps in the Park");
    const Ref<Qwest> welcome = TakeQuest("Welcome to Capeside");
    StageYard();  // Out of the start point, which comes back.

    Tap("QuestsButton");
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("Welcome to Capeside: Cross the avenue"));
    Tap(Shown("QuestRecord")->Parent()->Find("QuestRecord"));
    EXPECT_EQ(Hub().MarkedQwest, laps);
    Tap("QuestRecord");
    EXPECT_EQ(Hub().MarkedQwest, welcome);
    Shot("quest-list");
    Tap("CancelQuestButton");
    EXPECT_THAT(Hub().ActiveQwests, testing::ElementsAre(laps));
    Tap("QuestArrowToggle");
    Tap("CloseQuestsButton");
    RunFor(0.6s);
    EXPECT_THAT(ShownTexts(), Contains("'Welcome to Capeside' failed!"));
    EXPECT_FALSE(Hub().QwestArrow->GetNode()->ActiveSelf());
    EXPECT_FALSE(BaseProfile::ResolveValue("QwestArrow", true));
}

TEST_F(PlayWorld, AnAchievementIsAnnouncedPaidAndListedAfterARestart) {
    const int gems = PlayerInfoManager::Gems();
    while (PlayerInfoManager::Level() < 3) LevelManager::Instance()->AddExperience(100);
    RunFor(0.5s);
    EXPECT_TRUE(Shown("AchievementBanner"));
    EXPECT_TRUE(ShowsText("Achievment unlocked"));
    Shot("achievement");
    Tap("CloseRewardButton");
    RunFor(1s);
    EXPECT_GE(PlayerInfoManager::Gems(), gems + 5);

    Restart();
    StartCity();
    Tap("AchievementsButton");
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("3 / 3"));
    EXPECT_TRUE(ShowsText("0 / 200"));
    Shot("achievement-list");
}

TEST_F(PlayWorld, FiveMasksMakeACollectionAndNoneComesBack) {
    const auto found = [] { return CollectionPickUpsManager::Instance()->CountAmmount(CollectionTypes::HeroMask); };
    std::vector<Vec3> places;
    for (const Ref<Node>& spot : CollectionPickUpsManager::Instance()->collectionsContainer->Children()) {
        if (places.size() < 5) places.push_back(spot->Position());
    }
    for (int mask = 0; mask < 5; ++mask) {
        WalkInto(places.at(mask), [&] { return found() > mask; });
        if (mask > 0) continue;
        RunFor(0.3s);
        EXPECT_TRUE(ShowsText("You have collected 1 / 5 of HeroMask"));
    }
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("Masquerade"));

    Restart();
    StartCity();
    EXPECT_EQ(found(), 5);
    PlaceHero(places.front());
    RunFor(1.5s);
    EXPECT_FALSE(ShowsText("You have collected"));
}

TEST_F(PlayWorld, TheMapFollowsTheHeroPansZoomsAndTakesAMark) {
    const Ref<MiniMap> map = MiniMap::Instance();
    const Ref<Camera> lens = map->MiniMapCamera;
    const auto middle = [&] { return Flat(lens->GetNode()->Position()); };
    AwaitQuests();
    EXPECT_THAT(middle(), IsNear(Flat(HeroPosition()), 0.5));
    EXPECT_EQ(lens->OrthographicSize, 120);

    Tap("MapButton");
    RunFor(0.6s);
    EXPECT_EQ(lens->OrthographicSize, map->FullMapOrthographicSize);
    Shot("full-map");
    for (int turn = 0; turn < 60; ++turn) {
        DeviceFeed::TurnWheel(1);
        RunFrames(2);
    }
    RunFor(0.3s);
    EXPECT_EQ(lens->OrthographicSize, 250);

    const Vec3 before = middle();
    int finger = Press("FullMap");
    Drag(finger, {-200, 0}, 20);
    Release(finger);
    EXPECT_GT(middle().x, before.x + 20);
    EXPECT_FALSE(map->UserMark->ActiveSelf());

    finger = Press("FullMap");
    RunFrames(110);
    Release(finger);
    EXPECT_TRUE(map->UserMark->ActiveSelf());
    EXPECT_THAT(Flat(map->UserMark->Position()), IsNear(middle(), 5));
    Shot("full-map-zoomed");

    Tap("CloseMapButton");
    RunFor(0.6s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(lens->OrthographicSize, 120);
}

TEST_F(PlayWorld, EveryQuestPointAndFindStandsFreeOnSolidGround) {
    AwaitQuests();
    std::vector<Vec3> places;
    for (const auto& quest : Hub().AllQwests()) {
        places.push_back(quest->StartPosition);
        for (const auto& task : quest->TasksList) {
            if (const auto reach = task.As<ReachPointTask>()) places.push_back(reach->PointPosition);
        }
    }
    for (const auto& spot : Scenes::FindAll<ObjectRespawner>(Inactive::Include)) {
        places.push_back(spot->GetNode()->Position());
    }
    const QueryFilter city({layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject}, false);
    for (const Vec3& place : places) {
        SCOPED_TRACE(testing::PrintToString(place));
        EXPECT_TRUE(Physics::Raycast({place + axis::Up, axis::Down}, 1.3f, city));
        EXPECT_THAT(Physics::OverlapSphere(place + axis::Up, 0.3f, city), IsEmpty());
    }
}

TEST_F(PlayWorld, BirdsSingInTheParkOnly) {
    const auto birds = Scenes::FindNode("Birds")->Get<AmbientSoundPoint>();
    EXPECT_FALSE(birds->IsPlaing);
    PlaceHero(content::city::ParkLawn().Position);
    EXPECT_TRUE(RunUntil([&] { return birds->IsPlaing; }, 0.6s));
}

using PlayTraining = Missions;

TEST_F(PlayTraining, TheLessonsAreFollowedByAQuestThatLeadsToTheMenu) {
    BaseProfile::StoreValue(true, "NotFirstStarting");
    LoadScene("TrainingRoom");
    const auto await = [&](const char* text) { return RunUntil([&] { return ShowsText(text); }, 3s); };

    ASSERT_TRUE(await("Tap anywhere to continue."));
    EXPECT_EQ(Time::Scale(), 0);
    RunFor(0.3s);
    Shot("training-health");
    Tap("TrainingPanel");

    ASSERT_TRUE(await("Try it yourself to continue"));
    const int stick = Press("MoveStick");
    Drag(stick, {0, 150});
    RunFor(1.5s);
    Shot("training-stick");
    EXPECT_TRUE(ShowsText("Drag the stick"));
    RunFor(0.7s);
    EXPECT_FALSE(ShowsText("Drag the stick"));
    Release(stick);

    for (const auto& [lesson, control] : {std::pair{"to jump", "JumpButton"}, {"to fight", "FireButton"}}) {
        ASSERT_TRUE(await(lesson));
        const int finger = Press(control);
        RunFor(0.8s);
        Release(finger);
    }
    ASSERT_TRUE(await("pink beacons"));
    Tap("NextTrainingButton");

    AwaitQuests();
    const Ref<Qwest> quest = TakeQuest("First Steps");
    Shot("training-room");
    WalkToTarget(quest);
    PlaceHero(quest->GetQwestTarget()->Position() - axis::Forward * 3.0f);
    HoldKey(Key::W);
    EXPECT_TRUE(RunUntilScene("Menu"));
}

}  // namespace

/*
 * Checks quests from authoring to completion. QuestTest makes quests in a QwestList, hands its
 * text to the hub through Load, and then starts them and reports arrivals as the game's events
 * would. Because the hub reads its own copies from that text, tests act on what Start returns and
 * not on what Author made. AuthoredQuests covers the step before: QwestMaker turns a tree of nodes
 * into such a list.
 */
#include "WorldTest.h"
#include "game/world/quests/CountingTasks.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestMaker.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/QwestProfile.h"
#include "game/world/quests/QwestTimerManager.h"
#include "game/world/quests/TravelTasks.h"

using namespace engine;
using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class QuestTest : public WorldTest {
public:
    /// A quest of one walk, which pays 100.
    Ref<Qwest> Author(const std::string& name) {
        const auto qwest = authored.Make<Qwest>();
        qwest->Name = name;
        qwest->Rewards.MoneyReward = 100;
        qwest->AppendTask(authored.Make<ReachPointTask>());
        authored.Qwests.push_back(qwest);
        return qwest;
    }

    // Each call builds a fresh world around the same profile, which lets a test load twice to see
    // what was saved. Tests look at the hub only after the 5.1 seconds have run.
    void Load(const std::string& list) {
        LoadWorld([list](Ref<Node> root) {
            const auto hub = root->Get<GameEventManager>();
            hub->SerializedQwests = list;
            hub->QwestStartPrefab = TemplateWith<QwestStart>("Start");
            hub->QwestPointPrefab = TemplateWith<QwestPoint>("Point");
            root->Add<QwestTimerManager>()->TimerText = root->AddChild("Timer")->Add<ui::Text>();
        });
        RunFor(5.1s);
    }

    // The index counts all quests in authored order, not the available ones, so it stays the same
    // while quests open and close.
    static Ref<Qwest> Start(std::size_t index) {
        const Ref<Qwest> qwest = Hub()->AllQwests().at(index);
        Hub()->StartQwest(qwest);
        return qwest;
    }

    // Reports the quest's current task as reached without moving a player there.
    static void Arrive(Ref<Qwest> qwest) { Hub()->Event.PointReachedEvent({}, qwest->GetCurrentTask()); }

    static std::vector<std::string> Available() {
        std::vector<std::string> names;
        for (const auto& qwest : Hub()->AvailableQwests()) names.push_back(qwest->Name);
        return names;
    }

    QwestList authored;
};

TEST_F(QuestTest, TheListKeepsKindsAndLinksThroughItsText) {
    const auto qwest = Author("Errand");
    const auto leave = authored.Make<LeaveACarAtPointTask>();
    leave->PointPosition = {1, 2, 3};
    leave->SpecificVehicleName = VehicleList::Taxi;
    leave->Range = 12;
    qwest->AppendTask(leave);

    const QwestList read = QwestList::FromJson(authored.ToJson());
    const auto& tasks = read.Qwests.at(0)->TasksList;
    const auto copy = tasks.at(1).As<LeaveACarAtPointTask>();
    ASSERT_TRUE(copy);
    // Links between tasks must come back as links to the tasks that were read, not as separate
    // copies of them.
    EXPECT_TRUE(tasks[0]->NextTask == copy && copy->PrevTask == tasks[0]);
    EXPECT_EQ(copy->PointPosition, Vec3(1, 2, 3));
    EXPECT_EQ(copy->SpecificVehicleName, VehicleList::Taxi);
    EXPECT_EQ(copy->Range, 12);
}

TEST_F(QuestTest, CompletionPaysOnceAndOpensTheFollowUpForGood) {
    const auto first = Author("First");
    const auto second = Author("Second");
    // The link is set from both sides: the tree names the follow-up, and the parent is what marks
    // Second as not yet open.
    first->QwestTree = {second};
    second->ParentQwest = first;
    Load(authored.ToJson());
    ASSERT_THAT(Available(), ElementsAre("First"));

    const int before = PlayerInfoManager::Money();
    const auto qwest = Start(0);
    EXPECT_TRUE(Hub()->MarkedTarget());
    Arrive(qwest);
    // The second arrival comes after the quest is complete and must not pay another 100.
    Arrive(qwest);
    EXPECT_EQ(PlayerInfoManager::Money(), before + 100);
    EXPECT_THAT(Available(), ElementsAre("Second"));

    // The list still contains First, so only the saved progress can keep it closed and Second
    // open.
    Load(authored.ToJson());
    EXPECT_THAT(Available(), ElementsAre("Second"));
}

TEST_F(QuestTest, ACounterRepeatsItsStretch) {
    const auto laps = Author("Laps");
    const auto counter = authored.Make<CounterTask>();
    counter->TaskChecksCount = 3;
    // The counter sends the quest back to the walk until it has been reached three times, so the
    // walk needs three arrivals in all.
    counter->ReturnTask = laps->TasksList[0];
    laps->AppendTask(counter);
    Load(authored.ToJson());

    const auto qwest = Start(0);
    for (int lap = 0; lap < 3; ++lap) {
        // The walk's point must be marked again at the start of each lap.
        ASSERT_TRUE(Hub()->MarkedTarget()) << "lap " << lap;
        Arrive(qwest);
    }
    EXPECT_TRUE(QwestProfile::QwestStatus().Contains("Laps"));
}

TEST_F(QuestTest, ATimedQuestShutsOthersOutAndFailsAtZero) {
    Author("Plain");
    Author("Timed")->TimerValue = 65;
    Author("Late");
    Load(authored.ToJson());
    const auto plain = Start(0);
    const auto timed = Start(1);
    // 65 seconds are shown as minutes and seconds.
    EXPECT_EQ(QwestTimerManager::Instance()->TimerText->Content, "01:05");
    // While the timed quest runs, Late cannot start and the arrival does not advance Plain, so the
    // active quests remain Plain and Timed.
    Start(2);
    Arrive(plain);
    EXPECT_EQ(Hub()->ActiveQwests.size(), 2u);

    // Moving to an empty task completes the quest. It must not end the timed quest along with it.
    plain->MoveToTask({});  // As a massacre does, which hears its kills directly.
    EXPECT_TRUE(QwestProfile::QwestStatus().Contains("Plain"));
    EXPECT_TRUE(Hub()->CurrentTimeQwest == timed);

    // One second beyond the limit of 65. The failed quest can be taken again and is listed behind
    // Late; Plain is complete and stays away.
    RunFor(66s);
    EXPECT_FALSE(Hub()->TimeQwestActive());
    EXPECT_THAT(Available(), ElementsAre("Late", "Timed"));
}

TEST_F(QuestTest, AMalformedListIsLoggedAndGivesNoQuests) {
    Author("Hollow")->TasksList.clear();
    // Three ways to be malformed: text that breaks off, valid JSON that is not a list, and a
    // readable quest that has no tasks.
    for (const std::string& list : {std::string("[{"), std::string("7"), authored.ToJson()}) {
        Load(list);
        ExpectError("Reading the quest list");
        EXPECT_THAT(Available(), IsEmpty());
    }
}

/// Quests authored as a tree of nodes below the hub, as the authoring tools keep them.
class AuthoredQuests : public WorldTest {
public:
    template <class Kind>
    static Ref<Kind> AddNode(Ref<Node> parent, std::string name, Vec3 place = {}) {
        return parent->AddChild(std::move(name), place)->Add<Kind>();
    }

    static std::vector<std::string> Names(const QwestList& list) {
        std::vector<std::string> names;
        for (const auto& qwest : list.Qwests) names.push_back(qwest->Name);
        return names;
    }

    // Set inside the LoadWorld callback, since the root it hangs from is available only there.
    Ref<QwestMaker> maker;
};

TEST_F(AuthoredQuests, TheMakerListsActiveQuestsDepthFirstWithTheirTasksOfEachKindChainedAndRelinked) {
    LoadWorld([&](Ref<Node> root) {
        maker = AddNode<QwestMaker>(root, "Quests");
        const Ref<Node> container = maker->GetNode()->AddChild("Container");
        const auto errand = AddNode<QwestNode>(container, "Errand");
        const Ref<Node> quest = errand->GetNode();
        const auto walk = AddNode<ReachPointTaskNode>(quest, "Walk", {1, 0, 2});
        const auto again = AddNode<CounterTaskNode>(quest, "Again");
        again->Counts = 3;
        again->ReturnTask = walk;
        const auto park = AddNode<LeaveACarAtPointTaskNode>(quest, "Park");
        park->TaskText = "Park it";
        park->PointPosition = quest->AddChild("Kerb", {5, 0, 5});
        park->VehicleName = VehicleList::Taxi;
        park->LeaveRange = 12;
        // An explicit link takes precedence over child order: by order Park would follow Again,
        // but it names Walk as its predecessor.
        park->PrevTask = walk;
        // A quest node nested in another quest becomes its follow-up, and its tasks belong to it
        // alone.
        AddNode<StealAVehicleTaskNode>(AddNode<QwestNode>(quest, "Later")->GetNode(), "Steal");
        // An inactive quest must be left out, so Draft is missing from the names below.
        AddNode<QwestNode>(container, "Draft")->GetNode()->SetActive(false);
        const Ref<Node> second = AddNode<QwestNode>(container, "Second", {7, 0, 7})->GetNode();
        const auto rampage = AddNode<MassacreTaskNode>(second, "Rampage");
        rampage->WeaponItemID = 7;
        rampage->RequiredVictimsCount = 20;
        // Places are taken in world coordinates: (3, 0, 3) below a quest at (7, 0, 7) comes out as
        // (10, 0, 10).
        const auto drive = AddNode<DriveToPointTaskNode>(second, "Drive", {3, 0, 3});
        drive->VehicleType = VehicleType::Car;
        drive->PointRadius = 4;
        const auto collect = AddNode<CollectItemTaskNode>(second, "Collect");
        collect->ItemCount = 5;
        collect->QwestPickupType = QwestPickupType::Drug;
        collect->TagetFaction = Faction::Police;
        const auto combo = AddNode<ComboTaskNode>(second, "Combo");
        combo->WeaponDependent = false;
        combo->RequiredWeapon = WeaponNameList::Bat;
        combo->RequiredComboCount = 12;
    });
    const QwestList list = maker->Rebuild();
    ASSERT_THAT(Names(list), ElementsAre("Errand", "Later", "Second"));
    // The names refer to the entries of list, so list has to outlive them.
    const auto& [errand, later, second] = std::tie(list.Qwests[0], list.Qwests[1], list.Qwests[2]);
    EXPECT_TRUE(later->ParentQwest == errand && !second->ParentQwest);
    EXPECT_THAT(errand->QwestTree, ElementsAre(later));
    EXPECT_EQ(second->StartPosition, Vec3(7, 0, 7)) << "Its own place, having no start of its own";

    const auto& tasks = errand->TasksList;
    ASSERT_EQ(tasks.size(), 3u) << "The kerb is no task, and the follow-up is a quest of its own";
    const auto walk = tasks[0].As<ReachPointTask>();
    const auto again = tasks[1].As<CounterTask>();
    const auto park = tasks[2].As<LeaveACarAtPointTask>();
    ASSERT_TRUE(walk && again && park);
    // Park's own choice of predecessor does not change the other side: Again still leads on to
    // Park.
    EXPECT_TRUE(walk->NextTask == again && again->PrevTask == walk && again->NextTask == park) << "In child order";
    EXPECT_TRUE(again->ReturnTask == walk && again->TaskChecksCount == 3);
    EXPECT_TRUE(park->PrevTask == walk) << "As it names";
    EXPECT_EQ(walk->PointPosition, Vec3(1, 0, 2));
    EXPECT_EQ(park->PointPosition, Vec3(5, 0, 5));
    EXPECT_EQ(park->SpecificVehicleName, VehicleList::Taxi);
    EXPECT_EQ(park->Range, 12);
    EXPECT_EQ(park->TaskText, "Park it");
    EXPECT_EQ(later->TasksList.size(), 1u);

    // One task of each remaining kind, checking that the values set on the node reach the task
    // even where the two name the field differently.
    const auto& kinds = second->TasksList;
    ASSERT_EQ(kinds.size(), 4u);
    const auto rampage = kinds[0].As<MassacreTask>();
    const auto drive = kinds[1].As<DriveToPointTask>();
    const auto collect = kinds[2].As<CollectItemsTask>();
    const auto combo = kinds[3].As<ComboTask>();
    ASSERT_TRUE(rampage && drive && collect && combo);
    EXPECT_TRUE(rampage->WeaponItemID == 7 && rampage->RequiredVictimsCount == 20);
    EXPECT_TRUE(drive->PointPosition == Vec3(10, 0, 10) && drive->PointRadius == 4 &&
                drive->VehicleType == VehicleType::Car);
    EXPECT_TRUE(collect->InitialCountToCollect == 5 && collect->PickupType == QwestPickupType::Drug &&
                collect->TargetFaction == Faction::Police);
    EXPECT_TRUE(!combo->WeaponDependent && combo->RequiredWeapon == WeaponNameList::Bat &&
                combo->RequiredComboCount == 12);

    EXPECT_THAT(Names(QwestList::FromJson(list.ToJson())), ElementsAre("Errand", "Later", "Second"))
        << "It is a list that the game can read";
}

TEST_F(AuthoredQuests, AMissingHubOrContainerIsLoggedAndALinkOutOfTheQuestThrows) {
    Ref<QwestMaker> empty;
    Ref<QwestMaker> loose;
    LoadWorld([&](Ref<Node> root) {
        empty = AddNode<QwestMaker>(root, "Empty");
        // Loose hangs from a node outside the hub's tree and so finds no hub; Empty is below the
        // hub but has no container child.
        loose = AddNode<QwestMaker>(Node::Create("Elsewhere"), "Loose");
        maker = AddNode<QwestMaker>(root, "Quests");
        const Ref<Node> container = maker->GetNode()->AddChild("Container");
        const auto elsewhere = AddNode<TaskNode>(AddNode<QwestNode>(container, "First")->GetNode(), "Walk");
        // Stray belongs to Second but names a task of First, and links may not leave their quest.
        AddNode<TaskNode>(AddNode<QwestNode>(container, "Second")->GetNode(), "Stray")->NextTask = elsewhere;
    });
    for (const auto& [kind, error] :
         {std::pair{loose, "GameEventManager not found"}, {empty, "QwestContainer not found"}}) {
        EXPECT_THAT(Names(kind->Rebuild()), IsEmpty()) << error;
        ExpectError(error);
    }
    // The exception is caught by hand to read its message, which must name the quest and the task
    // holding the bad link. The text after the bracket is left open.
    try {
        maker->Rebuild();
        ADD_FAILURE() << "A link to another quest's task was taken";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("TaskNode-Task corresponding failed Second->Stray("));
    }
}

}  // namespace

#include "content/city/CityLayout.h"
#include "content/vehicles/Vehicles.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/BaseProfile.h"
#include "game/input/Controls.h"
#include "game/npc/FactionsManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/world/GameEventManager.h"
#include "game/world/achievements/Achievement.h"
#include "game/world/cutscenes/CutsceneManager.h"
#include "game/world/map/MiniMap.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/pickups/ObjectRespawner.h"
#include "game/world/pickups/PickUp.h"
#include "game/world/quests/DirectionArrow.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/QwestProfile.h"
#include "game/world/quests/TravelTasks.h"
#include "game/world/sound/AmbientSoundPoint.h"
#include "game/world/sound/BackgroundMusic.h"
#include "game/world/sound/RadioManager.h"
#include "game/world/training/TrainingFlowManager.h"
#include "game/world/training/TrainingManager.h"
#include "play/combat/FightScene.h"

using namespace engine;
using namespace game;
namespace city = content::city;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

class Missions : public FightScene {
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

TEST_F(PlayWorld, EveryQuestOnFootCanBeFinished) {
    AwaitQuests();
    Hero().Immortal = true;
    for (const char* title :
         {"Welcome to Capeside", "The Fall Guy", "Clean Slate", "Front Page", "Block Party", "Laps in the Park"}) {
        SCOPED_TRACE(title);
        const Ref<Qwest> quest = TakeQuest(title);
        for (int legs = 0; legs < 4 && IsActive(quest); ++legs) WalkToTarget(quest);
        RunFor(0.5s);
        ASSERT_TRUE(ShowsText("Mission complete"));
        Tap("CloseRewardButton");
        ReadDialog();
        RunFor(1s);
        EXPECT_EQ(FactionsManager::Instance()->PoliceStars() > 0, quest->Name == "The Fall Guy");
    }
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
        EXPECT_TRUE(ShowsText("You have collected 1 / 5 of Hero mask"));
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
    EXPECT_EQ(lens->OrthographicSize, 550);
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
    const QueryFilter solid({layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject}, false);
    for (const Vec3& place : places) {
        SCOPED_TRACE(testing::PrintToString(place));
        EXPECT_TRUE(Physics::Raycast({place + axis::Up, axis::Down}, 1.3f, solid));
        EXPECT_THAT(Physics::OverlapSphere(place + axis::Up, 0.3f, solid), IsEmpty());
    }
}

TEST_F(PlayWorld, ABrokenQuestListOrDialogIsLoggedAndTheCityPlaysOn) {
    const auto runs = [&] {
        return HoldUntil(
            Key::W, [] { return Length(HeroVelocity()) > 3; }, 2s);
    };
    Hub().SerializedQwests = R"([{"Name": "Half a quest", "TasksList": [)";
    RunFor(6s);
    ExpectError("Reading the quest list");
    EXPECT_THAT(Hub().AvailableQwests(), IsEmpty());
    EXPECT_TRUE(runs());
    Tap("MapButton");
    RunFor(0.6s);
    EXPECT_TRUE(Shown("FullMap"));
    Tap("CloseMapButton");

    StartCity();
    AwaitQuests();
    const struct {
        const char* Title;
        const char* Dialog;
        const char* Error;
    } broken[] = {
        {"Welcome to Capeside", R"({"DialogName": "Cut off", "Replics": [{"Actor": )", "Reading a dialog"},
        {"Laps in the Park", R"({"DialogName": "Mute", "SaveDialog": false, "Replics": []})", "has no lines"}};
    for (const auto& [title, dialog, error] : broken) {
        SCOPED_TRACE(title);
        Quest(title)->StartDialog = dialog;
        WalkIntoStart(title);
        RunFor(0.5s);
        ExpectError(error);
        EXPECT_FALSE(Shown("ContinueDialog"));
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_TRUE(ShowsText(fmt::format("'{}' starting.", title)));
        EXPECT_TRUE(runs());
    }
}

TEST_F(PlayWorld, ACutsceneThatOverrunsIsStoppedAndItsCallerToldFirst) {
    const Ref<Node> director = Node::Create("Cutscene");
    const auto manager = director->Add<CutsceneManager>();
    const auto endless = director->Add<Cutscene>();  // A step that never ends by itself.
    manager->Scenes = {{.Scenes = {endless}}};
    std::vector<std::string> heard;
    manager->Init([&] { heard.push_back("completed"); },
                  [&] { heard.push_back(endless->IsPlaying ? "stopped, step playing" : "stopped, step over"); });
    RunFor(1s);
    EXPECT_FALSE(Shown("JumpButton"));
    EXPECT_THAT(heard, IsEmpty());
    RunFor(9.5s);
    EXPECT_THAT(heard, testing::ElementsAre("stopped, step playing"));
    EXPECT_FALSE(endless->IsPlaying);
    EXPECT_FALSE(manager->Inited());
    EXPECT_TRUE(Shown("JumpButton"));
}

TEST_F(PlayWorld, BirdsSingInTheParkOnly) {
    const auto birds = Scenes::FindNode("Birds")->Get<AmbientSoundPoint>();
    EXPECT_FALSE(birds->IsPlaing);
    PlaceHero(city::ParkLawn().Position);
    EXPECT_TRUE(RunUntil([&] { return birds->IsPlaing; }, 0.6s));
}

class PlayDrivingQuests : public PlayWorld {
public:
    Vec3 Place() const { return vehicle->GetNode()->Position(); }

    void GetIn() {
        PlaceHero(vehicle->VehiclePoints.EnterFromPositions.front()->Position() + axis::Up * 0.1f);
        RunFor(0.6s);
        Tap("GetInButton");
        ASSERT_TRUE(RunUntil([&] { return bool(Shown("GetOutButton")); }, 10s));
    }

    void BoardASedan(city::Site site) {
        PlaceHero(site.At({4, 0.3f, 0}));
        RunFor(3s);  // Until the sectors have followed, as vehicles vanish outside them.
        vehicle = PoolManager::Instance()
                      ->GetFromPool(content::VehicleTemplate(VehicleList::Sedan)->GetNode(), site.At({0, 0.05f, 0}),
                                    site.Rotation())
                      ->Get<DrivableVehicle>();
        RunFor(0.5s);
        GetIn();
    }

    void GetOut() {
        vehicle->MainRigidbody()->SetVelocity({});
        RunFor(0.5s);
        Tap("GetOutButton");
        RunFor(4s);
    }

    /// Skips the way across town.
    void Tow(Vec3 place, float yaw) {
        vehicle->GetNode()->SetPosition(place + axis::Up * 0.3f);
        vehicle->GetNode()->SetRotation(FromEuler(0, yaw, 0));
        vehicle->MainRigidbody()->SetVelocity({});
        RunFor(2s);
    }

    /// Steers for a place by the keys, until the condition holds.
    bool DriveTo(Vec3 place, const std::function<bool()>& arrived) {
        HoldKey(Key::W);
        for (int turn = 0; turn < 200 && !arrived(); ++turn) {
            const float bearing = Yaw(vehicle->GetNode()->DirectionToLocal(place - Place()));
            const Key side = bearing > 0 ? Key::D : Key::A;
            if (std::abs(bearing) > 6) HoldKey(side);
            RunFor(0.1s);
            ReleaseKey(side);
        }
        ReleaseKey(Key::W);
        return arrived();
    }

    bool DriveTo(Vec3 place) {
        return DriveTo(place, [&] { return Length(Flat(place - Place())) < 5; });
    }

    Ref<DrivableVehicle> vehicle;
};

TEST_F(PlayDrivingQuests, ACarIsTakenDrivenAndLeftAtTheStation) {
    AwaitQuests();
    Hub().QwestResolved(Quest("Welcome to Capeside"));
    const Ref<Qwest> quest = TakeQuest("Test Drive");
    const auto at = [&](int task) { return quest->GetCurrentTask() == quest->TasksList[task]; };
    ASSERT_NO_FATAL_FAILURE(BoardASedan(city::Parked(4, 2, city::Compass::South)));
    EXPECT_TRUE(at(1));
    GetOut();
    EXPECT_TRUE(at(0)) << "On foot, a car has to be taken again";
    ASSERT_NO_FATAL_FAILURE(GetIn());

    const Vec3 beach = quest->GetQwestTarget()->Position();
    Tow(beach + axis::Forward * 20.0f, 180);
    Shot("quest-drive");
    ASSERT_TRUE(DriveTo(beach, [&] { return at(2); })) << testing::PrintToString(Place());
    Tow(city::PoliceStation().At({0, 0, 14}), 0);
    ASSERT_TRUE(DriveTo(city::PoliceStation().Position)) << testing::PrintToString(Place());
    GetOut();
    for (const char* text : {"Mission complete", "+500 money!", "+200 EXP!", "+Police respect"}) {
        EXPECT_THAT(ShownTexts(), Contains(text));
    }
    Tap("CloseRewardButton");
    EXPECT_TRUE(RunUntil([&] { return ShowsText("'Test Drive' complete!"); }, 3s));
    EXPECT_TRUE(RunUntil([&] { return !vehicle || !vehicle->IsLive(); }, 5s));
    RunFor(1s);
    EXPECT_TRUE(Shown("JumpButton"));
    EXPECT_TRUE(HoldUntil(
        Key::S, [] { return Length(HeroVelocity()) > 3; }, 2s));
}

TEST_F(PlayDrivingQuests, TheTankLeavesItsBaseByTheGateAndReachesTheGarage) {
    AwaitQuests();
    Hero().Immortal = true;
    const Ref<Qwest> quest = TakeQuest("Heavy Traffic");
    PlaceHero(city::ArmyBay(1).At({0, 0, 8}));
    RunFor(3s);
    vehicle = Scenes::Find<DrivableTank>();
    ASSERT_TRUE(vehicle);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(quest->GetQwestTarget());
    for (const float depth : {30.0f, 12.0f, -8.0f}) {
        ASSERT_TRUE(DriveTo(city::ArmyGate().At({0, 0, depth}))) << testing::PrintToString(Place());
    }
    const Vec3 garage = quest->GetQwestTarget()->Position();
    Tow(Flat(city::Garage().At({20, 0, 18})), 90);
    ASSERT_TRUE(DriveTo(garage, [&] { return !IsActive(quest); })) << testing::PrintToString(Place());
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("+3000 money!"));
    Tap("CloseRewardButton");
    ReadDialog();
    RunFor(1s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Shown("Controls/Tank"));
    GetOut();
    EXPECT_TRUE(Shown("JumpButton"));
}

TEST_F(PlayDrivingQuests, TheRadioWaitsForATimedQuestAndChangesStationOnRelease) {
    AwaitQuests();
    const Ref<Qwest> race = TakeQuest("Block Party");
    ASSERT_NO_FATAL_FAILURE(BoardASedan(city::Parked(4, 2, city::Compass::South)));
    EXPECT_FALSE(Shown("RadioPanel"));
    race->Fail();
    RunFor(0.5s);
    ASSERT_TRUE(Shown("RadioPanel"));

    const auto radio = RadioManager::Instance();
    const auto speaker = BackgroundMusic::Instance()->GetAudioSource();
    const std::string first = radio->RadioNameText->Content;
    const int finger = Press("RadioButton");
    RunFor(0.5s);
    EXPECT_EQ(radio->RadioNameText->Content, first);
    Release(finger);
    RunFor(0.6s);
    EXPECT_NE(radio->RadioNameText->Content, first);
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr(radio->RadioNameText->Content)).Times(2)) << "Panel and feed";
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_FALSE(speaker->Loops);
    Shot("radio");

    GetOut();
    EXPECT_FALSE(Shown("RadioPanel"));
    EXPECT_FALSE(speaker->IsPlaying());
}

TEST_F(PlayDrivingQuests, MoneyIsPickedUpFromTheWheel) {
    const city::Site kerb = city::Parked(4, 2, city::Compass::South);
    ASSERT_NO_FATAL_FAILURE(BoardASedan(kerb));
    const int money = PlayerInfoManager::Money();
    PickUpManager::Instance()->GenerateMoneyOnPoint(kerb.At({0, 0, 8}));
    EXPECT_TRUE(HoldUntil(
        Key::W, [&] { return PlayerInfoManager::Money() > money; }, 4s));
    RunFor(0.5s);
    EXPECT_THAT(PlayerInfoManager::Money() - money, testing::AllOf(testing::Ge(50), testing::Le(100)));
}

class PlayFightingQuests : public PlayDrivingQuests {
public:
    static WeaponNameList InHand() { return Hero().WeaponController()->CurrentWeapon()->WeaponNameInList; }

    /// The one that lies nearest to a place.
    template <class Kind>
    static Ref<Kind> Lying(Vec3 place) {
        const auto all = Scenes::FindAll<Kind>();
        const auto away = [&](const auto& pickup) { return Distance(pickup->GetNode()->Position(), place); };
        const auto nearest = std::ranges::min_element(all, {}, away);
        return nearest != all.end() && away(*nearest) < 5 ? *nearest : Ref<Kind>{};
    }

    void Take(Ref<PickUp> pickup) {
        ASSERT_TRUE(pickup);
        PlaceHero(Flat(pickup->GetNode()->Position()) + Vec3(0, Yard.y, -2));
        ASSERT_TRUE(HoldUntil(
            Key::W, [&] { return !pickup->IsLive(); }, 2s));
        RunFor(0.6s);
    }

    /// Shoots someone who is about to drop.
    void ShootOne(Faction faction = Faction::Civilian) {
        const auto victim = Stage(faction, 0, HeroPosition() + axis::Forward * 4.0f);
        victim->Health.Setup(1, 1);
        LookAt(victim->AimPoint());
        ASSERT_TRUE(HoldUntil(
            Key::MouseLeft, [&] { return victim->Dead; }, 5s));
    }
};

TEST_F(PlayFightingQuests, TheGangIsFoundNearbyAndDropsThePhones) {
    AwaitQuests();
    Hero().Immortal = true;
    const Ref<Qwest> quest = TakeQuest("Hold the Line");
    const auto gangIsAbout = [] {
        return std::ranges::any_of(Scenes::FindAll<HumanoidStatusNPC>(), [](const auto& npc) {
            return npc->Faction == Faction::Gang && Distance(npc->GetNode()->Position(), HeroPosition()) < 60;
        });
    };
    EXPECT_TRUE(RunUntil(gangIsAbout, 20s));

    StageYard();
    for (int phone = 1; phone <= 3; ++phone) {
        const Vec3 place = Yard + Vec3(8 * phone, 0, 8);
        const auto member = Stage(Faction::Gang, 0, place);
        RunFrames(5);
        member->Die(Ref(&Hero()));
        RunFor(0.5s);
        const auto item = Lying<QuestPickUp>(place);
        ASSERT_TRUE(item);
        EXPECT_THAT(item->GetNode()->Position(), IsNear(place + axis::Up, 1.3));
        ASSERT_NO_FATAL_FAILURE(Take(item));
        if (phone == 1) {
            EXPECT_THAT(quest->GetQwestStatus(), HasSubstr("Item collected 1/3"));
        }
    }
    EXPECT_FALSE(IsActive(quest));
    EXPECT_TRUE(ShowsText("+1200 money!"));
}

TEST_F(PlayFightingQuests, ABrawlLendsAnEndlessShotgunAndIsForgiven) {
    AwaitQuests();
    Hero().Immortal = true;
    Grant(content::items::WeaponId(WeaponNameList::Ak74));  // It has to give up its slot.
    const Ref<Qwest> quest = TakeQuest("Dock Brawl");
    StageYard();
    EXPECT_EQ(InHand(), WeaponNameList::Shotgun);
    EXPECT_FALSE(PlayerInteractionsManager::Instance()->IsAbleToInteractWithVehicle());
    HoldKey(Key::MouseLeft);
    RunFor(20s);
    ReleaseKey(Key::MouseLeft);
    for (int kills = 0; kills < 6; ++kills) {
        ASSERT_THAT(quest->GetQwestStatus(), HasSubstr(fmt::format("Killed  {}/6", kills)));
        PlaceHero(Yard + axis::Right * float(8 * kills));
        ASSERT_NO_FATAL_FAILURE(ShootOne());
    }
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("+1500 money!"));
    EXPECT_NE(InHand(), WeaponNameList::Shotgun);
    EXPECT_NO_THROW(DrawWeapon(WeaponNameList::Ak74));
    EXPECT_EQ(FactionsManager::Instance()->GetPlayerRelationsValue(Faction::Police), 0);
    EXPECT_THAT(Hub().AvailableQwests(), Contains(Quest("Three in a Row")));
}

TEST_F(PlayFightingQuests, ThreeQuickKillsMakeTheCombo) {
    AwaitQuests();
    Hub().QwestResolved(Quest("Dock Brawl"));
    const Ref<Qwest> quest = TakeQuest("Three in a Row");
    StageYard();
    Grant(content::items::WeaponId(WeaponNameList::Glock));
    DrawWeapon(WeaponNameList::Glock);
    for (int kills = 0; kills < 3; ++kills) {
        ASSERT_TRUE(IsActive(quest));
        PlaceHero(Yard + axis::Right * float(8 * kills));
        ASSERT_NO_FATAL_FAILURE(ShootOne());
    }
    RunFor(0.5s);
    EXPECT_FALSE(IsActive(quest)) << quest->GetQwestStatus();
    EXPECT_TRUE(ShowsText("Mission complete"));
}

TEST_F(PlayFightingQuests, AGunmansDropsAreTakenButHealthOnlyWhenNeeded) {
    StageYard();
    const Vec3 place = Yard + axis::Forward * 10.0f;
    const auto gunman = Stage(Faction::Police, 0, place);
    gunman->OnHit(DamageType::Bullet, Ref(&Hero()), 1, place, axis::Forward);
    RunFor(1.5s);  // To draw.
    const Vec3 fell = gunman->GetNode()->Position();
    gunman->Die(Ref(&Hero()));
    RunFor(0.5s);
    Shot("drops");
    const int money = PlayerInfoManager::Money();
    const Ref<PickUp> cash = Lying<MoneyPickup>(fell);
    Take(Lying<BulletsPickup>(fell));
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr("mm9 ammo")));
    Take(cash);
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr(fmt::format("{} money", PlayerInfoManager::Money() - money))));

    const Vec3 aside = Yard + axis::Right * 20.0f;
    Hero().Health.Current = Hero().Health.Max;
    PickUpManager::Instance()->GenerateHealthPackOnPoint(aside, HealthPackType::Small);
    PlaceHero(aside);
    RunFor(0.5s);
    Hero().Health.Current /= 2;
    Take(Lying<HealthPickup>(aside));
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr("+20HP")));
}

TEST_F(PlayFightingQuests, AnArmourPickupIsOnlyForShow) {
    // No drop, point or quest makes one, so it is laid here.
    const Vec3 place = city::ParkLawn().At({0, 0, 10});
    PlaceHero(place - axis::Forward * 3.0f);
    RunFor(3s);  // For the sectors to follow.
    const auto armour = Build("Armour", [&](Ref<Node> node) {
                            node->SetLayer(layers::Uncast);
                            node->SetPosition(place);
                            node->Add<SphereCollider>(0.8f, axis::Up * 0.8f)->SetTrigger(true);
                            node->Add<ArmorPickup>()->RotateCenter = node->AddChild("Spin");
                        })->Get<ArmorPickup>();
    const auto feed = ShownTexts();
    HoldKey(Key::W);
    RunFor(1.5s);
    ReleaseKey(Key::W);
    EXPECT_GT(HeroPosition().z, place.z + 1) << "Walked through it";
    EXPECT_TRUE(armour->IsLive());
    EXPECT_EQ(ShownTexts(), feed);
}

TEST_F(PlayFightingQuests, AGuardFiresOnIntrudersAndIsReplacedAMinuteAfterHisDeath) {
    const Vec3 post = city::ArmyBay(2).At({0, 0, 10});
    const auto visit = [&] {
        StageYard();
        RunFor(12s);
        PlaceHero(post - axis::Forward * 10.0f);
        RunFor(2s);
        auto soldiers = Scenes::FindAll<HumanoidStatusNPC>();
        std::erase_if(soldiers, [](const auto& npc) { return npc->Faction != Faction::Military || npc->Dead; });
        return soldiers;
    };
    const auto guards = visit();
    ASSERT_EQ(guards.size(), 3u);
    EXPECT_TRUE(RunUntil([] { return Lost(Hero()) > 0; }, 6s));
    Shot("army-guards");
    Hero().Immortal = true;
    guards.front()->Die();
    EXPECT_EQ(visit().size(), 2u);
    RunFor(45s);
    EXPECT_EQ(visit().size(), 3u);
}

class PlayEveryQuest : public PlayFightingQuests {
public:
    using Play = void (PlayEveryQuest::*)(Ref<Qwest>);

    void WalkTheLegs(Ref<Qwest> quest) {
        for (int legs = 0; legs < 4 && IsActive(quest); ++legs) WalkToTarget(quest);
    }

    void DeliverACar(Ref<Qwest> quest) {
        ASSERT_NO_FATAL_FAILURE(BoardASedan(city::Parked(4, 2, city::Compass::South)));
        const Vec3 beach = quest->GetQwestTarget()->Position();
        Tow(beach + axis::Forward * 20.0f, 180);
        const auto task = quest->GetCurrentTask();
        ASSERT_TRUE(DriveTo(beach, [&] { return quest->GetCurrentTask() != task; }));
        Tow(city::PoliceStation().At({0, 0, 14}), 0);
        ASSERT_TRUE(DriveTo(city::PoliceStation().Position));
        GetOut();
    }

    void BringTheTank(Ref<Qwest> quest) {
        PlaceHero(city::ArmyBay(1).At({0, 0, 8}));
        RunFor(3s);
        vehicle = Scenes::Find<DrivableTank>();
        ASSERT_NO_FATAL_FAILURE(GetIn());
        for (const float depth : {30.0f, 12.0f, -8.0f}) ASSERT_TRUE(DriveTo(city::ArmyGate().At({0, 0, depth})));
        const Vec3 garage = quest->GetQwestTarget()->Position();
        Tow(Flat(city::Garage().At({20, 0, 18})), 90);
        ASSERT_TRUE(DriveTo(garage, [&] { return !IsActive(quest); }));
    }

    void TakeThePhones(Ref<Qwest> quest) {
        ArmWith(WeaponNameList::Glock);
        for (int phone = 0; phone < 3 && IsActive(quest); ++phone) {
            PlaceHero(Yard + axis::Right * float(10 * phone));
            ASSERT_NO_FATAL_FAILURE(ShootOne(Faction::Gang));
            RunFor(0.5s);
            ASSERT_NO_FATAL_FAILURE(Take(Lying<QuestPickUp>(HeroPosition() + axis::Forward * 4.0f)));
        }
    }

    void ShootSix(Ref<Qwest> quest) {
        for (int kills = 0; kills < 6 && IsActive(quest); ++kills) {
            PlaceHero(Yard + axis::Right * float(8 * kills));
            ASSERT_NO_FATAL_FAILURE(ShootOne());
        }
    }

    void ShootThreeQuickly(Ref<Qwest> quest) {
        ArmWith(WeaponNameList::Glock);
        // Only a run of exactly three counts, so the brawl's run has to lapse first.
        ASSERT_TRUE(RunUntil([] { return ComboManager::Instance()->TimeLeft() == 0; }, 120s));
        RunFrames(2);
        for (int kills = 0; kills < 3 && IsActive(quest); ++kills) {
            PlaceHero(Yard + axis::Right * float(8 * kills));
            ASSERT_NO_FATAL_FAILURE(ShootOne());
        }
    }

    void ArmWith(WeaponNameList weapon) {
        StageYard();
        Grant(content::items::WeaponId(weapon));
        DrawWeapon(weapon);
    }

    void CloseTheReward() {
        RunFor(0.5s);
        if (Shown("CloseRewardButton")) Tap("CloseRewardButton");
        ReadDialog();
        RunFor(1s);
    }
};

TEST_F(PlayEveryQuest, EveryShippedQuestIsPlayedToItsEnd) {
    AwaitQuests();
    Hero().Immortal = true;
    // In an order in which each opens before its turn.
    const std::pair<const char*, Play> plays[] = {
        {"Welcome to Capeside", &PlayEveryQuest::WalkTheLegs},
        {"Test Drive", &PlayEveryQuest::DeliverACar},
        {"Front Page", &PlayEveryQuest::WalkTheLegs},
        {"The Fall Guy", &PlayEveryQuest::WalkTheLegs},
        {"Clean Slate", &PlayEveryQuest::WalkTheLegs},
        {"Block Party", &PlayEveryQuest::WalkTheLegs},
        {"Laps in the Park", &PlayEveryQuest::WalkTheLegs},
        {"Hold the Line", &PlayEveryQuest::TakeThePhones},
        {"Dock Brawl", &PlayEveryQuest::ShootSix},
        {"Three in a Row", &PlayEveryQuest::ShootThreeQuickly},
        {"Heavy Traffic", &PlayEveryQuest::BringTheTank},
    };
    for (const auto& [title, play] : plays) {
        SCOPED_TRACE(title);
        const Ref<Qwest> quest = TakeQuest(title);
        ASSERT_TRUE(IsActive(quest));
        ASSERT_NO_FATAL_FAILURE((this->*play)(quest));
        RunFor(0.5s);
        ASSERT_FALSE(IsActive(quest)) << quest->GetQwestStatus();
        EXPECT_TRUE(ShowsText("Mission complete"));
        CloseTheReward();
        EXPECT_TRUE(QwestProfile::QwestStatus().Contains(quest->Name));
    }
    for (const auto& quest : Hub().AllQwests()) {
        EXPECT_TRUE(QwestProfile::QwestStatus().Contains(quest->Name)) << quest->QwestTitle << " was not played";
    }
    EXPECT_THAT(Hub().AvailableQwests(), IsEmpty());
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

    ASSERT_TRUE(await("to jump"));
    int finger = Press("JumpButton");
    RunFor(0.8s);
    Release(finger);

    ASSERT_TRUE(await("to fight"));
    const auto centre = [](Ref<Node> node) { return node->Get<ui::Rect>()->ScreenRect().Center(); };
    const Ref<Node> next = Shown("NextTrainingButton");
    finger = Press("FireButton");
    RunFor(0.2s);
    EXPECT_TRUE(Controls::GetButton("Fire"));
    // Sliding onto the card's button takes the finger off the covering panel, which lets go of the control.
    Drag(finger, (centre(next) - centre(Shown("FireButton"))) / next->GetInParents<ui::Canvas>()->ScaleFactor(), 4);
    EXPECT_FALSE(Controls::GetButton("Fire"));
    Release(finger);
    EXPECT_TRUE(ShowsText("to fight"));
    finger = Press("FireButton");  // The time held before counts too.
    RunFor(0.5s);
    Release(finger);
    ASSERT_TRUE(await("pink beacons"));
    Tap("NextTrainingButton");

    AwaitQuests();
    const Ref<Qwest> quest = TakeQuest("First Steps");
    Shot("training-room");
    WalkToTarget(quest);

    const auto blinks = [&](Ref<Node> button) {
        const auto frame = button->Find("Outline")->Get<ui::Group>();
        return RunUntil([&] { return frame->Alpha > 0.8f; }, 1s);
    };
    EXPECT_TRUE(ShowsText("A gift waits"));
    const auto flow = TrainingFlowManager::Instance();
    for (const auto& blinker : {flow->InventoryButtonAnimator, flow->TransformersCategoryButtonAnimator,
                                flow->TankItemButtonAnimator, flow->EquipButtonAnimator}) {
        const Ref<Node> button = blinker->GetNode()->Parent();
        ASSERT_TRUE(blinks(button)) << button->Name();
        if (blinker == flow->EquipButtonAnimator) Shot("training-shop");
        Tap(button);
        RunFor(0.6s);
        if (blinker != flow->InventoryButtonAnimator) continue;
        ASSERT_TRUE(await("Your money and gems")) << "Once the shop is open";
        Shot("training-purse");
        Tap("NextTrainingButton");
        RunFor(0.5s);
    }
    Tap("CloseShopButton");
    RunFor(1.5s);
    EXPECT_TRUE(Hero().IsTransformer);
    ASSERT_TRUE(await("to turn into a car"));
    Tap("NextTrainingButton");
    EXPECT_FALSE(blinks(Shown("ShopButton")));
    Shot("training-robot");
    PlaceHero(quest->GetQwestTarget()->Position() - axis::Forward * 3.0f);
    HoldKey(Key::W);
    EXPECT_TRUE(RunUntilScene("Menu"));
}

}  // namespace

/*
 * Plays the city's quests, quest arrow, map, achievements, collections and training room through
 * the keys, taps and texts that a player has. Quest tests first wait with AwaitQuests, then take a
 * quest from Hub, read its dialog and walk to the targets of its tasks in turn. Dialogs and
 * rewards hold Time::Scale at 0 until they are closed, so a test has to read or dismiss them
 * before it walks on. Restart followed by StartCity shows what the profile has kept. The training
 * tests load their own room and pass its lessons in a fixed order, each waiting for a lesson's
 * text before it acts.
 */
#include "content/city/CityLayout.h"
#include "content/items/Catalogue.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/core/BaseProfile.h"
#include "game/input/Controls.h"
#include "game/npc/FactionsManager.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/stats/LevelManager.h"
#include "game/player/stats/PlayerInfoManager.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/equipment/StuffManager.h"
#include "game/shop/items/GameItemWeapon.h"
#include "game/world/cutscenes/CutsceneManager.h"
#include "game/world/map/MarkForMiniMap.h"
#include "game/world/map/MiniMap.h"
#include "game/world/map/SnapShotForMiniMap.h"
#include "game/world/pickups/CollectionPickUpsManager.h"
#include "game/world/pickups/ObjectRespawner.h"
#include "game/world/quests/DirectionArrow.h"
#include "game/world/quests/Qwest.h"
#include "game/world/quests/QwestPoints.h"
#include "game/world/quests/TravelTasks.h"
#include "game/world/sound/AmbientSoundPoint.h"
#include "game/world/training/TrainingBase.h"
#include "game/world/training/TrainingFlowManager.h"
#include "game/world/training/TrainingManager.h"
#include "play/Missions.h"

using namespace engine;
using namespace game;
namespace city = content::city;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

namespace {

// Follows one quest from its beacon to the saved result. "Test Drive" is absent at first and on
// offer at the end, which shows that finishing the tour unlocks it.
TEST_F(PlayWorld, AQuestIsTakenToldWalkedPaidAndRemembered) {
    EXPECT_THAT(Hub().AvailableQwests(), IsEmpty());
    AwaitQuests();
    Shot("quest-beacon");
    EXPECT_THAT(Hub().AvailableQwests(), Not(Contains(Quest("Test Drive"))));

    const Ref<Qwest> quest = WalkIntoStart("Welcome to Capeside");
    // Frames still run while the game's time stands at 0, so the dialog can come up behind this
    // wait.
    RunFor(0.4s);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(ShowsText("Nell, reporter"));
    // The second speaker must stay hidden until the first line is continued, so that lines are not
    // shown all at once.
    EXPECT_FALSE(ShowsText("Capeside Courier"));
    Tap("ContinueDialog");
    EXPECT_TRUE(ShowsText("Capeside Courier"));
    Shot("quest-dialog");
    ReadDialog();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(ShowsText("'Welcome to Capeside' starting."));
    const Ref<Node> arrow = Hub().QwestArrow->GetNode();
    // Flat leaves height out on both sides, so a target higher or lower than the arrow adds
    // nothing to the angle. The arrow may be up to 10 degrees off.
    EXPECT_LT(Angle(Flat(arrow->Forward()), Flat(quest->GetQwestTarget()->Position() - HeroPosition())), 10);
    Shot("quest-under-way");

    // Read after the start and before the legs, so that the difference at the end is the reward of
    // 800.
    const int money = PlayerInfoManager::Money();
    // The tour has two legs. The target is asked for anew on each walk, so the same call serves
    // both.
    WalkToTarget(quest);
    WalkToTarget(quest);
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("Otto, mechanic"));
    EXPECT_FALSE(Shown("CloseRewardButton")) << "The reward waits for the closing words";
    ReadDialog();
    Shot("quest-complete");
    for (const char* text : {"Mission complete", "+800 money!", "+200 EXP!"}) EXPECT_TRUE(ShowsText(text)) << text;
    EXPECT_EQ(Time::Scale(), 0);
    Tap("CloseRewardButton");
    RunFor(1s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 800);
    EXPECT_THAT(Hub().AvailableQwests(), Contains(Quest("Test Drive")));

    // From here on the state comes from what was saved: the finished quest must not be offered
    // again, while the one it unlocked must.
    Restart();
    StartCity();
    AwaitQuests();
    EXPECT_THAT(Hub().AvailableQwests(), Contains(Quest("Test Drive")));
    EXPECT_THAT(Hub().AvailableQwests(), Not(Contains(Quest("Welcome to Capeside"))));
}

// The hero is not turned before W is pressed, so this holds the city to a start that faces the
// first beacon, reached within 12 s.
TEST_F(PlayWorld, TheFirstQuestsBeaconIsAheadOfANewHeroAndItsFirstLegLeadsOn) {
    AwaitQuests();
    const Ref<Qwest> quest = Quest("Welcome to Capeside");
    const Vec3 start = HeroPosition();
    HoldKey(Key::W);
    ASSERT_TRUE(RunUntil([&] { return IsActive(quest); }, 12s));
    ReleaseKey(Key::W);
    ReadDialog();
    // The way he came and the way he has to go next, both flat. An angle below 45 degrees means
    // that the first leg leads on and does not send him back.
    const Vec3 way = Flat(HeroPosition() - start);
    const Vec3 leg = Flat(quest->GetQwestTarget()->Position() - HeroPosition());
    EXPECT_LT(Angle(way, leg), 45);
    constexpr float MarkSide = 30;  // Metres on the small map.
    for (const auto& other : Hub().AvailableQwests()) {
        // Starts of the quests on offer must lie more than 30 m from the first target, measured on
        // the ground as the map shows them.
        EXPECT_GT(Distance(Flat(other->StartPosition), Flat(quest->GetQwestTarget()->Position())), MarkSide)
            << "The flag would cover the start of " << other->QwestTitle;
    }
    Shot("first-leg");
}

TEST_F(PlayWorld, TheTourUpTheFarPavementTakesUpNoOtherQuestOnTheWay) {
    AwaitQuests();
    const Ref<Qwest> tour = TakeQuest("Welcome to Capeside");
    // Over the avenue from the plaza, the pavement leads north to the first leg's beacon.
    PlaceHero(content::city::OnPavement(5, 4, content::city::Compass::West, -0.9f).Position);
    RunFor(1.5s);
    // Kept to tell when the leg is over: the quest then holds another task or none, and either
    // differs from this one.
    const auto task = tour->GetCurrentTask();
    HoldKey(Key::W);
    ASSERT_TRUE(RunUntil(
        [&] {
            // Turns the view to the beacon again on each check, since W runs where he looks and a
            // heading set once would drift past the target.
            LookAt(tour->GetQwestTarget()->Position() + axis::Up);
            return tour->GetCurrentTask() != task;
        },
        30s));
    ReleaseKey(Key::W);
    // Wants exactly this one quest, so it fails both if another was picked up on the way and if
    // the tour was lost.
    EXPECT_THAT(Hub().ActiveQwests, testing::ElementsAre(tour));
}

TEST_F(PlayWorld, EveryQuestOnFootCanBeFinished) {
    AwaitQuests();
    // Without this, a death on one of the long walks would end the run for a reason that has
    // nothing to do with the quests.
    Hero().Immortal = true;
    for (const char* title :
         {"Welcome to Capeside", "The Fall Guy", "Clean Slate", "Front Page", "Block Party", "Laps in the Park"}) {
        SCOPED_TRACE(title);
        const Ref<Qwest> quest = TakeQuest(title);
        // Stops at the end of the quest or after four legs, so a quest that does not move on fails
        // below instead of looping for ever. One with two legs leaves after the second walk, as it
        // is no longer active.
        for (int legs = 0; legs < 4 && IsActive(quest); ++legs) WalkToTarget(quest);
        ReadDialog();
        ASSERT_TRUE(ShowsText("Mission complete"));
        Tap("CloseRewardButton");
        RunFor(1s);
        // The order of the titles matters here. "The Fall Guy" must end with police stars, and
        // "Clean Slate", right after it, must end with none.
        EXPECT_EQ(FactionsManager::Instance()->PoliceStars() > 0, quest->Name == "The Fall Guy");
    }
}

TEST_F(PlayWorld, ATimedQuestShutsOutOthersAndFailsWhenTimeIsUp) {
    AwaitQuests();
    FinishTheTour();
    const Ref<Qwest> race = WalkIntoStart("Block Party");
    ReadDialog();
    // Matches any clock from 01:00 to 01:09, so the seconds spent on the dialog do not upset the
    // check.
    EXPECT_TRUE(ShowsText("01:0"));

    // Stands him right on another quest's start, where it would begin if the timed one did not
    // shut it out.
    PlaceHero(Quest("Laps in the Park")->StartPosition);
    RunFor(1s);
    EXPECT_FALSE(IsActive(Quest("Laps in the Park")));

    // Takes him off the start points to wait for the clock to run out, so that no beacon
    // interferes.
    StageYard();
    ASSERT_TRUE(RunUntil([&] { return !IsActive(race); }, 66s));
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("'Block Party' failed!"));
    EXPECT_FALSE(Shown("QuestTimer"));
    // A failed quest goes back on offer and is not lost to the player.
    EXPECT_THAT(Hub().AvailableQwests(), Contains(race));
}

TEST_F(PlayWorld, TheQuestListMarksCancelsAndHidesTheArrow) {
    AwaitQuests();
    // The order of taking sets the order of the lines: laps is the first and welcome the second,
    // which is what the digits 1 and 2 stand for below.
    const Ref<Qwest> laps = TakeQuest("Laps in the Park");
    const Ref<Qwest> welcome = TakeQuest("Welcome to Capeside");
    StageYard();  // Out of the start point, which comes back.

    Tap("QuestsButton");
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("Welcome to Capeside: Cross the avenue"));
    // Both lines bear the same name. Asking the parent for it gives the laps' line, whereas the
    // plain tap by name two lines on reaches the welcome line.
    Tap(Shown("QuestRecord")->Parent()->Find("QuestRecord"));
    EXPECT_EQ(Hub().MarkedQwest, laps);
    Tap("QuestRecord");
    EXPECT_EQ(Hub().MarkedQwest, welcome);
    // The lines' digits mark them too, and back-space drops the marked one.
    TapKey(Key::Digit1);
    EXPECT_EQ(Hub().MarkedQwest, laps);
    TapKey(Key::Digit2);
    EXPECT_EQ(Hub().MarkedQwest, welcome);
    RunFrames(2);
    Shot("quest-list");
    EXPECT_THAT(ControlsWithoutKeys([](Ref<Node> node) { return node->Name() == "CancelQuestButton"; }),
                testing::IsEmpty());
    // Welcome is the marked one at this point, after the digit 2, so laps must be what remains.
    TapKey(Key::Backspace);
    EXPECT_THAT(Hub().ActiveQwests, testing::ElementsAre(laps));
    Tap("QuestArrowToggle");
    Tap("CloseQuestsButton");
    RunFor(0.6s);
    EXPECT_THAT(ShownTexts(), Contains("'Welcome to Capeside' failed!"));
    EXPECT_FALSE(Hub().QwestArrow->GetNode()->ActiveSelf());
    // The fallback is true, so false can only come from the toggle having been stored.
    EXPECT_FALSE(BaseProfile::ResolveValue("QwestArrow", true));
}

// A quest given up where it was taken comes back there, and is taken again only when the hero steps out and in.
TEST_F(PlayWorld, AQuestGivenUpAtItsBeaconWaitsForTheHeroToStepBackIn) {
    AwaitQuests();
    const Ref<Qwest> welcome = TakeQuest("Welcome to Capeside");
    Tap("QuestsButton");
    RunFor(0.5s);
    Tap("CancelQuestButton");
    Tap("CloseQuestsButton");
    // He still stands in the beacon that has come back. Staying there must neither take the quest
    // again nor open its dialog.
    RunFor(1.5s);
    EXPECT_FALSE(IsActive(welcome));
    EXPECT_FALSE(Shown("ContinueDialog"));
    // This walks him in anew, which is what a second start asks for.
    WalkIntoStart("Welcome to Capeside");
    EXPECT_TRUE(IsActive(welcome));
}

// A wall at the hero's back brings the camera up to him, where the arrow over his head would fill the view.
TEST_F(PlayWorld, TheQuestArrowGivesWayToACameraPushedUpToTheHero) {
    AwaitQuests();
    TakeQuest("Welcome to Capeside");
    StageYard();
    PlaceHero(Yard);
    const Ref<Node> arrow = Hub().QwestArrow->GetNode();
    // The tests of hiding look at the renderer, not at the node. The list's toggle switches the
    // whole node off, while giving way to the view only stops the drawing.
    const auto model = arrow->GetInChildren<MeshRenderer>();
    // Distance from the camera to the arrow, which decides whether it is drawn. It is also printed
    // with a failure, to show which side of the limit it was on.
    const auto range = [&] { return Distance(View()->Position(), arrow->Position()); };
    RunFor(1s);
    EXPECT_TRUE(model->Enabled()) << range();
    // Stands behind his back, between him and the camera's usual place, so the camera has to come
    // in.
    const Ref<Node> wall = StageBlock(Yard + Vec3(0, 0, -2.5f), {10, 8, 1});
    RunFor(1.5s);
    // Proves the cause before the effect: the camera really is nearer than the arrow's own limit
    // when the model goes out.
    EXPECT_LT(range(), Hub().QwestArrow->NearCamera);
    EXPECT_FALSE(model->Enabled());
    Shot("quest-arrow-with-a-wall-at-his-back");
    // With the wall gone the camera moves out again, and the arrow must return by itself.
    Destroy(wall);
    RunFor(2s);
    EXPECT_TRUE(model->Enabled()) << range();
}

// Aiming brings the view in over his shoulder, where the arrow over his head would stand in a corner over the health
// and stamina bars.
TEST_F(PlayWorld, TheQuestArrowGivesWayToTheViewOverTheShoulder) {
    AwaitQuests();
    TakeQuest("Welcome to Capeside");
    StageYard();
    // The pistol is given, put into his set and then drawn, in that order, so that the right mouse
    // button aims a gun he holds.
    const auto pistol = ItemsManager::Find(content::items::WeaponId(WeaponNameList::Glock)).As<GameItemWeapon>();
    ShopManager::Instance()->Give(pistol);
    Hero().WeaponController()->EquipWeapon(pistol, 5);
    DrawWeapon(WeaponNameList::Glock);
    const Ref<Node> arrow = Hub().QwestArrow->GetNode();
    const auto model = arrow->GetInChildren<MeshRenderer>();
    const auto range = [&] { return Distance(View()->Position(), arrow->Position()); };
    RunFor(1s);
    // Asserted with the gun drawn but not raised, so that the hiding below is due to aiming and
    // not to the weapon.
    ASSERT_TRUE(model->Enabled()) << range();
    HoldKey(Key::MouseRight);
    RunFor(1s);
    Shot("quest-arrow-while-aiming");
    EXPECT_FALSE(model->Enabled()) << range();
    ReleaseKey(Key::MouseRight);
    RunFor(1.5s);
    EXPECT_TRUE(model->Enabled()) << range();
}

TEST_F(PlayWorld, TheQuestArrowHidesBehindTheDeathScreen) {
    AwaitQuests();
    TakeQuest("Welcome to Capeside");
    StageYard();
    RunFor(1s);
    const auto model = Hub().QwestArrow->GetNode()->GetInChildren<MeshRenderer>();
    ASSERT_TRUE(model->Enabled());
    Hero().Die();
    RunFrames();
    // Dying can first bring up a question. It is turned down if it shows, so that the death screen
    // comes next in either case.
    if (Shown("NoButton")) Tap("NoButton");
    ASSERT_TRUE(RunUntil([&] { return ShowsText("Knocked out"); }, 5s));
    EXPECT_FALSE(model->Enabled());
    // The arrow's text is switched apart from its model, so both have to be checked.
    EXPECT_FALSE(Hub().QwestArrow->Cue->Shown());
    Shot("quest-arrow-under-the-death-screen");
}

TEST_F(PlayWorld, TheQuestArrowSaysWhenTheTargetIsBehind) {
    AwaitQuests();
    TakeQuest("Laps in the Park");
    StageYard();
    RunFor(0.5s);
    // The target of the marked quest. Laps is the one quest taken here, so the mark is on it.
    const Ref<Node> target = Hub().MarkedTarget();
    ASSERT_TRUE(target);
    const Vec3 toward = Normalized(Flat(target->Position() - HeroPosition()));
    // Compares just the start of the text up to the line break, since more follows on the next
    // line.
    const auto behind = [&] {
        return std::ranges::any_of(ShownTexts(),
                                   [](const std::string& text) { return text.starts_with("Behind you\n"); });
    };

    // A point 20 m off toward the target and 2 m up keeps the view nearly level, so that only the
    // heading differs between this look and the opposite one below.
    LookAt(HeroPosition() + toward * 20.0f + axis::Up * 2.0f);
    RunFor(0.5s);
    EXPECT_FALSE(behind());
    LookAt(HeroPosition() - toward * 20.0f + axis::Up * 2.0f);
    RunFor(0.5s);
    EXPECT_TRUE(behind()) << testing::PrintToString(ShownTexts());
    EXPECT_TRUE(ShowsText("Drag to turn")) << "How to turn round, for whoever skipped the training";
    Shot("quest-arrow-behind");

    // Just past the mark, turning round would only overshoot it again.
    PlaceHero(target->Position() + toward * 6.0f);
    // He now stands 6 m beyond the target and looks on in the same direction. By angle the target
    // is behind him, but it is so near that the card must stay away.
    LookAt(HeroPosition() + toward * 20.0f + axis::Up * 2.0f);
    RunFor(0.5s);
    EXPECT_FALSE(behind()) << testing::PrintToString(ShownTexts());
}

// The card for a target behind shows on either side over every panel of controls, and hides none of its buttons.
TEST_F(PlayWorld, TheBehindCardCoversNoControlOnFootOrInAnyVehicle) {
    using enum VehicleList;
    AwaitQuests();
    TakeQuest("Laps in the Park");
    // None stands for going on foot, so the panel without a vehicle is checked in the same loop.
    for (const VehicleList model : {None, Coupe, Motorbike, Bicycle, Tank, Helicopter, Mech}) {
        SCOPED_TRACE(EnumName(model));
        StageYard();
        Ref<DrivableVehicle> vehicle;
        if (model != None) {
            vehicle = ParkAndStandAtTheDoor(model, Yard);
            Tap("GetInButton");
            RunFor(6s);
        }
        const Vec3 seat = HeroPosition();
        // Level direction from the seat away from the target. Looking along it puts the target
        // straight behind.
        const Vec3 away = -Normalized(Flat(Hub().MarkedTarget()->Position() - seat));
        // Adding 0.4 of a sideways unit turns the look by about 22 degrees either way. The target
        // stays behind but lies to one side, which brings up the left card for 0.4 and the right
        // one for -0.4.
        for (const float side : {-0.4f, 0.4f}) {
            LookAt(seat + (away + Cross(axis::Up, -away) * side) * 30.0f + axis::Up * 2.0f);
            RunFor(0.5s);
            const auto card = Shown(side > 0 ? "QuestBehind/Left" : "QuestBehind/Right");
            ASSERT_TRUE(card) << side;
            const Rect2 area = card->Get<ui::Rect>()->ScreenRect();
            for (const auto& button : Scenes::FindAll<ui::Button>()) {
                // Hidden buttons keep a rectangle but cover nothing on the screen, so they are
                // left out.
                if (!button->GetNode()->ActiveInScene()) continue;
                EXPECT_FALSE(area.Overlaps(button->GetNode()->Get<ui::Rect>()->ScreenRect()))
                    << button->GetNode()->Path();
            }
        }
        if (model == None) continue;
        Shot("behind-card-" + EnumName(model));
        Tap("GetOutButton");
        ASSERT_TRUE(RunUntil([] { return !PlayerInteractionsManager::Instance()->inVehicle; }, 8s));
        // Gives him time to finish getting out before the vehicle is switched off. The next model
        // then finds the yard empty, with no old door near him to offer its own button.
        RunFor(6s);
        vehicle->GetNode()->SetActive(false);
    }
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
    // At least 5 more and not exactly 5, so gems earned in some other way while levelling up do
    // not fail it.
    EXPECT_GE(PlayerInfoManager::Gems(), gems + 5);

    Restart();
    StartCity();
    Tap("AchievementsButton");
    RunFor(0.5s);
    // Read after the restart: a goal reached keeps its full count in the list, next to one not yet
    // begun.
    EXPECT_TRUE(ShowsText("3 / 3"));
    EXPECT_TRUE(ShowsText("0 / 200"));
    Shot("achievement-list");
}

TEST_F(PlayWorld, FiveMasksMakeACollectionAndNoneComesBack) {
    // Asks the manager anew on each call, so the same lambda still works after the restart below
    // has replaced it.
    const auto found = [] { return CollectionPickUpsManager::Instance()->CountAmmount(CollectionTypes::HeroMask); };
    std::vector<Vec3> places;
    // Takes the first five places in the container's order. Should there be fewer, at() in the
    // loop below throws.
    for (const Ref<Node>& spot : CollectionPickUpsManager::Instance()->collectionsContainer->Children()) {
        if (places.size() < 5) places.push_back(spot->Position());
    }
    for (int mask = 0; mask < 5; ++mask) {
        // Waits until the count passes the number found before: mask 0 waits for 1 and mask 4 for
        // 5.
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
    // Goes back to a place already emptied. Had the mask come back, he would pick it up and the
    // text would show.
    PlaceHero(places.front());
    RunFor(1.5s);
    EXPECT_FALSE(ShowsText("You have collected"));
}

TEST_F(PlayWorld, TheMapFollowsTheHeroPansZoomsAndTakesAMark) {
    const Ref<MiniMap> map = MiniMap::Instance();
    // One camera serves both maps, so its size tells which is open. The size is half the height
    // seen: 120 on the small map covers 240 m from edge to edge, and 550 on the full one covers
    // 1100 m.
    const Ref<Camera> lens = map->MiniMapCamera;
    const auto middle = [&] { return Flat(lens->GetNode()->Position()); };
    AwaitQuests();
    EXPECT_THAT(middle(), IsNear(Flat(HeroPosition()), 0.5));
    EXPECT_EQ(lens->OrthographicSize, 120);

    Tap("MapButton");
    RunFor(0.6s);
    EXPECT_EQ(lens->OrthographicSize, 550);
    Shot("full-map");
    // Far more turns of the wheel than the zoom needs, so the exact 250 after them shows that it
    // stops at a limit.
    for (int turn = 0; turn < 60; ++turn) {
        DeviceFeed::TurnWheel(1);
        RunFrames(2);
    }
    RunFor(0.3s);
    EXPECT_EQ(lens->OrthographicSize, 250);

    const Vec3 before = middle();
    int finger = Press("FullMap");
    // Pulling the map 200 to the left brings its eastern part into view, so the middle moves
    // toward +x.
    Drag(finger, {-200, 0}, 20);
    Release(finger);
    EXPECT_GT(middle().x, before.x + 20);
    // A drag must not count as a press that sets the mark.
    EXPECT_FALSE(map->UserMark->ActiveSelf());

    // A long press lasts as long at a slow window's 15 frames a second.
    finger = Press("FullMap");
    // 23 frames of 1/15 s make 1.53 s, still too short for a mark. Four more bring it to 1.8 s, by
    // which time the mark must be there. The limit therefore holds in seconds and not in frames.
    for (int frame = 0; frame < 23; ++frame) RunFrameOf(1s / 15.0);
    EXPECT_FALSE(map->UserMark->ActiveSelf());
    for (int frame = 0; frame < 4; ++frame) RunFrameOf(1s / 15.0);
    Release(finger);
    EXPECT_TRUE(map->UserMark->ActiveSelf());
    // The finger was on the middle of the map, so the mark belongs at the middle of what the
    // camera sees.
    EXPECT_THAT(Flat(map->UserMark->Position()), IsNear(middle(), 5));
    Shot("full-map-zoomed");

    Tap("CloseMapButton");
    RunFor(0.6s);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(lens->OrthographicSize, 120);
}

// Opened over the hero anywhere in town, the full map shows each mark's icon whole or not at all, never cut by its
// frame.
TEST_F(PlayWorld, TheFullMapCutsNoMarksIconAtItsEdges) {
    const Ref<Camera> lens = MiniMap::Instance()->MiniMapCamera;
    AwaitQuests();
    for (const auto& [column, row] : {std::pair{0, 0}, {7, 7}, {0, 7}, {7, 0}, {3, 4}, {5, 1}}) {
        SCOPED_TRACE(fmt::format("block {} {}", column, row));
        PlaceHero(city::OnPavement(column, row, city::Compass::South).Position);
        RunFor(1s);
        Tap("MapButton");
        RunFor(0.6s);
        int seen = 0;
        for (const Ref<MarkForMiniMap>& mark : Scenes::FindAll<MarkForMiniMap>()) {
            // Null for a mark that is off or not drawn, which the next line then passes over
            // together with hidden icons.
            const auto icon = mark->IsLive() && mark->IsDrawing() ? mark->Icon() : nullptr;
            if (!icon || !icon->GetNode()->ActiveInScene()) continue;
            // In the camera's own space x runs across the picture and y up it, so the place can be
            // compared with half the width and half the height.
            const Vec3 local = lens->GetNode()->PointToLocal(icon->GetNode()->Position());
            // Half the icon's width after scaling, used in both directions as if the icon were
            // round.
            const float radius = icon->GetNode()->LocalScale().x * icon->Size.x / 2;
            const Vec2 half{lens->OrthographicSize * lens->Aspect(), lens->OrthographicSize};
            const Vec2 far{std::abs(local.x), std::abs(local.y)};
            // At size 550 and an aspect of 16:9 half the width is about 978. With a radius of 20
            // and y near 0, an icon at x 950 ends at 970 and is whole, and one at 1000 begins at
            // 980 and is out. One at 970 reaches from 950 to 990, so the frame cuts it and the
            // check fails.
            const bool whole = far.x + radius <= half.x + 0.01f && far.y + radius <= half.y + 0.01f;
            const bool out = far.x - radius >= half.x || far.y - radius >= half.y;
            EXPECT_TRUE(whole || out) << mark->GetNode()->Name() << " at " << testing::PrintToString(local);
            seen += whole;
        }
        // Without this the loop would also pass on a map that shows no icon at all.
        EXPECT_GT(seen, 3);
        Shot(fmt::format("full-map-{}-{}", column, row));
        Tap("CloseMapButton");
        RunFor(0.6s);
    }
}

// Whoever authors the city takes a new map picture from above; the game itself never does.
TEST_F(PlayWorld, ASnapshotFromAboveBecomesTheMapsPicture) {
    const auto tool = Node::Create("Snapshot")->Add<SnapShotForMiniMap>();
    const Ref<Node> space = Scenes::Find<WorldSpaceForMiniMap>()->GetNode();
    // Taking away the map's world space first shows that the tool refuses to work without it. It
    // is switched on again before the real picture.
    space->SetActive(false);
    EXPECT_THROW(tool->CreateNewMinimapSnapshot(512), std::exception) << "Without the map's world space";
    space->SetActive(true);

    tool->CreateNewMinimapSnapshot(512);
    // The map gets its new texture at once, though it is filled only when the next frame is drawn.
    // Its size and name can be checked before that.
    const TexturePtr picture = MiniMap::Instance()->MapTexture;
    EXPECT_EQ(std::pair(picture->Width, picture->Height), std::pair(512, 512));
    EXPECT_THAT(picture->Name, testing::StartsWith("MapSnapshot_Game_512x512_20"));
    EXPECT_EQ(tool->SnapshotFile().parent_path().filename(), "Resources");
    DrawFrame();  // Which takes the picture.
    Tap("MapButton");
    RunFor(0.6s);
    Shot("map-snapshot");
    EXPECT_FALSE(Scenes::FindNode("SnapshotCamera")) << "The camera goes once it has taken the picture";
}

TEST_F(PlayWorld, TheMapSaysWhatItsMarksMeanAndMarksTheArmyBaseAsADanger) {
    Tap("MapButton");
    RunFor(0.6s);
    for (const char* meaning : {"You", "Quest", "Where to go", "Your mark", "Metro", "Garage", "Police", "Army base"})
        EXPECT_TRUE(ShowsText(meaning)) << meaning;
    EXPECT_TRUE(ShowsText("pink mark")) << "Quests' marks have many icons; their colour is what they share";
    Shot("map-legend");

    const auto marks = Scenes::FindAll<MarkForMiniMap>();
    // Compares the name of each mark's node with the text, and gives the end if there is none,
    // which the next line rules out before it is read.
    const auto base = std::ranges::find(marks, "BaseMark", [](const auto& mark) { return mark->GetNode()->Name(); });
    ASSERT_NE(base, marks.end());
    // A point 10 m along z in the bay's own space, so it turns with the bay.
    const Vec3 guardPost = city::ArmyBay(2).At({0, 0, 10});
    EXPECT_LT(Distance(Flat((*base)->GetNode()->Position()), Flat(guardPost)), 60);
}

TEST_F(PlayWorld, TheMapsMarksNeverCoverEachOtherAndTheHerosStaysWhereHeIs) {
    AwaitQuests();
    Tap("MapButton");
    RunFor(0.6s);
    std::vector<Ref<MarkForMiniMap>> drawn;
    for (const auto& mark : Scenes::FindAll<MarkForMiniMap>()) {
        // Keeps just the marks with an icon on the screen, since the lambdas below read the icon
        // without asking again.
        if (mark->IsDrawing() && mark->Icon() && mark->Icon()->GetNode()->ActiveInScene()) drawn.push_back(mark);
    }
    // With few icons they could hardly meet, and the check of the pairs would prove little.
    ASSERT_GT(drawn.size(), 8u);
    // Leaves out the height, as the map does. Being static, it can be used in the next lambda
    // without a capture.
    static const auto Across = [](Vec3 point) { return Vec2(point.x, point.z); };
    const auto where = [](const Ref<MarkForMiniMap>& mark) { return Across(mark->Icon()->GetNode()->Position()); };
    const auto radius = [](const Ref<MarkForMiniMap>& mark) {
        return mark->Icon()->GetNode()->LocalScale().x * mark->Icon()->Size.x / 2;
    };
    for (std::size_t a = 0; a < drawn.size(); ++a) {
        // Each still marks its own place.
        EXPECT_LT(Distance(where(drawn[a]), Across(drawn[a]->GetNode()->Position())), 3 * radius(drawn[a]))
            << drawn[a]->GetNode()->Path();
        // Runs b below a, so each pair is compared once and no icon with itself.
        for (std::size_t b = 0; b < a; ++b) {
            // The centres must be at least about as far apart as both radii together, with 0.5 to
            // spare for rounding. Two icons of radius 10 need more than 19.5.
            EXPECT_GT(Distance(where(drawn[a]), where(drawn[b])) + 0.5f, radius(drawn[a]) + radius(drawn[b]))
                << drawn[a]->GetNode()->Path() << " covers " << drawn[b]->GetNode()->Path();
        }
    }
    // The player's mark is held as a node, so the projection compares each mark's node with it.
    const auto hero =
        std::ranges::find(drawn, MiniMap::Instance()->PlayerMark, [](const auto& mark) { return mark->GetNode(); });
    ASSERT_NE(hero, drawn.end());
    // Other icons may shift by up to three radii to make room, but the hero's has to stay on him
    // within 0.1 m.
    EXPECT_LT(Distance(where(*hero), Across(HeroPosition())), 0.1f);
    Shot("full-map-spread");
}

TEST_F(PlayWorld, EveryQuestPointAndFindStandsFreeOnSolidGround) {
    AwaitQuests();
    std::vector<Vec3> places;
    // Goes through all the quests and not just those on offer, so the ones still locked are
    // checked too.
    for (const auto& quest : Hub().AllQwests()) {
        places.push_back(quest->StartPosition);
        for (const auto& task : quest->TasksList) {
            // Other kinds of task have no point of their own. The cast gives null for them and
            // they are passed over.
            if (const auto reach = task.As<ReachPointTask>()) places.push_back(reach->PointPosition);
        }
    }
    // Includes the inactive ones, whose places have to be good as well for when they are switched
    // on.
    for (const auto& spot : Scenes::FindAll<ObjectRespawner>(Inactive::Include)) {
        places.push_back(spot->GetNode()->Position());
    }
    const QueryFilter solid({layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject}, false);
    for (const Vec3& place : places) {
        SCOPED_TRACE(testing::PrintToString(place));
        // The ray starts 1 m above the place and is 1.3 m long, so the ground may lie at most 0.3
        // m below the place.
        EXPECT_TRUE(Physics::Raycast({place + axis::Up, axis::Down}, 1.3f, solid));
        // The ball reaches from 0.7 m to 1.3 m above the place. Level ground stays clear of it,
        // while a wall or other solid at body height does not.
        EXPECT_THAT(Physics::OverlapSphere(place + axis::Up, 0.3f, solid), IsEmpty());
    }
}

TEST_F(PlayWorld, ABrokenQuestListOrDialogIsLoggedAndTheCityPlaysOn) {
    // Tells whether the hero still obeys: W has to bring him above 3 m/s within 2 s.
    const auto runs = [&] {
        return HoldUntil(
            Key::W, [] { return Length(HeroVelocity()) > 3; }, 2s);
    };
    // Text that breaks off in the middle of the task list. It is put in before the quests are
    // read, so no AwaitQuests comes before it.
    Hub().SerializedQwests = R"([{"Name": "Half a quest", "TasksList": [)";
    RunFor(6s);
    ExpectError("Reading the quest list");
    // Nothing is kept from the part that could still be read: no half quest is on offer.
    EXPECT_THAT(Hub().AvailableQwests(), IsEmpty());
    EXPECT_TRUE(runs());
    Tap("MapButton");
    RunFor(0.6s);
    EXPECT_TRUE(Shown("FullMap"));
    Tap("CloseMapButton");

    // Starts the city over, so that the quests below come from a whole list again.
    StartCity();
    AwaitQuests();
    // Two ways for a dialog to fail: one cannot be parsed at all, and the other parses but has
    // nothing to say. Both must leave the quest itself in working order.
    const struct {
        const char* Title;
        const char* Dialog;
        const char* Error;
    } broken[] = {
        {"Welcome to Capeside", R"({"DialogName": "Cut off", "Replics": [{"Actor": )", "Reading a dialog"},
        {"Laps in the Park", R"({"DialogName": "Mute", "SaveDialog": false, "Replics": []})", "has no lines"}};
    for (const auto& [title, dialog, error] : broken) {
        SCOPED_TRACE(title);
        // Replaced before he walks in, because the dialog is opened when the quest starts.
        Quest(title)->StartDialog = dialog;
        WalkIntoStart(title);
        RunFor(0.5s);
        ExpectError(error);
        EXPECT_FALSE(Shown("ContinueDialog"));
        // A dialog stops the time while it is open. One that fails to open must not leave the game
        // standing still.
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
    // Hands over two callbacks, one for a normal end and one for a stop. The second notes whether
    // the step was still playing at that very moment, which is how the order of the two is seen.
    manager->Init([&] { heard.push_back("completed"); },
                  [&] { heard.push_back(endless->IsPlaying ? "stopped, step playing" : "stopped, step over"); });
    RunFor(1s);
    EXPECT_FALSE(Shown("JumpButton"));
    EXPECT_THAT(heard, IsEmpty());
    // Brings the total to 10.5 s. Nobody was told anything after 1 s, so the limit lies somewhere
    // between.
    RunFor(9.5s);
    // One entry and no other: the caller is told once, not told of a completion, and told while
    // the step is still playing. The next line sees the step stopped after that.
    EXPECT_THAT(heard, testing::ElementsAre("stopped, step playing"));
    EXPECT_FALSE(endless->IsPlaying);
    EXPECT_FALSE(manager->Inited());
    EXPECT_TRUE(Shown("JumpButton"));
}

TEST_F(PlayWorld, BirdsSingInTheParkOnly) {
    const auto birds = Scenes::FindNode("Birds")->Get<AmbientSoundPoint>();
    EXPECT_FALSE(birds->IsPlaing);
    PlaceHero(city::ParkLawn().Position);
    // He is put straight onto the lawn, so the sound has 0.6 s to notice that he is near.
    EXPECT_TRUE(RunUntil([&] { return birds->IsPlaing; }, 0.6s));
}

using PlayTraining = Missions;

TEST_F(PlayTraining, TheLessonsAreFollowedByAQuestThatLeadsToTheMenu) {
    BaseProfile::StoreValue(true, "NotFirstStarting");
    LoadScene("TrainingRoom");
    // Waits up to 3 s for a text, which covers the gap between one lesson and the next.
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
    // The newest of the frames that point at controls, here the one round the stick.
    const Rect2 frame = TrainingManager::Instance()->Pointers.back()->ScreenRect();
    EXPECT_TRUE(frame.Contains(Shown("MoveStick/Base")->Get<ui::Rect>()->ScreenRect().Center()));
    EXPECT_TRUE(Rect2({}, Platform::ScreenSize()).Contains(frame.Min)) << "The frame goes round the stick, in sight";
    EXPECT_TRUE(ShowsText("Drag the stick"));
    // The lesson still showed after 1.5 s of holding the stick and must be over after about 2.2 s,
    // so it ends by the time held, with the finger still down.
    RunFor(0.7s);
    EXPECT_FALSE(ShowsText("Drag the stick"));
    Release(stick);

    ASSERT_TRUE(await("to jump"));
    int finger = Press("JumpButton");
    RunFor(0.8s);
    Release(finger);

    ASSERT_TRUE(await("to fight"));
    // In pixels of the screen, while a drag is counted in units of the canvas. The drag below
    // therefore divides by the scale factor: at a factor of 2, 300 pixels become 150 units.
    const auto centre = [](Ref<Node> node) { return node->Get<ui::Rect>()->ScreenRect().Center(); };
    const Ref<Node> next = Shown("NextTrainingButton");
    finger = Press("FireButton");
    RunFor(0.2s);
    EXPECT_TRUE(Controls::GetButton("Fire"));
    // Sliding onto the card's button takes the finger off the covering panel, which lets go of the control.
    Drag(finger, (centre(next) - centre(Shown("FireButton"))) / next->GetInParents<ui::Canvas>()->ScaleFactor(), 4);
    EXPECT_FALSE(Controls::GetButton("Fire"));
    Release(finger);
    // Letting go after this short press must not end the lesson.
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

    // Waits up to 1 s for the outline to grow bright, long enough to catch a blink that is dark at
    // the moment of asking.
    const auto blinks = [&](Ref<Node> button) {
        const auto frame = button->Find("Outline")->Get<ui::Group>();
        return RunUntil([&] { return frame->Alpha > 0.8f; }, 1s);
    };
    EXPECT_TRUE(ShowsText("A gift waits"));
    const auto flow = TrainingFlowManager::Instance();
    // The category opens on the robot, so the equip button is next, with no tap on the robot's cell.
    for (const auto& blinker :
         {flow->InventoryButtonAnimator, flow->TransformersCategoryButtonAnimator, flow->EquipButtonAnimator}) {
        // The animator sits on a child of its button, and the parent is what has to be tapped.
        const Ref<Node> button = blinker->GetNode()->Parent();
        ASSERT_TRUE(blinks(button)) << button->Name();
        if (blinker == flow->EquipButtonAnimator) Shot("training-shop");
        Tap(button);
        RunFor(0.6s);
        // The lesson about the purse comes once, after the shop is opened. It has to be dismissed
        // before the next button can be looked at.
        if (blinker != flow->InventoryButtonAnimator) continue;
        ASSERT_TRUE(await("Your money and gems")) << "Once the shop is open";
        Shot("training-purse");
        Tap("NextTrainingButton");
        RunFor(0.5s);
    }
    ASSERT_TRUE(blinks(Shown("CloseShopButton"))) << "The way back to play";
    Tap("CloseShopButton");
    RunFor(1.5s);
    EXPECT_TRUE(Hero().IsTransformer);
    ASSERT_TRUE(await("to turn into a car"));
    const Rect2 card = Shown("TrainingPanel/Card")->Get<ui::Rect>()->ScreenRect();
    for (const char* above : {"Hint", "QuestTimer"}) {
        const Ref<Node> shown = Shown(above);
        if (shown) {
            // No height in common means that the card does not cover the other panel. The timer
            // may be absent, so it is measured only if it shows.
            EXPECT_LE(card.Intersection(shown->Get<ui::Rect>()->ScreenRect()).Size.y, 0) << above;
        }
    }
    EXPECT_TRUE(Shown("Hint"));
    Shot("training-transform");
    Tap("NextTrainingButton");
    EXPECT_FALSE(blinks(Shown("ShopButton")));
    Shot("training-robot");
    // Puts him 3 m short of the target on the -z side, so that W takes him straight in and the
    // walk ends in the menu.
    PlaceHero(quest->GetQwestTarget()->Position() - axis::Forward * 3.0f);
    HoldKey(Key::W);
    EXPECT_TRUE(RunUntilScene("Menu"));
}

TEST_F(PlayTraining, EachLessonGoesAsItsTextSaysByKeysAndTheMouse) {
    BaseProfile::StoreValue(true, "NotFirstStarting");
    LoadScene("TrainingRoom");
    const auto await = [&](const char* text) { return RunUntil([&] { return ShowsText(text); }, 3s); };
    ASSERT_TRUE(await("This is your health"));
    // At this point each control on the screen names a key, so the lessons can be followed without
    // a touch.
    EXPECT_THAT(ControlsWithoutKeys(), testing::IsEmpty());
    TapKey(Key::Enter);
    ASSERT_TRUE(await("hold W, to run"));
    // The mouse button that the text names turns the view, and throws no punch, as the left one would.
    ASSERT_TRUE(ShowsText("the right mouse button, to look around"));
    // Nine tenths of the way up the screen the cursor is above the card, so the press lands on the
    // view.
    DeviceFeed::MoveCursorTo(Platform::ScreenSize() * Vec2(0.5f, 0.9f));
    const float yaw = ViewYaw();
    HoldKey(Key::MouseRight);
    for (int frame = 0; frame < 20; ++frame) {
        // Twenty steps of 10 turn the view bit by bit, and each frame is checked for a punch,
        // since one could come and go between two later looks.
        DeviceFeed::MoveMouseBy({10, 0});
        RunFrames();
        EXPECT_FALSE(Controls::GetButton("Fire"));
    }
    ReleaseKey(Key::MouseRight);
    // DeltaAngle takes the shorter way round, so passing from 360 to 0 does not spoil the result.
    EXPECT_GT(std::abs(DeltaAngle(yaw, ViewYaw())), 20);
    HoldKey(Key::W);
    // Long enough for the lesson of running, which counts how long the control is held.
    RunFor(2.2s);
    ReleaseKey(Key::W);
    ASSERT_TRUE(await("or Space, to jump"));
    HoldKey(Key::Space);  // For one frame only, as a quick tap of the key can be.
    ReleaseKey(Key::Space);
    ASSERT_TRUE(await("or the left mouse button, to fight"));
    // A press above the card, on the street, as the text invites, held on until the next lesson shows.
    DeviceFeed::MoveCursorTo(Platform::ScreenSize() * Vec2(0.5f, 0.9f));
    HoldKey(Key::MouseLeft);
    ASSERT_TRUE(await("pink beacons"));
    ReleaseKey(Key::MouseLeft);
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("pink beacons"));
    Tap("TrainingPanel");
}

// A player who runs on through the lessons that let play go on meets no beacon, nor its dialog, in the middle of one:
// the beacon lights up ahead of him when the lesson that sends him to it shows.
TEST_F(PlayTraining, TheBeaconWaitsAheadUntilTheLessonThatSendsThePlayerToIt) {
    BaseProfile::StoreValue(true, "NotFirstStarting");
    LoadScene("TrainingRoom");
    const auto await = [&](const char* text) { return RunUntil([&] { return ShowsText(text); }, 3s); };
    ASSERT_TRUE(await("This is your health"));
    TapKey(Key::Enter);
    ASSERT_TRUE(await("hold W, to run"));
    HoldKey(Key::W);
    ASSERT_TRUE(await("or Space, to jump"));
    RunFor(6s);  // On, far past where the beacon would have stood.
    ReleaseKey(Key::W);
    // Makes sure that he really ran far. Otherwise the missing beacon and dialog would prove
    // nothing.
    EXPECT_GT(HeroPosition().z, -6);
    EXPECT_TRUE(Hub().AvailableQwests().empty());
    EXPECT_FALSE(Shown("ContinueDialog"));
    EXPECT_TRUE(ShowsText("or Space, to jump")) << "The lesson's control is still there to try";
    TapKey(Key::Space);
    ASSERT_TRUE(await("to fight"));
    HoldKey(Key::MouseLeft);
    ASSERT_TRUE(await("pink beacons"));
    ReleaseKey(Key::MouseLeft);
    RunFrames(2);
    // One quest, and only now that its lesson shows. Its start is read afterwards, so the list
    // must not be empty.
    ASSERT_EQ(Hub().AvailableQwests().size(), 1);
    const Ref<Qwest> quest = Hub().AvailableQwests().front();
    // Ahead means further along z, the way he has been running, and by more than 2 m so that he
    // does not stand in it already.
    EXPECT_GT(quest->StartPosition.z - HeroPosition().z, 2) << "It stands ahead of him";
    Shot("training-beacon");
    // Closes the lesson first, so that the walk after it is ordinary play.
    TapKey(Key::Enter);
    RunFor(0.5s);
    HoldKey(Key::W);
    EXPECT_TRUE(RunUntil([&] { return IsActive(quest); }, 4s));
    ReleaseKey(Key::W);
}

// The stick, held by its key or by a finger, keeps running the hero on when its lesson ends under the finger.
TEST_F(PlayTraining, TheStickHeldThroughTheEndOfItsLessonRunsOn) {
    BaseProfile::StoreValue(true, "NotFirstStarting");
    const auto await = [&](const char* text) { return RunUntil([&] { return ShowsText(text); }, 3s); };
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "W" : "a finger");
        // Lessons that were passed are remembered. Without clearing them the second pass, with the
        // finger, would find none to show.
        TrainingManager::ClearCompletedTrainingsInfo();
        LoadScene("TrainingRoom");
        ASSERT_TRUE(await("This is your health"));
        TapKey(Key::Enter);
        ASSERT_TRUE(await("to run"));
        int finger = 0;
        if (byKey) {
            HoldKey(Key::W);
        } else {
            finger = Press("MoveStick");
            Drag(finger, {0, 150});
        }
        // Null between two lessons, which marks the moment when the running lesson has ended with
        // the stick still held.
        ASSERT_TRUE(RunUntil([] { return !TrainingManager::Instance()->CurrentTraining(); }, 3s));
        const float endedAt = HeroPosition().z;
        RunFor(1s);
        // More than 3 m in the next second: he runs on and has not been stopped and started anew.
        EXPECT_GT(HeroPosition().z - endedAt, 3) << "Between the lessons";
        ASSERT_TRUE(await("to jump"));
        const float jumpLessonAt = HeroPosition().z;
        RunFor(1s);
        EXPECT_GT(HeroPosition().z - jumpLessonAt, 3) << "With the next lesson on the screen";
        if (byKey) {
            ReleaseKey(Key::W);
        } else {
            Release(finger);
        }
        RunFor(0.5s);
        // Measured half a second after letting go, when he has had time to slow down. From then on
        // he must stay within 5 cm.
        const float stoppedAt = HeroPosition().z;
        RunFor(0.5s);
        EXPECT_NEAR(HeroPosition().z, stoppedAt, 0.05f) << "Once let go";
    }
}

// The card of the lesson that sends the player into the beacon ahead leaves that beacon in sight.
TEST_F(PlayTraining, TheBeaconLessonsCardLeavesTheBeaconInSight) {
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(800, 600)}) {
        SCOPED_TRACE(screen.x);
        Restart();
        TrainingManager::ClearCompletedTrainingsInfo();  // Each size takes the lessons afresh.
        // Set after the restart and before the room loads, so the lesson's card is laid out for
        // this size from the start.
        Platform::Device().ScreenSize = screen;
        BaseProfile::StoreValue(true, "NotFirstStarting");
        LoadScene("TrainingRoom");
        for (const char* lesson : {"your health", "to run", "to jump", "to fight"}) {
            ASSERT_TRUE(RunUntil([&] { return ShowsText(lesson); }, 3s)) << lesson;
            TapKey(Key::Enter);
        }
        // Waits for the quest as well as for the text, because the place of its beacon is read
        // from the list right after.
        ASSERT_TRUE(RunUntil([&] { return ShowsText("pink beacons") && !Hub().AvailableQwests().empty(); }, 3s));
        RunFrames(2);
        const Rect2 card = Shown("TrainingPanel/Card")->Get<ui::Rect>()->ScreenRect();
        const Vec3 foot = Hub().AvailableQwests().front()->StartPosition;
        // Checks the beacon at its foot, 1 m up and 2 m up, so a card that hides just its lower
        // part fails too.
        for (const float up : {0.0f, 1.0f, 2.0f}) {
            const Vec2 seen(Camera::Main()->WorldToScreen(foot + axis::Up * up));
            // Both checks are needed: a point outside the screen is not on the card either, yet
            // nobody could see it.
            EXPECT_TRUE(Rect2({}, screen).Contains(seen)) << up << " m up";
            EXPECT_FALSE(card.Contains(seen)) << up << " m up";
        }
        Shot(fmt::format("training-beacon-{}x{}", screen.x, screen.y));
    }
}

// The shop's lesson by keys alone: Enter puts the robot on, and another Enter leaves it on.
TEST_F(PlayTraining, EnterAfterEquippingTheGiftLeavesItOn) {
    BaseProfile::StoreValue(true, "NotFirstStarting");
    LoadScene("TrainingRoom");
    const auto await = [&](const char* text) { return RunUntil([&] { return ShowsText(text); }, 3s); };
    for (const char* lesson : {"your health", "to run", "to jump", "to fight", "pink beacons"}) {
        ASSERT_TRUE(await(lesson)) << lesson;
        TapKey(Key::Enter);
    }
    AwaitQuests();
    WalkToTarget(TakeQuest("First Steps"));
    ASSERT_TRUE(await("A gift waits"));
    // Opens the shop by its key, and the lesson about the purse has to be closed before the
    // category's key is pressed.
    TapKey(Key::B);
    ASSERT_TRUE(await("Your money and gems"));
    TapKey(Key::Enter);
    RunFor(0.5s);
    TapKey(Key::Digit8);
    RunFor(0.5s);
    const auto robot = ItemsManager::Find(content::items::RobotForm);
    // The category opens with the robot selected, so Enter acts on it without moving through the
    // cells.
    ASSERT_EQ(ShopManager::Instance()->SelectedItem(), robot);
    TapKey(Key::Enter);
    RunFor(0.5s);
    ASSERT_TRUE(StuffManager::AlredyEquiped(robot));
    Shot("training-equipped");
    // The same key once more, which must not work as a switch and take the robot off again.
    TapKey(Key::Enter);
    RunFor(0.5s);
    EXPECT_TRUE(StuffManager::AlredyEquiped(robot));
    EXPECT_TRUE(ShowsText("Back")) << "Taking it off has a key of its own";
    TapKey(Key::Backspace);
    RunFor(0.5s);
    // Shows that the robot can still be taken off, so the Enter above left it on by rule and not
    // because it was stuck.
    EXPECT_FALSE(StuffManager::AlredyEquiped(robot));
}

TEST_F(PlayTraining, AFingerHeldOnTheLastControlDoesNotEndTheNextLessonUnread) {
    BaseProfile::StoreValue(true, "NotFirstStarting");
    LoadScene("TrainingRoom");
    const auto await = [&](const char* text) { return RunUntil([&] { return ShowsText(text); }, 3s); };
    ASSERT_TRUE(await("This is your health"));
    Tap("TrainingPanel");
    for (const char* lesson : {"to run", "to jump"}) {
        ASSERT_TRUE(await(lesson));
        Tap("NextTrainingButton");
    }
    ASSERT_TRUE(await("to fight"));
    // This finger stays down while its lesson ends and the next one comes up, so its release falls
    // on a card that he has not read.
    const int finger = Press("FireButton");
    ASSERT_TRUE(await("pink beacons"));
    Release(finger);
    RunFor(0.5s);
    EXPECT_TRUE(ShowsText("pink beacons"));
    // A new tap, begun and ended on this lesson, does close it. The lesson ignored the old finger
    // and not taps in general.
    Tap("TrainingPanel");
    EXPECT_FALSE(ShowsText("pink beacons"));
}

}  // namespace

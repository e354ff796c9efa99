/*
 * Keeps the table of levels and sets the play scene up for the chosen one. AddLevel looks up the
 * row, stands the hero at its start, places its gangsters and has the row's function write the
 * tasks through a QuestWriter; the finished text then goes to the GameEventManager. Last it adds
 * the labels that LevelGoal fills. The scene's hero, managers, HUD and result panels have to be in
 * place before that.
 */
#include "content/menu/Levels.h"

#include "content/city/CityLayout.h"
#include "content/interface/kit/Widgets.h"
#include "content/items/Catalogue.h"
#include "content/people/People.h"
#include "content/quests/QuestWriter.h"
#include "game/core/GameManager.h"
#include "game/frontend/menu/LevelGoal.h"
#include "game/world/GameEventManager.h"
#include "game/world/pickups/ObjectRespawner.h"

using namespace engine;

namespace content {

using namespace city;
using namespace game;

namespace {

// Start and WriteTasks are plain function pointers, which keeps the table constexpr: a lambda
// without captures converts to one. Sites and tasks are worked out when a level is added, not when
// the table is made.
struct Level {
    const char* Title;
    float Time;  ///< Seconds.
    int Money;
    Site (*Start)();
    void (*WriteTasks)(QuestWriter& goal);
    int Gangsters = 0;  ///< Who wait across the street from the start.
};

// Divides a level's money to give its experience: 400 gives 100 and 3000 gives 750. The division
// is between integers, so an amount that is no multiple of 4 would be rounded down.
constexpr int MoneyPerExperience = 4;
// Both the victims the task requires and the gangsters the table places, so the two cannot drift
// apart.
constexpr int SweepVictims = 6;
constexpr float GangsterSpacing = 4;  // Metres, like the next.
constexpr float GangDistance = 24;

/// A start on the plaza that looks at the level's first goal, so that its beacon is in view.
Site HeroStartFacing(Vec3 goal) {
    // Keeps the position of HeroStart and replaces its yaw alone.
    const Site start = HeroStart();
    return {start.Position, Yaw(Flat(goal - start.Position))};
}

// Shared by the first task and the level's start, so the hero faces the very marker he is sent to.
Vec3 FirstMarker() { return OnPavement(4, 4, Compass::South, -0.5f).Position; }

void WriteFirstSteps(QuestWriter& goal) {
    goal.Reach("Run to the first marker", FirstMarker());
    goal.Reach("Cross the street", OnPavement(4, 3, Compass::North, 0.5f).Position);
    goal.Reach("Round the corner", OnPavement(4, 3, Compass::East).Position);
}

void WriteBeachRun(QuestWriter& goal) {
    goal.Steal("Take any car", VehicleType::Car);
    goal.Drive("Drive to the beach", Crossing(4, 0));
}

void WriteCleanSweep(QuestWriter& goal) {
    // The task is filled in after it has joined the quest. That works because AddLevel takes the
    // quest's text only once this function has returned.
    const auto fight = goal.Then<MassacreTask>("Clear the gang's turf");
    fight->WeaponItemID = items::WeaponId(WeaponNameList::Shotgun);
    fight->RequiredVictimsCount = SweepVictims;
}

void WriteSpecialDelivery(QuestWriter& goal) {
    goal.Reach("Collect the parcel", DockYard().At({0, 0, 8}));
    goal.Steal("Find a car", VehicleType::Car);
    goal.Leave("Leave it at the police station", PoliceStation().Position);
}

void WriteGrandTour(QuestWriter& goal) {
    goal.Steal("Take any car", VehicleType::Car);
    goal.Drive("Drive to the south-west corner", Crossing(1, 1));
    goal.Drive("Head north", Crossing(1, 5));
    goal.Drive("Cross the river", Crossing(8, 5));
    goal.Drive("Back downtown", Crossing(4, 4));
}

void WriteSkyline(QuestWriter& goal) { goal.Reach("Climb or fly to the highest roof", Rooftops().front()); }

// A row beyond LevelCount does not compile, but a row too few does: it leaves a last Level with a
// null title and null functions. Change the count and the rows together.
constexpr Level Levels[LevelCount] = {
    {"First Steps", 90, 400, [] { return HeroStartFacing(FirstMarker()); }, WriteFirstSteps},
    {"Beach Run", 180, 800, HeroStart, WriteBeachRun},
    {"Clean Sweep", 180, 1200, [] { return GangTurfs().front(); }, WriteCleanSweep, SweepVictims},
    {"Special Delivery", 240, 1600, DockYard, WriteSpecialDelivery},
    {"Grand Tour", 270, 2000, HeroStart, WriteGrandTour},
    {"Skyline", 240, 3000, [] { return HeroStartFacing(Rooftops().front()); }, WriteSkyline},
};

void AddGang(Ref<Node> world, const Site& start, int count) {
    // The loop divides by the number of members, so a level with gangsters needs a gang that is
    // not empty. With a count of zero the loop does not run.
    const auto members = PeopleOf(Gangs[0]);
    for (int index = 0; index < count; ++index) {
        // Centres the line on the start: six gangsters stand at -10, -6, -2, 2, 6 and 10 metres
        // across.
        const float across = GangsterSpacing * (float(index) - float(count - 1) / 2);
        const Ref<Node> spot = world->AddChild("GangsterSpot", start.At({across, 0, GangDistance}));
        // Half a turn from the start's own yaw, so they look back at the hero.
        spot->SetEuler({0, start.Yaw + 180, 0});
        // The index wraps, so there may be more spots than kinds of member.
        spot->Add<ObjectRespawner>()->ObjectPrefab = NpcTemplate(members[index % members.size()]);
    }
}

// Numbers count from 1 and are clamped: 0 gives the first level and 7 the last, so a stray number
// still finds a row.
const Level& LevelAt(int number) { return Levels[ClampInt(number, 1, LevelCount) - 1]; }

}  // namespace

std::string LevelTitle(int level) { return LevelAt(level).Title; }

void AddLevel(PlayScene& scene) {
    const Level& level = LevelAt(MApplication::Instance().CurrentLevel);
    const Site start = level.Start();
    scene.Hero->SetPosition(start.Position);
    scene.Hero->SetRotation(start.Rotation());
    AddGang(scene.World, start, level.Gangsters);

    QuestWriter goal;
    const auto quest =
        goal.Begin({.Title = level.Title,
                    .Start = start.Position,
                    .Reward = {.ExperienceReward = level.Money / MoneyPerExperience, .MoneyReward = level.Money},
                    .Time = level.Time});
    quest->ShowQwestCompletePanel = false;  // The win panel takes its place.
    level.WriteTasks(goal);
    // The text is taken last, when the quest's settings and tasks are all written.
    scene.Managers->GetInChildren<GameEventManager>()->SerializedQwests = goal.Text();

    // Where the city says what its quest asks for: the top middle holds the clock, the power-ups and the banner.
    const auto task = AddLabel(scene.Hud, "LevelTask", At(anchor::TopRight, {-30, -310}, {600, 120}), {},
                               {.Size = 32, .Horizontal = ui::Align::End, .Bold = true, .Vertical = ui::Align::Start});
    task->Outline = theme::Inset;
    // The lookups below use what they find at once, so LoosePanel and WinPanel, each with a child
    // named Card, must already be under the canvas.
    const auto goalKeeper = scene.AddManager<LevelGoal>("LevelGoal");
    goalKeeper->TaskText = task;
    // Between the card's title and its stars.
    const Ref<Node> lost = scene.Canvas->FindDescendant("LoosePanel")->Find("Card");
    goalKeeper->ReasonText = AddLabel(lost, "Reason", TopRow(121, 38, 40), {}, {.Size = 36, .Tint = theme::DimText});
    const Ref<Node> won = scene.Canvas->FindDescendant("WinPanel")->Find("Card");
    goalKeeper->RewardText = AddLabel(won, "Reward", TopRow(121, 38, 40), {}, {.Size = 36, .Tint = theme::DimText});
}

}  // namespace content

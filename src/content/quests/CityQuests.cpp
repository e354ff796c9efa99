/*
 * Writes the city's quests as one text, through a QuestWriter that is passed from group to group.
 * Begin opens a quest with its title, start, reward and dialogue, and the calls after it add that
 * quest's tasks in the order they are to be done. The order of calls is therefore the order of
 * play, and a task placed after the next Begin would belong to another quest. Quests are chained
 * by title: one with an After waits for the quest of that name.
 */
#include "content/city/CityLayout.h"
#include "content/items/Catalogue.h"
#include "content/quests/Missions.h"
#include "content/quests/QuestWriter.h"
#include "game/npc/Faction.h"

using namespace engine;

namespace content {

using namespace city;
using namespace game;

namespace {

// These three titles are constants because other quests name them in After, and the two spellings
// must agree. The remaining titles are used once and stand where they are needed.
constexpr char Welcome[] = "Welcome to Capeside";
constexpr char Wanted[] = "The Fall Guy";
constexpr char Brawl[] = "Dock Brawl";

// The cast
constexpr char Hero[] = "You";
constexpr char Reporter[] = "Nell, reporter";
constexpr char Mechanic[] = "Otto, mechanic";
constexpr char Sergeant[] = "Sergeant Vale";
constexpr char Coach[] = "Coach Bea";
constexpr char Stranger[] = "A stranger";

// Keeps only the position of the pavement site and drops the way it faces, as starts and goals
// here are plain points. An along of 0 is the default spot on that side, and the sign picks the
// direction from it.
Vec3 Pavement(int column, int row, Compass side, float along = 0) {
    return OnPavement(column, row, side, along).Position;
}

// Welcome unlocks Test Drive, The Fall Guy and Front Page, and The Fall Guy in turn unlocks Clean
// Slate. Block Party, among the races, waits for Welcome too.
void WriteStory(QuestWriter& quests) {
    quests.Begin(
        {.Title = Welcome,
         .Start = HeroStart().At({0.5f, 0, 22}),
         .Reward = {.ExperienceReward = 200, .MoneyReward = 800},
         .Opening = {{Reporter, "A cape! You must be the new hero. I'm Nell, from the Capeside Courier."},
                     {Reporter, "Let me show you around. Follow the arrow over your head, and watch the map."}},
         .Closing = {
             {Mechanic, "Nell sent you? Then my garage is yours. Spend that money on powers: the shop is always open."},
             {Hero, "I'll be climbing the walls in no time."},
             {Mechanic, "When you want work, walk into a pink beacon. The map in the corner shows where they are."}}});
    // The hero meets Nell on his way up the plaza, so the first leg goes on ahead of him, over the crossing at its
    // corner, clear of the race's beacon on the way; the tour then takes the far pavement down to the garage.
    quests.Reach("Cross the avenue", Pavement(5, 5, Compass::West, -0.8f));
    // An offset from the garage's own site, so the meeting point moves and turns with the garage
    // if the layout changes.
    quests.Reach("Meet Otto at the garage", Garage().At({6, 0, 2}));

    quests.Begin(
        {.Title = "Test Drive",
         .Start = Pavement(4, 2, Compass::South, 0.1f),
         .Mark = QuestMark::Drive,
         .Reward = {.ExperienceReward = 200, .MoneyReward = 500, .RelationRewards = {{Faction::Police, 5}}},
         .After = Welcome,
         .Opening = {
             {Mechanic,
              "The police need a spare car. Borrow one, run it down to the beach, and leave it at the station."},
             {Mechanic, "Stop one in the street, or take the one parked by the plaza where you came in."},
             {Hero, "Borrow. Right."}}});
    // The streets can be empty just then, and a theft has no place for the arrow to point at.
    quests.Steal("Take any car: one is parked by the plaza", VehicleType::Car);
    // The middle leg keeps the player in the car between the theft and the station. Without it the
    // quest would skip the beach that Otto asks for.
    quests.Drive("Drive to the beach", Crossing(4, 0));
    quests.Leave("Leave the car at the police station", PoliceStation().Position);

    // The relation changes here are the reverse of those in Clean Slate: police -2500 then +2500,
    // Mafia +10 then -10. Change one quest's figures and the other's must follow, or clearing the
    // hero's name no longer makes up for the framing.
    quests.Begin(
        {.Title = Wanted,
         .Start = Pavement(4, 3, Compass::South),
         .Mark = QuestMark::Wanted,
         .Reward = {.ExperienceReward = 300,
                    .MoneyReward = 2500,
                    .RelationRewards = {{Faction::Police, -2500}, {Faction::Mafia, 10}}},
         .After = Welcome,
         .Opening = {{Stranger,
                      "Easy money, hero. Fetch a parcel from the riverside and drop it in the high street. Don't look "
                      "inside."}},
         .Closing = {
             {Stranger, "Smile for the camera. That was the mayor's gold, and every patrol car knows your face."},
             {Hero, "I have to see the sergeant."}}});
    quests.Reach("Fetch the parcel by the river", Pavement(6, 3, Compass::West));
    quests.Reach("Drop it in the high street", Pavement(3, 2, Compass::North));

    // Starts to one side of the police station and ends at the other, at x = 10 and x = -10, so
    // the start beacon and the last goal don't coincide.
    quests.Begin(
        {.Title = "Clean Slate",
         .Start = PoliceStation().At({10, 0, 2}),
         .Mark = QuestMark::Errand,
         .Reward = {.ExperienceReward = 400,
                    .MoneyReward = 600,
                    .RelationRewards = {{Faction::Police, 2500}, {Faction::Mafia, -10}}},
         .After = Wanted,
         .Opening = {{Sergeant, "Framed, were you? Then bring me the gold. They stash such things at the docks."}},
         .Closing = {{Sergeant, "It's all here. I'll call off the cars."}}});
    quests.Reach("Find the gold at the docks", DockYard().At({0, 0, 8}));
    quests.Reach("Bring it to the police station", PoliceStation().At({-10, 0, 2}));

    // RewardInGems turns the 15 into gems, so it is a far larger prize than 15 of the money that
    // the other story quests pay.
    quests.Begin(
        {.Title = "Front Page",
         .Start = Pavement(3, 5, Compass::East),
         .Mark = QuestMark::Summit,
         .Reward =
             {.ExperienceReward = 500, .MoneyReward = 15, .RewardInGems = true, .ItemRewardID = items::Sunglasses},
         .After = Welcome,
         .Opening = {{Reporter,
                      "I need a picture for tomorrow: you, on the highest roof in town. Climb, fly, I don't mind."}},
         .Closing = {{Reporter, "Perfect! Keep the sunglasses. You're famous now."}}});
    // Relies on Rooftops being non-empty and listing the highest roof first. If that order
    // changes, the task's words and its goal no longer agree.
    quests.Reach("Get to the highest roof", Rooftops().front());
}

void WriteRaces(QuestWriter& quests) {
    // The race starts on the pavement that the tour's first leg follows, so it waits for the tour to end.
    quests.Begin({.Title = "Block Party",
                  .Start = Pavement(5, 4, Compass::West, 0.55f),
                  .Mark = QuestMark::Race,
                  .Reward = {.ExperienceReward = 250, .MoneyReward = 700},
                  .Time = 65,
                  .After = Welcome,
                  .Opening = {{Coach, "Once round the block, against my watch. Sprint if you must!"}}});
    // The goals take the sides of one block in turn: from the start on the west side to north,
    // east and south. Swapping two of them would send the runner back or across the block instead
    // of round it.
    quests.Reach("First corner", Pavement(5, 4, Compass::North, 1));
    quests.Reach("Second corner", Pavement(5, 4, Compass::East, 1), 5);
    quests.Reach("The finish", Pavement(5, 4, Compass::South, 1), 5);

    quests.Begin({.Title = "Laps in the Park",
                  .Start = ParkLawn().Position,
                  .Mark = QuestMark::Laps,
                  .Reward = {.ExperienceReward = 300, .MoneyReward = 600},
                  .Opening = {{Coach, "Bandstand and back, twice. Heroes have to keep fit too."}},
                  .Closing = {{Coach, "Not even out of breath. Show-off."}}});
    // Kept because the counter below needs a task to jump back to. It has to be the first leg:
    // returning to the second would repeat only the run to the lawn.
    const auto lap = quests.Reach("Run to the bandstand", Bandstand().Position);
    quests.Reach("Run back to the lawn", ParkLawn().At({0, 0, 6}));
    // Stands after both legs, so it is reached once per lap: bandstand, lawn, counter, then back
    // to the bandstand for the second lap. The count of 2 matches the "twice" in the coach's line.
    const auto counter = quests.Then<CounterTask>("Two laps");
    counter->TaskChecksCount = 2;
    counter->ReturnTask = lap;
}

// None of these goals is a place except the garage at the end. The other tasks are set up by the
// fields of their own kind, which Then returns for filling in.
void WriteFights(QuestWriter& quests) {
    quests.Begin(
        {.Title = "Hold the Line",
         .Start = Pavement(7, 7, Compass::East),
         .Mark = QuestMark::Phones,
         .Reward = {.ExperienceReward = 400, .MoneyReward = 1200, .RelationRewards = {{Faction::Gang, -5}}},
         .Opening = {
             {Reporter,
              "The dock gang has been stealing phones, mine included. Get three back and I'll have my story."}}});
    const auto phones = quests.Then<CollectItemsTask>("Take the phones from the gang");
    // The reporter asks for three phones, so this number and her line go together.
    phones->InitialCountToCollect = 3;
    phones->PickupType = QwestPickupType::Phone;
    phones->TargetFaction = Faction::Gang;

    quests.Begin(
        {.Title = Brawl,
         .Start = Pavement(7, 5, Compass::East),
         .Mark = QuestMark::Brawl,
         .Reward = {.ExperienceReward = 500, .MoneyReward = 1500},
         .Opening = {
             {Sergeant,
              "There's a riot at the docks and I have nobody to send. Take this, and I'll look the other way."}}});
    const auto brawl = quests.Then<MassacreTask>("Clear the streets");
    // The shotgun is the "this" that the sergeant hands over. The task wants an item's ID, so the
    // weapon's name is translated first.
    brawl->WeaponItemID = items::WeaponId(WeaponNameList::Shotgun);
    brawl->RequiredVictimsCount = 6;

    quests.Begin({.Title = "Three in a Row",
                  .Start = Pavement(7, 4, Compass::North),
                  .Mark = QuestMark::Combo,
                  .Reward = {.ExperienceReward = 400, .MoneyReward = 10, .RewardInGems = true},
                  .After = Brawl,
                  .Opening = {{Stranger, "They say you're quick. Three down without a pause, and I'll believe it."}}});
    const auto combo = quests.Then<ComboTask>("Make a combo of three");
    // No weapon is named for this combo, so it must not depend on one.
    combo->WeaponDependent = false;
    combo->RequiredComboCount = 3;

    quests.Begin(
        {.Title = "Heavy Traffic",
         .Start = Pavement(1, 6, Compass::North),
         .Mark = QuestMark::Tank,
         .Reward = {.ExperienceReward = 700, .MoneyReward = 3000, .RelationRewards = {{Faction::Military, -10}}},
         .Opening = {{Mechanic,
                      "I've always wanted to look under the bonnet of a tank. There's one just over that fence."}},
         .Closing = {{Mechanic, "She's a beauty. Mind the wall!"}}});
    quests.Steal("Take the army's tank", VehicleType::Tank);
    // Drive takes a ground point like the one Crossing gives, so the garage's spot goes through
    // Flat first. It lies at 12 in front of the garage, against 2 for the meeting on foot, which
    // leaves room for a tank.
    quests.Drive("Bring it to the garage", Flat(Garage().At({0, 0, 12})));
}

}  // namespace

// The story goes first, so that each After names a quest already written. Text is read last, once
// all three groups have added theirs.
std::string CityQuests() {
    QuestWriter quests;
    WriteStory(quests);
    WriteRaces(quests);
    WriteFights(quests);
    return quests.Text();
}

}  // namespace content

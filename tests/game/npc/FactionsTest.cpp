/*
 * Checks how the faction manager of the fight fixture decides relations and how the player's
 * standing with a faction moves: by direct changes, attacks on humans, crimes, time that passes,
 * and a save followed by a load. The tests write the NPC relation list straight into the manager
 * and read back either a relation or a number. The last test builds a second manager, which has to
 * start from what the first one stored.
 */
#include "game/combat/FightTest.h"
#include "game/core/BaseProfile.h"

using namespace engine;
using namespace game;

namespace {

using Standings = FightTest;
using enum Relations;

TEST_F(Standings, RelationsFollowTheRulesInOrder) {
    // Listed as Gang to Mafia only, while the table asks for Mafia to Gang, so an entry has to
    // count in both directions.
    Factions->NpcRelationsList = {{Faction::Gang, Faction::Mafia, Hostile}};
    Factions->ChangePlayerRelations(Faction::Yakuza, Friendly);
    // A standing of -9.5 must still read as Neutral in the Player to Gang row.
    Factions->ChangePlayerRelations(Faction::Gang, -9.5f);
    const std::tuple<Faction, Faction, Relations> cases[] = {
        {Faction::NoneFaction, Faction::NoneFaction, Neutral},
        {Faction::Bot, Faction::Bot, Hostile},
        {Faction::Player, Faction::Bot, Neutral},
        {Faction::Gang, Faction::Gang, Friendly},
        {Faction::Mafia, Faction::Gang, Hostile},
        {Faction::Yakuza, Faction::Player, Friendly},
        {Faction::Player, Faction::Gang, Neutral},
        {Faction::Police, Faction::Gang, Neutral},
    };
    for (const auto& [from, to, expected] : cases) {
        EXPECT_EQ(Factions->GetRelations(from, to), expected) << EnumName(from) << " to " << EnumName(to);
    }
}

TEST_F(Standings, CrimesStopAtHostileAndAreForgottenInFortySeconds) {
    Factions->NpcRelationsList = {{Faction::Civilian, Faction::Police, Friendly}};
    const auto civilian = Dummy({}, Faction::Civilian);
    // The civilian is attacked twice and a dummy of the default faction once; all three together
    // may cost just 1 point with the police, who are listed as friends of the civilians.
    for (const auto& victim : {civilian, civilian, Dummy({})}) Factions->PlayerAttackHuman(victim);
    EXPECT_EQ(Factions->GetPlayerRelationsValue(Faction::Police), -1);

    // Fifteen crimes would go on lowering the standing, but it is held at -10. It is still there
    // after 19.5 s, and the police are back at 0 after 41.5 s in all.
    for (int i = 0; i < 15; ++i) Factions->CommitedACrime();
    RunFor(19.5s);
    EXPECT_EQ(Factions->GetPlayerRelationsValue(Faction::Civilian), -10);
    RunFor(22s);
    EXPECT_EQ(Factions->GetPlayerRelationsValue(Faction::Police), 0);
}

TEST_F(Standings, StoredStandingsBeatTheDefaultsExceptWithThePolice) {
    Factions->ChangePlayerRelations(Faction::Police, -7.0f);
    Factions->ChangePlayerRelations(Faction::Gang, 12.0f);
    Factions->ChangePlayerRelations(Faction::Mafia, 3.0f);
    Factions->SavePlayerRelations();
    // Leaves a single number for several stored factions. Gang gets the 12, and Mafia, whose
    // number is gone, falls back to its default of -10 instead of the 3 it had.
    BaseProfile::StoreArray(std::vector{12.0f}, "PlayerRelationsValues");

    const auto loaded =
        Build("Factions", [](Ref<Node> node) {
            node->Add<FactionsManager>()->PlayerDefaultRelations = {{Faction::Gang, -10}, {Faction::Mafia, -10}};
        })->Get<FactionsManager>();
    EXPECT_EQ(loaded->GetPlayerRelationsValue(Faction::Police), 0);
    EXPECT_EQ(loaded->GetPlayerRelationsValue(Faction::Gang), 12);
    EXPECT_EQ(loaded->GetPlayerRelationsValue(Faction::Mafia), -10) << "its stored value is missing";
}

}  // namespace

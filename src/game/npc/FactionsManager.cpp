/*
 * Tracks how factions stand to each other and to the player, and turns the player's crimes into
 * police hostility. Relations between other factions are rows in a list, while the player's are
 * numbers that thresholds turn into friendly, neutral or hostile. A crime lowers the standing with
 * the police and their friends together, and a slow timer raises it again after a quiet spell.
 * Changes to the police standing go through ChangePlayerRelations, which also refreshes the
 * sliders. Stored standings are loaded at creation, before defaults fill the gaps.
 */
#include "game/npc/FactionsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/Controls.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/player/HitEntity.h"

using namespace engine;

namespace game {

namespace {

constexpr char PlayerRelationsFactionsArrayName[] = "PlayerRelationsFactions";
constexpr char PlayerRelationsValuesArrayName[] = "PlayerRelationsValues";
constexpr float PolliceAttentionTime = 20;          // Seconds without a crime before the police begin to forget.
constexpr float PoliceRelationWarmingValue = 0.5f;  // Per second.
constexpr float CrimeWeight = 1;
constexpr float StarSliderMax = 0.005f;

// Applied on saving and loading alike, so these two start from the defaults, or from 0, in each
// new manager.
bool IsStored(Faction faction) { return faction != Faction::Police && faction != Faction::Civilian; }

}  // namespace

Relations PlayerRelations::CurrentRelations() const {
    // Both thresholds are inclusive: -10 is hostile, -9.5 neutral and 10 friendly.
    if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
    return RelationValue >= FriendlyRelationsTreshold ? Relations::Friendly : Relations::Neutral;
}

void PlayerRelations::SetCurrentRelations(Relations value) {
    // The old number is lost: a standing of -500 set to hostile becomes -10.
    switch (value) {
        case Relations::Friendly: RelationValue = FriendlyRelationsTreshold; break;
        case Relations::Neutral: RelationValue = 0; break;
        case Relations::Hostile: RelationValue = HostileRelationsTreshold; break;
    }
}

Ref<FactionsManager> FactionsManager::Instance() { return SceneInstance<FactionsManager>::Require("FactionsManager"); }

void FactionsManager::OnCreate() {
    SceneInstance<FactionsManager>::Set(this);
    if (CopRelationSlider) {
        CopRelationSlider->SetMax(StarSliderMax);
        CopRelationSlider->SetValue(0);
    }
    if (CopRelationSubSlider) {
        // This slider shows the size of the standing without its sign, so its maximum is 10, not
        // -10.
        CopRelationSubSlider->SetMax(-PlayerRelations::HostileRelationsTreshold);
        CopRelationSubSlider->SetValue(0);
    }
    slowUpdateProc = SlowUpdateProc([this] { CoolDownPolice(); }, 1);
    // Loading empties the list when something is stored, so the defaults must come second.
    LoadPlayerRelations();
    LoadDefaultFactionsValues();
}

void FactionsManager::OnStep() { slowUpdateProc.ProceedOnFixedUpdate(); }

// Asking

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    // The order of the tests decides the mixed cases. A factionless entity is neutral to a bot,
    // while a bot is hostile to it, and also to other bots, because that test comes before the one
    // for equal factions.
    if (entityFaction == Faction::NoneFaction) return Relations::Neutral;
    if (entityFaction == Faction::Bot) return Relations::Hostile;
    if (targetFaction == Faction::NoneFaction) return Relations::Neutral;
    if (entityFaction == targetFaction) return Relations::Friendly;
    if (entityFaction == Faction::Player) return GetPlayerRelations(targetFaction);
    if (targetFaction == Faction::Player) return GetPlayerRelations(entityFaction);
    return GetNpcRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetNpcRelations(Faction firstFac, Faction secondFac) {
    for (const NpcRelations& row : NpcRelationsList) {
        // Sorting both pairs makes the order irrelevant, so Gang and Police match a row of Police
        // and Gang. The first matching row wins.
        if (std::minmax(row.FirstFaction, row.SecondFaction) == std::minmax(firstFac, secondFac))
            return row.TheirRelations;
    }
    NpcRelationsList.push_back({firstFac, secondFac, Relations::Neutral});
    return Relations::Neutral;
}

Relations FactionsManager::GetPlayerRelations(Faction faction) {
    return FindPlayerRelations(faction).CurrentRelations();
}

float FactionsManager::GetPlayerRelationsValue(Faction faction) { return FindPlayerRelations(faction).RelationValue; }

float FactionsManager::GetPlayerRelationNormalized(Faction faction) {
    // Not clamped: -10 gives -1, and 25 gives 2.5.
    return GetPlayerRelationsValue(faction) / PlayerRelations::FriendlyRelationsTreshold;
}

int FactionsManager::PoliceStars() {
    // At -10 this is 10 / 2000, which truncates to 0, and hostility lifts the result to 1; at
    // -4500 it is 2.
    const int earned =
        TruncateToInt(std::abs(GetPlayerRelationsValue(Faction::Police)) / PlayerRelations::OneStarWeight);
    // Crimes alone never take the standing past hostile, far short of a star's weight, so hostility is a star.
    return std::max(earned, GetPlayerRelations(Faction::Police) == Relations::Hostile ? 1 : 0);
}

PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
    const auto found = std::ranges::find(playerRelationsList, faction, &PlayerRelations::NpcFaction);
    return found != playerRelationsList.end() ? *found : playerRelationsList.emplace_back(PlayerRelations{faction, 0});
}

std::vector<Faction> FactionsManager::FriendsOf(Faction rootFaction) const {
    std::vector<Faction> friends;
    // Goes one step only, without friends of friends. A pair in two friendly rows is given twice,
    // and its standing then changes twice.
    for (const NpcRelations& row : NpcRelationsList) {
        if (row.TheirRelations != Relations::Friendly || row.FirstFaction == row.SecondFaction) continue;
        if (row.FirstFaction == rootFaction) friends.push_back(row.SecondFaction);
        if (row.SecondFaction == rootFaction) friends.push_back(row.FirstFaction);
    }
    return friends;
}

// Changing

void FactionsManager::ChangePlayerRelations(Faction faction, float value) {
    FindPlayerRelations(faction).ChangeRelationValue(value);
    if (faction == Faction::Police) UpdatePoliceDisplay();
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations) {
    FindPlayerRelations(faction).SetCurrentRelations(newRelations);
    if (faction == Faction::Police) UpdatePoliceDisplay();
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, float amount) {
    for (const Faction faction : FriendsOf(rootFaction)) ChangePlayerRelations(faction, amount);
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations) {
    for (const Faction faction : FriendsOf(rootFaction)) ChangePlayerRelations(faction, newRelations);
}

// Crime

void FactionsManager::PlayerAttackHuman(Ref<HitEntity> victim) {
    // The row list is asked directly, so a police victim counts only if a row makes Police
    // friendly with itself.
    if (Contains(victimsList, victim) || GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly)
        return;
    std::erase(victimsList, nullptr);
    victimsList.push_back(victim);
    CommitedACrime();
    // Once returned to the pool, a victim that is used again can be attacked anew as another
    // crime.
    PoolManager::Instance()->AddBeforeReturnEvent(victim->GetNode(), [self = Ref(this), victim](Ref<Node>) {
        if (self) RemoveFirst(self->victimsList, victim);
    });
}

void FactionsManager::CommitedACrime() {
    // From 0, ten crimes reach -10. Later ones lower nothing but still restart the quiet time.
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) ChangePoliceAndFriends(-CrimeWeight);
    lastCrimeTime = Time::Now();
}

void FactionsManager::CoolDownPolice() {
    // After a crime at 100 s, warming begins past 120 s. From -10 the first step gives -9.5, which
    // is no longer hostile, and twenty steps reach 0. Friends are warmed by the same steps, and
    // these stop when the police reach 0.
    if (Time::Now() > lastCrimeTime + PolliceAttentionTime && GetPlayerRelationsValue(Faction::Police) < 0)
        ChangePoliceAndFriends(PoliceRelationWarmingValue);
}

void FactionsManager::ChangePoliceAndFriends(float amount) {
    ChangePlayerRelations(Faction::Police, amount);
    ChangeFriendlyFactionsRelation(Faction::Police, amount);
}

void FactionsManager::UpdatePoliceDisplay() {
    if (CopRelationSubSlider) CopRelationSubSlider->SetValue(std::abs(GetPlayerRelationsValue(Faction::Police)));
    if (CopRelationSlider) CopRelationSlider->SetValue(float(PoliceStars()));
}

// Storing

void FactionsManager::SavePlayerRelations() const {
    // The two arrays are matched by index, so a row must be skipped in both or in neither.
    std::vector<int> factions;
    std::vector<float> values;
    for (const PlayerRelations& standing : playerRelationsList) {
        if (!IsStored(standing.NpcFaction)) continue;
        factions.push_back(static_cast<int>(standing.NpcFaction));
        values.push_back(standing.RelationValue);
    }
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

void FactionsManager::LoadPlayerRelations() {
    const std::vector<int> factions = BaseProfile::ResolveArray<int>(PlayerRelationsFactionsArrayName);
    const std::vector<float> values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    if (factions.empty()) return;
    playerRelationsList.clear();
    // Stops at the shorter array, so a faction without its value is ignored and can still get its
    // default.
    for (std::size_t i = 0; i < std::min(factions.size(), values.size()); ++i) {
        if (IsStored(Faction(factions[i]))) playerRelationsList.push_back({Faction(factions[i]), values[i]});
    }
}

void FactionsManager::LoadDefaultFactionsValues() {
    for (const PlayerRelations& standing : PlayerDefaultRelations) {
        const auto live = std::ranges::find(playerRelationsList, standing.NpcFaction, &PlayerRelations::NpcFaction);
        // A standing that is already loaded wins over its default.
        if (live == playerRelationsList.end()) playerRelationsList.push_back(standing);
    }
}

}  // namespace game

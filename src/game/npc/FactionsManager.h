#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SlowUpdateProc.h"
#include "game/npc/Faction.h"

namespace game {

class HitEntity;

/// The player's standing with one faction.
struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10;
    static constexpr float FriendlyRelationsTreshold = 10;
    static constexpr float OneStarWeight = 2000;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0;

    Relations CurrentRelations() const;
    void SetCurrentRelations(Relations value);
    void ChangeRelationValue(float value) { RelationValue += value; }
};

/// How two factions stand to each other, in either order.
struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;
};

/// Knows who is whose friend, and keeps count of the player's crimes.
class FactionsManager : public engine::Component {
public:
    std::vector<PlayerRelations> PlayerDefaultRelations;
    std::vector<NpcRelations> NpcRelationsList;         ///< Gains a neutral row for each new pair that is asked about.
    engine::Ref<engine::ui::Slider> CopRelationSlider;  ///< Full from one star on.
    engine::Ref<engine::ui::Slider> CopRelationSubSlider;  ///< Full once the police are hostile.

    static engine::Ref<FactionsManager> Instance();

    /// How the first stands to the second. Bots hate everyone, though not everyone hates bots.
    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetNpcRelations(Faction firstFac, Faction secondFac);
    Relations GetPlayerRelations(Faction faction);
    float GetPlayerRelationsValue(Faction faction);
    float GetPlayerRelationNormalized(Faction faction);
    /// One per `PlayerRelations::OneStarWeight` of the police standing, and one at least once they are hostile.
    int PoliceStars();

    void ChangePlayerRelations(Faction faction, float value);
    void ChangePlayerRelations(Faction faction, Relations newRelations);
    /// The same change for each faction that is a friend of this one, but not for itself.
    void ChangeFriendlyFactionsRelation(Faction rootFaction, float amount);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);

    /// A crime, once for each victim, when the victim is a friend of the police.
    void PlayerAttackHuman(engine::Ref<HitEntity> victim);
    void CommitedACrime();

    /// The standings with the police and civilians are never stored.
    void SavePlayerRelations() const;
    static void ClearPlayerRelations();
    void LoadPlayerRelations();
    void LoadDefaultFactionsValues();

    int CallOrder() const override { return -100; }
    void OnCreate() override;
    void OnStep() override;

private:
    /// The reference lasts until the next look-up.
    PlayerRelations& FindPlayerRelations(Faction faction);
    std::vector<Faction> FriendsOf(Faction rootFaction) const;
    void ChangePoliceAndFriends(float amount);
    void CoolDownPolice();
    void UpdatePoliceDisplay();

    std::vector<PlayerRelations> playerRelationsList;
    std::vector<engine::Ref<HitEntity>> victimsList;
    SlowUpdateProc slowUpdateProc;
    float lastCrimeTime = 0;
};

}  // namespace game

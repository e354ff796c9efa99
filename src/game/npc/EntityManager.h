#pragma once

#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"

namespace game {

class BaseStatusNPC;
class HitEntity;
class RagdollStatus;

/// Knows every damageable entity, raises alarms among the NPCs and books each death. It outlives scenes.
class EntityManager {
public:
    static constexpr float CallOverallReloadTime = 2;  ///< Seconds between the area alarms of one disturber.

    /// With the victim, for each death whose last hit came from the hero.
    engine::Event<engine::Ref<HitEntity>> PlayerKillEvent;

    /// Never null.
    static EntityManager* Instance();

    void Register(engine::Ref<HitEntity> enemy);
    void RegisterPlayer(engine::Ref<HitEntity> player);
    void RegisterLivingRagdoll(engine::Ref<RagdollStatus> ragdoll);
    void UnregisterRagdoll(engine::Ref<RagdollStatus> ragdoll);
    void OnDeath(engine::Ref<HitEntity> enemy);

    /// The first player that is a character and not driven from elsewhere.
    engine::Ref<HitEntity> Player() const;
    /// Died, and has not been registered again since.
    bool EntityWasKilled(engine::Ref<HitEntity> entity) const;
    /// The nearest living entity inside the radius that lacks the tag.
    engine::Ref<HitEntity> Find(engine::Vec3 pos, float radius, std::string_view ignoreTag) const;
    std::vector<engine::Ref<BaseStatusNPC>> FindAllClosestNPCs(engine::Vec3 aroundPosition, float radius,
                                                               bool onPlayerSignlineOnly = false) const;

    /// Turns the cowards, the police and the victim's friends whom the hero can see against the disturber.
    void OverallAlarm(engine::Ref<HitEntity> disturber, engine::Ref<HitEntity> victim, engine::Vec3 position,
                      float range);
    void SingleAlarm(engine::Ref<HitEntity> disturber, engine::Ref<HitEntity> victim) const;

    void ReturnToPoolAllEnemiesAroundPoint(engine::Vec3 point, float radius) const;

private:
    /// False while the disturber's last alarm is too recent.
    bool TakeAlarmTurn(engine::Ref<HitEntity> disturber);

    // Sets in order of insertion, so that runs repeat.
    std::vector<engine::Ref<HitEntity>> enemies;
    std::vector<engine::Ref<HitEntity>> players;
    std::vector<engine::Ref<HitEntity>> killedEntities;
    std::vector<engine::Ref<RagdollStatus>> livingRagdolls;

    struct Alarm {
        engine::Ref<HitEntity> Disturber;
        float Time;
    };
    std::vector<Alarm> overallCallers;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/core/SlowUpdateProc.h"
#include "game/input/InputFilter.h"
#include "game/npc/SpecificNPCLinks.h"
#include "game/npc/controllers/BaseControllerNPC.h"
#include "game/player/AttackState.h"

namespace game {

class BaseStatusNPC;
class HitEntity;
class NPCSensor;
class SmartHumanoidAnimationController;
class SmartHumanoidWeaponController;

enum class ActionState { None, Waypoints, Enemy, RunOut };

/// Which of the three obstacle triggers around a fighting NPC.
enum class SensorType { Front, Right, Left };

/// Fights or flees the nearest enemy, according to the NPC's temper.
class SmartHumanoidController : public BaseControllerNPC {
public:
    bool DebugLog = false;
    float WalkSpeed = 0.5f;  ///< The animator's "Forward", like the next.
    float RunSpeed = 1;
    float RangeAttackDistance = 15;    ///< Metres; the NPC's gun overrides it.
    float MeleeWeaponDistance = 2;     ///< Metres below which it takes its hand weapon.
    float MeleeAttackDistance = 3.4f;  ///< Metres.
    /// Seconds that it shouts up at an enemy it has no way to, and nothing to shoot with, before it runs for it.
    float StrandedPatience = 3;
    bool IsManiac = false;  ///< Attacks anyone in sight who is not a friend.
    bool VehiclesAsTargets = false;
    engine::Ref<SmartHumanoidAnimationController> AnimationController;
    engine::Ref<SmartHumanoidWeaponController> WeaponController;
    engine::Ref<engine::Collider> AutoAimTrigger;
    engine::Ref<engine::NavAgent> NavMeshAgent;
    engine::Ref<NPCSensor> Sight;  ///< Looks about before each choice of target.

    // Taken from the NPC's links.
    ActionType NPCActionType = ActionType::Coward;
    float SprintDurationTime = 2;

    engine::Ref<HitEntity> EnemyTarget() const { return enemyTarget; }
    ActionState CurrentActionState() const { return currentActionState; }
    float FollowDistance() const;

    /// Someone who has wronged it, and goes before all who are merely in sight.
    void AddPersonalTarget(engine::Ref<HitEntity> newTarget);
    void AddTarget(engine::Ref<HitEntity> newTarget, bool toSecondary = false);
    /// The hero is not forgotten just for leaving the sight line.
    void RemoveTarget(engine::Ref<HitEntity> oldTarget, bool fromSighnLine = false);
    /// Lets it hand the NPC back to its quiet controller once it has been without a target for a while.
    void InitBackToDummyLogic();
    /// What a feeler touches. A vehicle that stands with nobody in it is cut out of the walking mesh once it is felt in
    /// front, so that the ways asked for from then on lead round it.
    void UpdateSensorInfo(SensorType sensorType, engine::Ref<engine::Collider> other);

    void Init(engine::Ref<BaseNPC> controlledNPC) override;
    void DeInit() override;
    void OnCreate() override;
    void OnStep() override;
    void OnFrame() override;

protected:
    /// Whether it would take this one as a target at all.
    virtual bool IsFairGame(const HitEntity& target) const;
    /// Whether it attacks this one on sight.
    virtual bool AttacksOnSight(const HitEntity& target) const;
    virtual bool CanBeSighted(const HitEntity& target) const { return IsFairGame(target); }
    virtual void SlowUpdate();
    virtual void ActAggressively();

    bool IsBadlyHurt() const;
    void UpdateEnemyState();
    void RunAwayFromTarget();

private:
    using Targets = std::vector<engine::Ref<HitEntity>>;

    // Choosing a target
    engine::Ref<HitEntity> FindNearesEnemyTarget();
    engine::Ref<HitEntity> NearestIn(Targets& list);
    void ReplaceVanishedTarget(engine::Ref<HitEntity> target, Targets& list);
    void ForgetTarget(engine::Ref<HitEntity> target);

    // Fighting
    void ActOnTarget();
    void ActWithoutTarget();
    void SearchForTarget();
    void UpdateEnemyLostState();
    bool TargetInSightLine(const HitEntity& target) const;
    bool HasLoadedGun() const;
    void SwitchOnComfortWeapon(float range);
    void SwitchToMelee();
    void UpdateAttack(AttackState& attackState);
    void ResetSearchTimer();
    void DropGunOnDeath();

    /// A way asked for, which serves again for a goal near the one it was asked for, for a while.
    struct Plan {
        engine::Vec3 Goal{};
        engine::Vec3 From{};  ///< Where the NPC stood when it asked.
        float Since = -engine::Infinity;
        bool Whole = false;  ///< It leads all the way to the goal.

        bool Serves(engine::Vec3 goal, engine::Vec3 from) const;
    };

    // Moving
    /// Sets off at a run, or gives false when there is no path.
    bool RunTo(engine::Vec3 point);
    void ProceedMove(const AttackState& attackState);
    engine::Vec3 TravelDirection();
    engine::Vec3 Smoothed(engine::Vec3 direction);
    engine::Vec3 CalculateMoveVectorWithObstaclesAvoid(engine::Vec3 currentMoveVector, float evadeTime);
    void CutOutStandingVehicle(engine::Ref<engine::Collider> other);

    engine::Ref<BaseStatusNPC> currentStatus;
    engine::Ref<engine::Node> rootTransform;
    SlowUpdateProc slowUpdateProc;
    ActionState currentActionState = ActionState::None;

    Targets personalTargets;
    Targets targetInSightSensor;
    Targets secondaryTargetInSightSensor;
    engine::Ref<HitEntity> enemyTarget;
    float rangeToNearestTarget = engine::Infinity;  ///< Squared.
    engine::Vec3 enemyTargetPosition{};             ///< Where it was last seen, at the NPC's own height.
    /// The last one looked at along a sight line, and whether he sits in a vehicle.
    mutable engine::Ref<const HitEntity> sighted;
    mutable bool sightedInSeat = false;

    bool attackEnemy = false;
    float attackDistance = 0;
    bool previousAim = false;
    bool smoothAim = false;  ///< The weapon stays raised for a moment after the last aim.
    float lastAimTime = 0;
    float strafeTimer = 0;

    bool changeOnDummy = false;
    float backToTargetSearching = 0;
    float searchingStartTime = 0;
    float startRunTime = 0;

    bool moveToDestination = false;
    bool wayIsWhole = false;  ///< The last path set leads all the way to where it was asked.
    Plan way;                 ///< The one that the agent walks.
    Plan noWay;               ///< The last one asked for in vain.
    float strandedFor = 0;    ///< Seconds that the enemy has been out of its reach, with no way to it.
    float moveSpeed = 1;
    float smoothedSpeed = 0;
    InputFilter velocityFilter{10, 1};
    bool frontBlocked = false;
    bool rightBlocked = false;
    bool leftBlocked = false;
    engine::Vec3 stashedMoveVector{};
    float evadeTimer = 0;
};

}  // namespace game

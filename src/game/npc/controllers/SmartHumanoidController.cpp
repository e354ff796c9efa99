#include "game/npc/controllers/SmartHumanoidController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/ProcessState.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/combat/Targets.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponKinds.h"
#include "game/core/GameManager.h"
#include "game/core/Layers.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BaseStatusNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/Faction.h"
#include "game/npc/FactionsManager.h"
#include "game/npc/TalkingObject.h"
#include "game/npc/controllers/NPCSensor.h"
#include "game/npc/controllers/SmartHumanoidAnimationController.h"
#include "game/npc/controllers/SmartHumanoidWeaponController.h"
#include "game/player/HitEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/pickups/PickUpManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float SlowUpdatePeriod = 0.5f;
constexpr float BadlyHurtShare = 0.3f;

constexpr float FollowMargin = 2;        // Metres inside its reach at which it stops closing in.
constexpr float TargetCornersError = 1;  // Squared metres from the next corner to the path's end.
constexpr float AirborneHeight = 5;
constexpr float AirAttackDistanceCounter = 3;
constexpr float AimDelay = 2;
constexpr float StrafeTime = 1;

constexpr float BackToTargetSearchingTime = 5;
constexpr float BackToDummyTime = 3;
constexpr float SearchRadius = 5;
constexpr float LastSeenReach = 1;
/// Metres: a way that stops short of where it was asked is not walked once its end is this near.
constexpr float WaysEndReach = 1.5f;
/// A way is asked for afresh once its goal has moved by a tenth of the distance to it, but at least this far in
/// metres; once the NPC has strayed this far from it; and every so many seconds in any case.
constexpr float ReplanDistance = 0.5f;
constexpr float ReplanShare = 0.1f;
constexpr float StrayDistance = 1;
constexpr float ReplanInterval = 0.5f;

constexpr float StandingVehicleSpeed = 0.3f;  // Metres per second.
constexpr float StandingNeighbourReach = 12;  // Metres from the middle of a felt vehicle to those that go with it.

constexpr float RunOutSpeedCounter = 2.5f;
constexpr float TurnOnTheSpotSpeed = 0.01f;
constexpr float TargetHeightOffset = 1.4f;
constexpr float LerpMult = 2;
constexpr float EvadeTime = 1;
constexpr float RunOutEvadeTime = 5;

void AddOnce(std::vector<Ref<HitEntity>>& list, Ref<HitEntity> target) {
    if (!Contains(list, target)) list.push_back(target);
}

float SquaredDistanceTo(const HitEntity& target, Vec3 from) {
    const Vec3 nearest =
        target.MainCollider ? target.MainCollider->ClosestPointOnBounds(from) : target.GetNode()->Position();
    return LengthSquared(nearest - from);
}

/// Seconds for which a sight line's answer stands: a fighter looks along it every frame, and learns a moment late that
/// a car has come between or moved out of the way, as a person would.
constexpr float SightLineLasts = 0.1f;

/// The sight lines drawn lately. Two fighters who have each other in their sights look along one line, so the one
/// who looks second takes the first one's answer.
struct SightLines {
    struct Line {
        Ref<const HitEntity> One;
        Ref<const HitEntity> Other;
        LayerMask Blockers;
        bool Clear = false;
        float At = 0;  ///< The time when it was drawn.
    };

    std::vector<Line> Drawn;

    const Line* Find(const HitEntity& one, const HitEntity& other, LayerMask blockers) {
        const float now = Time::Now();
        std::erase_if(Drawn, [&](const Line& line) {
            return !line.One || !line.Other || !(now - line.At < SightLineLasts) || now < line.At;
        });
        const auto line = std::ranges::find_if(Drawn, [&](const Line& drawn) {
            return drawn.Blockers == blockers &&
                   ((drawn.One == &one && drawn.Other == &other) || (drawn.One == &other && drawn.Other == &one));
        });
        return line == Drawn.end() ? nullptr : &*line;
    }
};

/// The driver of an armoured vehicle can only be got at through the vehicle.
Ref<HitEntity> OutermostShell(Ref<HitEntity> target) {
    const auto seat = target.As<DriverStatus>();
    const auto vehicle = seat && seat->InArmoredVehicle ? seat->GetNode()->GetInParents<DrivableVehicle>() : nullptr;
    return vehicle ? Ref<HitEntity>(vehicle->GetVehicleStatus()) : target;
}

}  // namespace

void SmartHumanoidController::OnCreate() {
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void SmartHumanoidController::Init(Ref<BaseNPC> controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    NPCActionType = controlledNPC->SpecificNpcLinks->SmartActionType;
    SprintDurationTime = controlledNPC->SpecificNpcLinks->SmartSprintTime;
    rootTransform = controlledNPC->GetNode();
    way = noWay = {};
    enemyTargetPosition = rootTransform->Position() + rootTransform->Forward();
    currentStatus = controlledNPC->StatusNpc;
    currentStatus->OnHitEvent.Subscribe(this, &SmartHumanoidController::AddPersonalTarget);
    currentStatus->DiedEvent.Subscribe(this, &SmartHumanoidController::DropGunOnDeath);

    AnimationController->Init(controlledNPC);
    WeaponController->Init(controlledNPC);
    attackDistance = MeleeAttackDistance;
    for (const auto& weapon : WeaponController->Weapons) {
        if (const auto gun = weapon.As<RangedWeapon>()) RangeAttackDistance = gun->RangedFireDistanceNPC;
    }
    if (AutoAimTrigger) AutoAimTrigger->SetEnabled(true);
    NavMeshAgent->SetEnabled(true);
}

void SmartHumanoidController::DeInit() {
    if (currentStatus) {
        currentStatus->OnHitEvent.Unsubscribe(this);
        currentStatus->DiedEvent.Unsubscribe(this);
    }
    currentStatus = nullptr;
    rootTransform = nullptr;
    currentActionState = ActionState::None;
    changeOnDummy = false;
    backToTargetSearching = searchingStartTime = strandedFor = 0;
    way = noWay = {};
    previousAim = smoothAim = false;
    evadeTimer = 0;
    stashedMoveVector = {};
    enemyTarget = nullptr;
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    if (Sight) Sight->Forget();

    AnimationController->DeInit();
    WeaponController->DeInit();
    if (AutoAimTrigger) AutoAimTrigger->SetEnabled(false);
    NavMeshAgent->SetEnabled(false);
    BaseControllerNPC::DeInit();
}

void SmartHumanoidController::OnStep() {
    if (IsInited) slowUpdateProc.ProceedOnFixedUpdate();
}

void SmartHumanoidController::OnFrame() {
    if (!IsInited || Time::Delta() == 0 || AnimationController->CantMove()) return;
    if (GetNode()->LocalPosition() != Vec3() || GetNode()->LocalRotation() != Quat()) GetNode()->SetLocalPose({}, {});
    attackEnemy = moveToDestination = false;

    if (enemyTarget) {
        ActOnTarget();
    } else {
        ActWithoutTarget();
    }
    // The search may have handed the NPC back to its quiet controller.
    if (!IsInited) return;

    AttackState attackState = WeaponController->UpdateAttackState(attackEnemy);
    UpdateAttack(attackState);
    ProceedMove(attackState);
}

// Choosing a target

bool SmartHumanoidController::IsFairGame(const HitEntity& target) const { return !IsFriendOf(*currentStatus, target); }

bool SmartHumanoidController::AttacksOnSight(const HitEntity& target) const {
    if (IsManiac) return IsFairGame(target);
    return FactionsManager::Instance()->GetRelations(currentStatus->Faction, target.Faction) == Relations::Hostile;
}

void SmartHumanoidController::AddPersonalTarget(Ref<HitEntity> newTarget) {
    if (!IsInited || !newTarget || newTarget == currentStatus || !IsFairGame(*newTarget)) return;
    AddOnce(personalTargets, newTarget);
    AddTarget(newTarget);
}

void SmartHumanoidController::AddTarget(Ref<HitEntity> newTarget, bool toSecondary) {
    if (!IsInited || !newTarget || newTarget->GetNode()->IsWithin(rootTransform) || !CanBeSighted(*newTarget)) return;
    AddOnce(toSecondary ? secondaryTargetInSightSensor : targetInSightSensor, newTarget);
}

void SmartHumanoidController::RemoveTarget(Ref<HitEntity> oldTarget, bool fromSighnLine) {
    if (!IsInited || (fromSighnLine && oldTarget.Is<Player>())) return;
    if (currentActionState != ActionState::RunOut) RemoveFirst(targetInSightSensor, oldTarget);
    RemoveFirst(secondaryTargetInSightSensor, oldTarget);
}

void SmartHumanoidController::SlowUpdate() {
    if (Sight) Sight->Refresh();
    enemyTarget = FindNearesEnemyTarget();
}

Ref<HitEntity> SmartHumanoidController::FindNearesEnemyTarget() {
    rangeToNearestTarget = Infinity;
    if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty()) {
        if (DebugLog) Log::Info("Вокруг ни души");
        return {};
    }
    for (Targets* list : {&personalTargets, &targetInSightSensor, &secondaryTargetInSightSensor}) {
        const Ref<HitEntity> nearest = OutermostShell(NearestIn(*list));
        if (!nearest) continue;
        if (DebugLog) Log::Info("Выбрал целью {}", nearest->GetNode()->Name());
        return nearest;
    }
    if (DebugLog) Log::Info("Не нашел подходящей цели");
    return {};
}

Ref<HitEntity> SmartHumanoidController::NearestIn(Targets& list) {
    std::erase(list, nullptr);
    const bool personal = &list == &personalTargets;
    Ref<HitEntity> nearest;
    for (const auto& target : Targets(list)) {
        // A pooled controller remembers grudges, and may since have been given to the very NPC that it held one
        // against.
        if (target == currentStatus || !(personal ? IsFairGame(*target) : AttacksOnSight(*target))) continue;
        if (!target->IsLive()) ReplaceVanishedTarget(target, list);
        if (target->Dead) {
            ForgetTarget(target);
            continue;
        }
        const float range = SquaredDistanceTo(*target, GetNode()->Position());
        if (range >= rangeToNearestTarget) continue;
        rangeToNearestTarget = range;
        nearest = target;
    }
    return nearest;
}

void SmartHumanoidController::ReplaceVanishedTarget(Ref<HitEntity> target, Targets& list) {
    const auto players = PlayerManager::Instance();
    const bool isHero = players && target.Is<Player>();
    if (!isHero || !players->IsGettingInOrOut()) ForgetTarget(target);
    if (!players || !(isHero || target.Is<DriverStatus>())) return;

    if (&list == &personalTargets) {
        AddPersonalTarget(players->PlayerAsTarget());
    } else {
        AddTarget(players->PlayerAsTarget(), &list == &secondaryTargetInSightSensor);
    }
}

void SmartHumanoidController::ForgetTarget(Ref<HitEntity> target) {
    for (Targets* list : {&personalTargets, &targetInSightSensor, &secondaryTargetInSightSensor})
        RemoveFirst(*list, target);
}

// Fighting and fleeing

bool SmartHumanoidController::IsBadlyHurt() const {
    return currentStatus->Health.Current <= currentStatus->Health.Max * BadlyHurtShare;
}

float SmartHumanoidController::FollowDistance() const { return attackDistance - FollowMargin; }

void SmartHumanoidController::ActOnTarget() {
    if (DebugLog) Log::Info("{}", enemyTarget->GetNode()->Name());
    ResetSearchTimer();
    if (NPCActionType == ActionType::Agressive) {
        ActAggressively();
    } else if (NPCActionType == ActionType::Neutral && !IsBadlyHurt()) {
        UpdateEnemyState();
    } else {
        RunAwayFromTarget();
    }
}

void SmartHumanoidController::ActAggressively() { UpdateEnemyState(); }

void SmartHumanoidController::UpdateEnemyState() {
    const Vec3 position = rootTransform->Position();
    const Vec3 targetPosition = enemyTarget->GetNode()->Position();
    enemyTargetPosition = WithY(targetPosition, position.y);

    const bool airborne = !RunTo(targetPosition) && targetPosition.y - position.y > AirborneHeight;
    if (airborne) RunTo(enemyTargetPosition);

    SwitchOnComfortWeapon(Distance(position, targetPosition));
    if (WeaponController->CurrentArchetype() == WeaponArchetype::Ranged)
        attackDistance = RangeAttackDistance * (airborne ? AirAttackDistanceCounter : 1);

    const float distance = std::sqrt(rangeToNearestTarget);
    const bool canReach = distance < attackDistance && TargetInSightLine(*enemyTarget);
    if (canReach) {
        const bool headsStraight =
            LengthSquared(NavMeshAgent->SteeringTarget() - NavMeshAgent->Destination()) < TargetCornersError;
        attackEnemy = headsStraight || airborne;
        if (attackEnemy && distance < FollowDistance()) moveToDestination = false;
    }

    // One who can neither get at the enemy nor shoot him, as the hero on a roof, gives up waiting below after a
    // while and gets out of his way, until a way opens again.
    const bool stranded = !canReach && (airborne || !wayIsWhole) && !HasLoadedGun();
    strandedFor = stranded ? strandedFor + Time::Delta() : 0;
    if (strandedFor > StrandedPatience) {
        RunAwayFromTarget();
        return;
    }
    CurrentControlledNpc->TryTalk(canReach ? PhraseType::Attack : PhraseType::Alarm);
    currentActionState = ActionState::Enemy;
}

bool SmartHumanoidController::HasLoadedGun() const {
    return std::ranges::any_of(WeaponController->Weapons, [](const Ref<Weapon>& weapon) {
        const auto gun = weapon.As<RangedWeapon>();
        return gun && gun->AmmoCount() > 0;
    });
}

bool SmartHumanoidController::TargetInSightLine(const HitEntity& target) const {
    LayerMask blockers = AnimationController->GroundLayerMask;
    // What a target is does not change, and it is looked at every frame.
    if (sighted != &target) {
        sighted = &target;
        sightedInSeat = dynamic_cast<const DriverStatus*>(&target) != nullptr;
    }
    if (VehiclesAsTargets || sightedInSeat) blockers = blockers & ~LayerMask{layers::BigDynamic};
    SightLines& lines = ProcessState<SightLines>();
    if (const auto* drawn = lines.Find(*currentStatus, target, blockers)) return drawn->Clear;
    const bool clear = !Physics::Linecast(currentStatus->AimPoint(), target.AimPoint(), {blockers, false});
    lines.Drawn.push_back({currentStatus, &target, blockers, clear, Time::Now()});
    return clear;
}

void SmartHumanoidController::SwitchOnComfortWeapon(float range) {
    const WeaponArchetype inHand = WeaponController->CurrentArchetype();
    if (range < RangeAttackDistance && range > MeleeWeaponDistance && inHand != WeaponArchetype::Ranged) {
        if (WeaponController->ActivateWeaponByType(WeaponArchetype::Ranged)) attackDistance = RangeAttackDistance;
    } else if (range < MeleeWeaponDistance && inHand != WeaponArchetype::Melee) {
        SwitchToMelee();
    }
}

void SmartHumanoidController::SwitchToMelee() {
    if (!WeaponController->ActivateWeaponByType(WeaponArchetype::Melee)) return;
    previousAim = smoothAim = false;
    attackDistance = MeleeAttackDistance;
}

void SmartHumanoidController::UpdateAttack(AttackState& attackState) {
    if (std::exchange(previousAim, attackState.Aim) && !attackState.Aim) {
        lastAimTime = Time::Now();
        smoothAim = true;
    }
    if (smoothAim && Time::Now() - lastAimTime >= AimDelay) smoothAim = false;
    if (smoothAim) attackState.Aim = true;

    if (attackState.RangedAttackState == RangedAttackState::ShootInFriendly) strafeTimer = StrafeTime;
    if (!WeaponController->CheckCurrentWeaponAmmoExist()) SwitchToMelee();
    if (attackState.CanAttack) WeaponController->Attack(enemyTarget);
}

void SmartHumanoidController::RunAwayFromTarget() {
    if (currentActionState != ActionState::RunOut) {
        startRunTime = Time::Now();
        CurrentControlledNpc->TryTalk(PhraseType::RunOut);
    }
    moveToDestination = true;
    if (SectorManager::Instance()->IsInActiveSector(rootTransform->Position())) {
        moveSpeed = RunSpeed * (Time::Now() - startRunTime < SprintDurationTime ? RunOutSpeedCounter : 1);
        previousAim = smoothAim = false;
        currentActionState = ActionState::RunOut;
    } else {
        RemoveTarget(enemyTarget);
        IsManiac = false;
        moveSpeed = WalkSpeed;
    }
}

void SmartHumanoidController::DropGunOnDeath() {
    const auto pickups = SceneInstance<PickUpManager>::Get();
    if (!pickups || !IsInited) return;
    const Vec3 spot = rootTransform->Position() - rootTransform->Right();
    if (const auto game = SceneInstance<GameManager>::Get(); game && game->IsTransformersGame) {
        if (currentStatus->isTransformer) pickups->GenerateEnergyOnPoint(spot);
    } else if (const auto gun = WeaponController->CurrentWeapon().As<RangedWeapon>()) {
        pickups->GenerateBulletsOnPoint(spot, gun->AmmoType);
    }
}

// Calming down

void SmartHumanoidController::InitBackToDummyLogic() {
    if (!IsInited || std::exchange(changeOnDummy, true)) return;
    currentStatus->OnHitEvent.Subscribe(this, &SmartHumanoidController::ResetSearchTimer);
    ResetSearchTimer();
}

void SmartHumanoidController::ResetSearchTimer() {
    backToTargetSearching = BackToTargetSearchingTime;
    searchingStartTime = 0;
}

void SmartHumanoidController::ActWithoutTarget() {
    if (backToTargetSearching > 0) {
        backToTargetSearching -= Time::Delta();
    } else if (changeOnDummy) {
        SearchForTarget();
        if (!IsInited) return;
    }
    if (currentActionState == ActionState::Enemy) {
        UpdateEnemyLostState();
    } else {
        currentActionState = ActionState::None;
    }
}

void SmartHumanoidController::SearchForTarget() {
    if (searchingStartTime == 0) searchingStartTime = Time::Now();
    if (Time::Now() - searchingStartTime >= BackToDummyTime) {
        searchingStartTime = 0;
        const Ref<BaseNPC> npc = CurrentControlledNpc;
        npc->ChangeController(npc->QuietControllerType);
        return;
    }
    RunTo(rootTransform->Position() +
          Vec3{Random().Float(-SearchRadius, SearchRadius), 0, Random().Float(-SearchRadius, SearchRadius)});
}

void SmartHumanoidController::UpdateEnemyLostState() {
    if (Distance(rootTransform->Position(), enemyTargetPosition) > LastSeenReach) {
        // Where no way leads any nearer, he has looked as far as he can.
        if (!RunTo(enemyTargetPosition) || moveToDestination) return;
    }
    currentActionState = ActionState::None;
}

// Moving

bool SmartHumanoidController::Plan::Serves(Vec3 goal, Vec3 from) const {
    const float slack = std::max(ReplanDistance, ReplanShare * Distance(from, goal));
    return Time::Now() - Since < ReplanInterval && Distance(goal, Goal) <= slack;
}

bool SmartHumanoidController::RunTo(Vec3 point) {
    const Vec3 position = rootTransform->Position();
    if (noWay.Serves(point, position) && Distance(position, noWay.From) <= ReplanDistance) {
        wayIsWhole = false;
        return false;
    }
    if (!way.Serves(point, position) || NavMeshAgent->Straying() > StrayDistance) {
        auto path = NavMeshAgent->PathTo(point);
        if (!path) {
            noWay = {point, position, Time::Now()};
            wayIsWhole = false;
            return false;
        }
        way = {point, position, Time::Now(), path->Complete};
        NavMeshAgent->SetPath(std::move(*path));
    }
    wayIsWhole = way.Whole;
    // Near the end of a way that stops short, as below an enemy on a roof, he has come as close as he can, and
    // stands facing him. Walking on, he would step past the end and get a way from there that ends a little
    // elsewhere, and so go back and forth.
    moveToDestination = wayIsWhole || NavMeshAgent->RemainingDistance() > WaysEndReach;
    moveSpeed = RunSpeed;
    return true;
}

void SmartHumanoidController::UpdateSensorInfo(SensorType sensorType, Ref<Collider> other) {
    switch (sensorType) {
        case SensorType::Front:
            frontBlocked = true;
            CutOutStandingVehicle(other);
            break;
        case SensorType::Right: rightBlocked = true; break;
        case SensorType::Left: leftBlocked = true; break;
    }
}

namespace {

/// The vehicle of a collider, when it stands still with nobody in it or driving it.
Ref<DrivableVehicle> StandingEmptyVehicle(const Ref<Collider>& collider) {
    const Ref<RigidBody> body = collider ? collider->Body() : nullptr;
    if (!body || body->IsKinematic() || LengthSquared(body->Velocity()) > StandingVehicleSpeed * StandingVehicleSpeed)
        return nullptr;
    const auto vehicle = body->GetNode()->GetInParents<DrivableVehicle>();
    return vehicle && !vehicle->CurrentDriver && !vehicle->controller ? vehicle : nullptr;
}

}  // namespace

void SmartHumanoidController::CutOutStandingVehicle(Ref<Collider> other) {
    // The way knows nothing of vehicles. Following one that runs through a car, as from the door of one that he has
    // just left, he would turn aside from it and back into it again and again.
    const auto vehicle = StandingEmptyVehicle(other);
    if (!vehicle || !vehicle->AddObstacle()) return;
    // Those that stand close by go with it. One hidden behind it, as in a row of parked cars, would be felt only once
    // the way round this one had led him up to it, and turn him about once more.
    for (const auto& near : Physics::OverlapSphere(vehicle->GetNode()->Position(), StandingNeighbourReach,
                                                   {LayerMask{layers::BigDynamic}, false})) {
        if (const auto neighbour = StandingEmptyVehicle(near)) neighbour->AddObstacle();
    }
    way = {};  // Asked for afresh, round them.
}

void SmartHumanoidController::ProceedMove(const AttackState& attackState) {
    const Vec3 position = rootTransform->Position();
    const Vec3 toTarget = Normalized(Flat(enemyTargetPosition - position));
    Vec3 direction = toTarget;
    Vec3 lookPoint = enemyTargetPosition;
    NavMeshAgent->Stopped = !moveToDestination;
    if (moveToDestination) {
        direction = TravelDirection();
        lookPoint = position + direction;
    } else {
        moveSpeed = enemyTarget ? TurnOnTheSpotSpeed : 0;
    }

    const bool strafing = strafeTimer > 0;
    if (strafing) {
        direction = toTarget;
        strafeTimer -= Time::Delta();
    }
    smoothedSpeed = Lerp(smoothedSpeed, moveSpeed, LerpMult * Time::Delta());
    AnimationController->Move({.CamMove = direction * moveSpeed,
                               .InputMove = {strafing ? 1 : 0, smoothedSpeed, 0},
                               .LookPos = lookPoint + axis::Up * TargetHeightOffset,
                               .AttackState = attackState});
    frontBlocked = rightBlocked = leftBlocked = false;
}

Vec3 SmartHumanoidController::TravelDirection() {
    const Vec3 position = rootTransform->Position();
    if (currentActionState == ActionState::RunOut && enemyTarget) {
        return CalculateMoveVectorWithObstaclesAvoid(Smoothed(position - enemyTarget->GetNode()->Position()),
                                                     RunOutEvadeTime);
    }
    if (!NavMeshAgent->HasPath()) return rootTransform->Forward();
    const Vec3 direction = Smoothed(NavMeshAgent->SteeringTarget() - position);
    return attackEnemy ? direction : CalculateMoveVectorWithObstaclesAvoid(direction, EvadeTime);
}

Vec3 SmartHumanoidController::Smoothed(Vec3 direction) {
    velocityFilter.AddSample(Normalized(Vec2(direction.x, direction.z)));
    const Vec2 mean = velocityFilter.GetValue();
    return {mean.x, 0, mean.y};
}

Vec3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(Vec3 currentMoveVector, float evadeTime) {
    const Vec3 move = evadeTimer > 0 ? stashedMoveVector : currentMoveVector;
    evadeTimer -= Time::Delta();
    if (!frontBlocked) return move;

    const bool turnsLeft = rightBlocked && !leftBlocked;
    stashedMoveVector = Normalized(move + rootTransform->Right() * (turnsLeft ? -1.0f : 1.0f));
    evadeTimer = evadeTime;
    return stashedMoveVector;
}

}  // namespace game

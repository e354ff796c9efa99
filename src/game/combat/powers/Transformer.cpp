/*
 * Switches a character between a robot and a drivable car taken from the pool. Transform starts
 * one of two routines, which play the same transformation model in opposite directions and change
 * the form only when it has finished. As a car, the robot's node hangs under the car and shares
 * its health with it; LeaveCar undoes both before the car goes back to the pool. The
 * `transformating` flag spans a whole routine and keeps a second one from starting, while
 * ResetToRobotForm and DeInit can cut a routine short.
 */
#include "game/combat/powers/Transformer.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/effects/CameraEffects.h"
#include "game/camera/effects/EffectManager.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/input/GameInput.h"
#include "game/input/InputManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/controllers/BaseControllerNPC.h"
#include "game/npc/controllers/SmartHumanoidController.h"
#include "game/player/HitEntity.h"
#include "game/player/PlayerInteractionsManager.h"
#include "game/player/locomotion/AnimationController.h"
#include "game/player/locomotion/DontGoThroughThings.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/world/sound/PointSoundManager.h"

using namespace engine;

namespace game {

namespace {

constexpr float StandingHeight = 4;
constexpr float GroundClearance = 0.2f;
constexpr float RelativeSpeedForHit = 7;
constexpr float RelativeSpeedForStrongHit = 30;
constexpr float LightObjectMass = 5;
constexpr float LightHitPause = 1;

Ref<VehicleStatus> StatusOf(Ref<Node> car) { return car->GetInChildren<VehicleStatus>(Inactive::Include); }

}  // namespace

void Transformer::Init(TransformerForm form) {
    // Transform calls this each time, so everything below must run only once until DeInit clears
    // the flag.
    if (std::exchange(inited, true)) return;
    if (DebugLog) Log::Info("Заинициэйтился");
    const Ref<Node> robot = GetNode();
    currentForm = form;
    mainAnimator = robot->Get<Animator>();
    transformAnimator = transformationModel->GetInChildren<Animator>(Inactive::Include);
    mainController = robot->Get<AnimationController>();
    baseNpc = robot->Get<BaseNPC>();
    owner = robot->Get<HitEntity>();
    rb = robot->Get<RigidBody>();
    robotModel->SetActive(true);
    transformationModel->SetActive(false);

    // The full size is read a single time for the object's life, because the collider is shrunk to
    // nothing below and a later Init would measure zero.
    if (!std::exchange(colliderMeasured, true)) {
        trColSize = transformationCollider->Size();
        trColCenter = transformationCollider->Center();
    }
    transformationCollider->GetNode()->SetActive(false);
    transformationCollider->SetSize({});
}

void Transformer::DeInit() {
    StopAllRoutines();
    if (std::exchange(transformating, false)) {
        // Cut off half way, it would come back frozen.
        if (rb) rb->SetKinematic(false);
        if (mainAnimator) mainAnimator->SetEnabled(true);
        SetNpcControlled(true);
    }
    transformationCollider->GetNode()->SetActive(false);
    transformationModel->SetActive(false);
    inited = false;
}

void Transformer::OnFrame() {
    if (isPlayer && inited && !transformating && InputManager::Instance()->GetInput(InputType::Action, false))
        Transform();
    // Root motion would move the robot while the transformation holds it in place.
    if (mainAnimator) mainAnimator->AppliesRootMotion = !transformating;
}

void Transformer::OnStep() {
    hitTimer -= Time::Delta();
    // The collider grows only on the way from robot to car. The form stays Robot until BecomeCar,
    // and the collider is not live until RobotToCar switches it on after the T-pose wait.
    if (!transformating || currentForm != TransformerForm::Robot || !transformationCollider->IsLive()) return;
    const float progress = InverseLerp(0, timeToTransformation, Time::Now() - transformationStartTime);
    // With a timeToTransformation of 2, half a second in gives a quarter of the size. The centre
    // is scaled alike, so the box grows out of the node's origin.
    transformationCollider->SetSize(trColSize * progress);
    transformationCollider->SetCenter(trColCenter * progress);
}

void Transformer::Transform(Ref<Node> existingCar, Ref<HitEntity> target) {
    if (transformating || !EnoughSpaceForRobot()) return;
    const bool standsUp = currentForm == TransformerForm::Car;
    Init(currentForm);
    StartRoutine(standsUp ? CarToRobot(existingCar, target) : RobotToCar());
    PointSoundManager::Instance()->PlaySoundAtPoint(GetNode()->Position(), TypeOfSound::TransformationMain);
}

bool Transformer::EnoughSpaceForRobot() const {
    const Ref<Node> parent = GetNode()->Parent();
    if (currentForm == TransformerForm::Robot || !parent) return true;
    const Vec3 feet = StandingPoint(car ? car : parent) + axis::Up * GroundClearance;
    return !Physics::Raycast({feet, axis::Up}, StandingHeight, {SpaceCheckMask, false});
}

Vec3 Transformer::StandingPoint(Ref<Node> vehicle) const {
    // This reverses the placement in BecomeCar. With an unrotated robot at (10, 0, 3) and an
    // offset of (0, 0.5, 0), the car appears at (10, 0.5, 3), and from there this gives (10, 0, 3)
    // again.
    return vehicle->Position() - GetNode()->DirectionToWorld(carOffset);
}

Routine Transformer::RobotToCar() {
    transformating = true;
    if (isPlayer) {
        mainController->useIKLook = false;
        CameraManager::Instance()->GetCurrentCameraMode()->SetCameraConfigMode("Default");
        EffectManager::Instance()->Create<SprintShake>()->Stop();
    }
    co_await Seconds(timeToTPose);

    // The animator runs until the T-pose is reached, and stays off until BecomeRobot or an
    // interrupted change turns it on.
    mainAnimator->SetEnabled(false);
    transformationStartTime = Time::Now();
    transformationCollider->SetSize({});
    transformationCollider->GetNode()->SetActive(true);
    rb->SetVelocity({});
    // The sign is opposite to that in CarToRobot, so one animation serves both ways.
    PlayTransformation(-animationDirection);
    co_await Seconds(timeToTransformation);

    EndTransformation();
    BecomeCar();
    // Cleared last, so that no new change can start while the form is being swapped.
    transformating = false;
}

Routine Transformer::CarToRobot(Ref<Node> existingCar, Ref<HitEntity> target) {
    transformating = true;
    // A car passed in replaces the remembered one, and has to be set before LeaveCar takes it.
    if (existingCar) car = existingCar;
    if (isPlayer) mainController->useIKLook = false;
    SetNpcControlled(false);
    LeaveCar(true);
    PlayTransformation(animationDirection);
    if (DebugLog) Log::Info("Начал проигрывать трансформацию");
    co_await Seconds(timeToTransformation);

    if (DebugLog) Log::Info("Закончил проигрывать трансформацию");
    EndTransformation();
    BecomeRobot();
    transformating = false;
    if (!baseNpc || !target) co_return;
    // The target is handed over only now that the robot stands and its controller is on again.
    if (const auto fighter = baseNpc->Provoke()) fighter->AddTarget(target);
}

void Transformer::ResetToRobotForm() {
    // The form is still Car while CarToRobot waits, so a reset also works in the middle of
    // standing up. LeaveCar then finds no car and does nothing.
    if (currentForm != TransformerForm::Car) return;
    StopAllRoutines();
    transformating = false;
    LeaveCar(false);
    EndTransformation();
    BecomeRobot();
}

void Transformer::PlayTransformation(float direction) {
    // The body stays kinematic from here through the whole time as a car, until BecomeRobot frees
    // it.
    rb->SetKinematic(true);
    robotModel->SetActive(false);
    transformationModel->SetActive(true);
    transformAnimator->SetFloat("SpeedMultipler", direction);
    transformAnimator->SetBool("Transformating", true);
}

void Transformer::EndTransformation() {
    transformAnimator->SetBool("Transformating", false);
    transformationModel->SetActive(false);
    transformationCollider->GetNode()->SetActive(false);
}

void Transformer::BecomeCar() {
    const Ref<Node> robot = GetNode();
    currentForm = TransformerForm::Car;
    if (isPlayer) mainController->ExitAnimEnd();

    car = PoolManager::Instance()->GetFromPool(carPrefab, robot->Position() + robot->DirectionToWorld(carOffset),
                                               robot->Rotation());
    const auto status = StatusOf(car);
    // Damage to the car has to count against the robot, so health is shared rather than copied,
    // while defence and faction are taken over as they are now.
    status->ShareHealthWith(owner);
    status->Defence = owner->Defence;
    status->Faction = owner->Faction;
    car->Get<RigidBody>()->SetVelocity(rb->Velocity());
    robot->SetParent(car);

    SetNpcControlled(false);
    if (!isPlayer) return;
    PlayerInteractionsManager::Instance()->InstantEnterVehicle(car->Get<DrivableVehicle>(), true);
    mainController->ExitAnimStart();
}

void Transformer::LeaveCar(bool transforming) {
    // The member is emptied first, so a second call returns at the next line.
    const Ref<Node> vehicle = std::exchange(car, nullptr);
    if (!vehicle) return;
    const Ref<Node> robot = GetNode();
    if (isPlayer) {
        mainController->ExitAnimStart();
        PlayerInteractionsManager::Instance()->InstantExitVehicle(transforming);
    }
    // The robot must be out of the car's hierarchy before the car is returned, or it would go to
    // the pool with it.
    if (robot->IsWithin(vehicle)) robot->SetParent({});
    // The position is set before the turn below, because StandingPoint works with the robot's
    // present rotation.
    robot->SetPosition(StandingPoint(vehicle));
    // The heading is flattened so that a robot leaving a tilted car still stands upright.
    robot->SetForward(Flat(vehicle->Forward()));
    // The robot has just been moved in one jump, which must not be taken for a path it travelled.
    if (const auto guard = robot->Get<DontGoThroughThings>()) guard->ForgetPath();

    // The link is cut before the car is pooled, so its next user does not share this robot's
    // health.
    StatusOf(vehicle)->ShareHealthWith({});
    PoolManager::Instance()->ReturnToPool(vehicle);
}

void Transformer::BecomeRobot() {
    robotModel->SetActive(true);
    mainAnimator->SetEnabled(true);
    currentForm = TransformerForm::Robot;
    rb->SetKinematic(false);
    SetNpcControlled(true);
    if (!isPlayer) return;
    mainController->useIKLook = true;
    mainController->ExitAnimEnd();
}

void Transformer::SetNpcControlled(bool controlled) const {
    if (baseNpc && baseNpc->CurrentController()) baseNpc->CurrentController()->SetEnabled(controlled);
}

void Transformer::OnContactBegin(const Contact& contact) {
    if (contact.Points.empty() || !contact.Other) return;
    const ContactPoint& point = contact.Points.front();
    // Only the speed along the normal counts, so a glancing touch is quiet: (10, 0, 0) against a
    // normal of (0.6, 0, 0.8) gives 6, which is below the limit of 7.
    const float speed = std::abs(Dot(contact.RelativeVelocity, point.Normal));
    if (speed <= RelativeSpeedForHit) return;

    const auto play = [&](TypeOfSound sound) {
        PointSoundManager::Instance()->PlaySoundAtPoint(point.Position, sound);
    };
    const int layer = contact.OtherNode()->Layer();
    if (layer == layers::Character) {
        play(TypeOfSound::CarHitHuman);
    } else if (layer != layers::SmallDynamic) {
        return;
    } else if (!contact.OtherBody) {
        play(speed < RelativeSpeedForStrongHit ? TypeOfSound::CarHit : TypeOfSound::StrongCarHit);
    } else if (contact.OtherBody->Mass() < LightObjectMass && hitTimer < 0) {
        hitTimer = LightHitPause;
        play(TypeOfSound::CarHitHuman);
    }
}

}  // namespace game

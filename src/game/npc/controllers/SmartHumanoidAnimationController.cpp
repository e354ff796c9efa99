/*
 * Turns one frame's movement and attack input into three outputs: the root node's rotation, the
 * body's velocity and the animator's parameters. Move reads the body's velocity into a working
 * copy, lets its steps change that copy and writes it back last. On the ground the animator's
 * callback then drives the body by root motion, while in the air the blended velocity and added
 * gravity do. Init must come before the other calls, and DeInit hands the body, collider and
 * animator back with their settings restored.
 */
#include "game/npc/controllers/SmartHumanoidAnimationController.h"

#include <cmath>
#include <utility>

#include "engine/animation/AnimationGraph.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/combat/Explosion.h"
#include "game/core/Layers.h"
#include "game/npc/BaseNPC.h"
#include "game/player/HitEntity.h"
#include "game/player/TargetManager.h"
#include "game/player/locomotion/LocomotionInput.h"
#include "game/vehicles/VehicleType.h"

using namespace engine;

namespace game {

namespace {

constexpr float StandingInput = 0.01f;
constexpr float MovingInput = 0.1f;
// Brings an angle in degrees down to the scale of turnAmount. With the defaults, a look point 120
// degrees off adds 120 * 2 * 0.001 = 0.24, which at 180 degrees per second turns a standing NPC by
// 43.2 degrees a second.
constexpr float AutoTurnScale = 0.001f;
constexpr float DampTime = 0.1f;
/// How far a rotation's length may be from one before a node normalises it.
constexpr float UnitDrift = 1e-5f;

constexpr float MaxGroundCheckRise = 2.5f;  // Metres per second upward.
constexpr float GroundRayLift = 0.1f;
// The ray starts 0.1 above the node's position, so it finds ground down to 0.4 below it.
constexpr float GroundRayLength = 0.5f;
constexpr float StepAheadDistance = 0.4f;
constexpr float AirSpeed = 6;
constexpr float AirControl = 2;

constexpr float RobotEyeHeight = 3;
constexpr float RobotReach = 5;
constexpr float GetOutReleaseTime = 0.9f;

/// The animator talks only to its own node, so this sits there while a controller drives it.
class AnimatorRelay final : public Component {
public:
    Ref<SmartHumanoidAnimationController> Driver;

    void OnRootMotion() override {
        if (Driver) Driver->ApplyRootMotion();
    }
    void OnPoseGoals() override {
        if (Driver) Driver->ApplyLook();
    }
};

}  // namespace

void SmartHumanoidAnimationController::Init(Ref<BaseNPC> controlledNPC) {
    controlledAnimator = controlledNPC->NPCAnimator;
    rbody = controlledNPC->NPCRigidbody;
    mainCollider = controlledNPC->RootModel->Get<Collider>();
    rootTransform = controlledNPC->GetNode();
    // Gives ApplyLook a point ahead to look at until the first Move, and clears the movement and
    // attack input of an earlier run.
    input = {.LookPos = rootTransform->Position() + axis::Up + rootTransform->Forward() * RobotReach};

    const auto relay = controlledAnimator->GetNode()->Add<AnimatorRelay>();
    relay->Driver = this;
    animatorRelay = relay;
}

void SmartHumanoidAnimationController::DeInit() {
    // Cuts the link before the fields below are cleared, because the relay's callbacks use
    // controlledAnimator without a test.
    if (const auto relay = animatorRelay.As<AnimatorRelay>()) relay->Driver = nullptr;
    Destroy(std::exchange(animatorRelay, nullptr));
    if (rbody) rbody->SetUsesGravity(true);
    if (controlledAnimator) controlledAnimator->AppliesRootMotion = true;
    if (mainCollider) mainCollider->SetSurface({});
    controlledAnimator = nullptr;
    rbody = nullptr;
    mainCollider = nullptr;
    rootTransform = nullptr;
}

// The order matters: Turn needs forwardAmount, GroundCheck needs the held turn, and the velocity
// and animator steps need onGround. Does nothing once DeInit has run.
void SmartHumanoidAnimationController::Move(const Input& newInput) {
    if (!controlledAnimator) return;
    input = newInput;
    velocity = rbody->Velocity();
    ConvertMoveInput();
    Turn();
    GroundCheck();
    // GroundCheck leaves early when the NPC rises fast or finds no ground. The turn is then still
    // held and is made here.
    SettleTurn();
    UpdateVelocity();
    UpdateLocomotion();
    UpdateAttackPose();
    rbody->SetVelocity(velocity);
}

void SmartHumanoidAnimationController::ConvertMoveInput() {
    const Vec3 local = rootTransform->DirectionToLocal(input.CamMove);
    // Zero is straight ahead and a quarter turn to the right is about 1.57. Only the direction
    // counts, so even a tiny CamMove steers in full. The zero vector is tested for because its
    // rotated components may be negative zero, for which atan2 can return pi.
    turnAmount = input.CamMove == Vec3() ? 0 : std::atan2(local.x, local.z);
    forwardAmount = input.AttackState.Aim ? input.InputMove.y : local.z;
    strafeAmount = input.AttackState.Aim ? input.InputMove.x : local.x;
}

void SmartHumanoidAnimationController::Turn() {
    // Sideways movement alone also counts as standing here.
    if (std::abs(forwardAmount) < StandingInput) {
        const Vec3 look = rootTransform->DirectionToLocal(input.LookPos - rootTransform->Position());
        const float lookAngle = Yaw(look);
        if (std::abs(lookAngle) > AutoTurnThresholdAngle) turnAmount += lookAngle * AutoTurnSpeed * AutoTurnScale;
    }
    const float turnSpeed = Lerp(StationaryTurnSpeed, MovingTurnSpeed, forwardAmount);
    if (turnAmount == 0) return;
    // The turn is held back until the ground has been felt for, which looks through what is solid and still and never
    // at the NPC's own colliders, so that they are moved once a frame rather than twice. A turn that the node would
    // have to normalise is made at once, as the node would make it.
    const Quat turned = rootTransform->LocalRotation() * FromEuler({0, turnAmount * turnSpeed * Time::Delta(), 0});
    if (std::abs(glm::dot(turned, turned) - 1) < UnitDrift) {
        heldTurn = turned;
    } else {
        rootTransform->SetLocalRotation(turned);
    }
}

// heldTurn is a local rotation, so the parent's rotation goes in front of it to get a direction in
// the world.
Vec3 SmartHumanoidAnimationController::Facing() const {
    if (!heldTurn) return rootTransform->Forward();
    const Ref<Node> parent = rootTransform->Parent();
    return (parent ? parent->Rotation() * *heldTurn : *heldTurn) * axis::Forward;
}

// Empties heldTurn as it applies it, so a second call in the same frame changes nothing.
void SmartHumanoidAnimationController::SettleTurn() {
    if (heldTurn) rootTransform->SetLocalRotation(*std::exchange(heldTurn, std::nullopt));
}

void SmartHumanoidAnimationController::GroundCheck() {
    // A fast rise skips the probe and leaves onGround as the last check set it.
    if (velocity.y >= MaxGroundCheckRise) return;
    const QueryFilter solidGround{GroundLayerMask, false};
    const Vec3 position = rootTransform->Position();
    const Vec3 ankle = position + axis::Up * GroundRayLift;
    const auto ground = Physics::Raycast({ankle, axis::Down}, GroundRayLength, solidGround);

    const bool wasOnGround = std::exchange(onGround, ground.has_value());
    rbody->SetUsesGravity(!onGround);
    if (!onGround) return;
    // Draws the node towards the ground only when it is not rising and nothing solid stands within
    // 0.4 ahead at ankle height. At the default rate a frame of 0.02 s moves it by 0.02 at most.
    if (velocity.y <= 0 && !Physics::Raycast({ankle, Facing()}, StepAheadDistance, solidGround)) {
        // The pose set here replaces the turn, whose only trace is the heading.
        rootTransform->SetPose(MoveTowards(position, ground->Point, GroundStickyEffect * Time::Delta()),
                               FromEuler(0, Yaw(Facing()), 0));
        // The pose already holds the new heading. Settling the turn as well would write the older
        // rotation over it.
        heldTurn.reset();
    }
    SettleTurn();
    // velocity.y is still the falling speed here, since UpdateVelocity flattens it only
    // afterwards.
    if (!wasOnGround) OnFallImpactCallback.Raise(std::abs(velocity.y));
}

void SmartHumanoidAnimationController::UpdateVelocity() {
    const bool standing = onGround && input.CamMove == Vec3();
    const SurfacePtr& surface = standing ? HighFrictionMaterial : ZeroFrictionMaterial;
    if (mainCollider && mainCollider->GetSurface() != surface) mainCollider->SetSurface(surface);

    if (onGround) {
        velocity = standing ? Vec3() : Flat(velocity);
        return;
    }
    // Closes a share of the gap each frame, 4% at 0.02 s. The target takes over the current
    // vertical speed, so steering in the air leaves the fall alone.
    velocity = Lerp(velocity, WithY(input.CamMove * AirSpeed, velocity.y), Time::Delta() * AirControl);
    rbody->SetUsesGravity(true);
    // The body's own gravity already counts once, so only the surplus is added: a multiplier of 1
    // adds nothing.
    rbody->AddForce(Physics::Gravity * (GravityMultiplier - 1));
}

void SmartHumanoidAnimationController::UpdateLocomotion() const {
    Animator& animator = *controlledAnimator;
    animator.AppliesRootMotion = onGround;
    animator.Speed = 1;
    animator.SetBool(parameters.OnGround, onGround);
    animator.SetBool(parameters.Strafe, input.AttackState.Aim);
    animator.SetBool(parameters.IsMoving,
                     std::abs(strafeAmount) >= MovingInput || std::abs(forwardAmount) > MovingInput);
    animator.SetFloat(parameters.StrafeDir, strafeAmount);
    animator.SetFloat(parameters.Forward, forwardAmount, DampTime, Time::Delta());
    // While aiming, Turn is not written and keeps its last value.
    if (!input.AttackState.Aim) animator.SetFloat(parameters.Turn, turnAmount, DampTime, Time::Delta());
}

void SmartHumanoidAnimationController::UpdateAttackPose() const {
    Animator& animator = *controlledAnimator;
    const AttackState& attack = input.AttackState;
    const bool melee = attack.MeleeAttackState != MeleeAttackState::None;
    const bool robot = rootTransform->HasTag(tags::Robot);
    // The raycast stands last, so it is made only for a robot in melee that has a smash prefab.
    const bool smashes = melee && robot && SmashPrefab && HasRobotInFront();
    animator.SetBool(parameters.DoMelee, melee);
    if (robot) animator.SetBool(parameters.DoSmash, smashes);

    if (!melee) {
        animator.SetInt(parameters.RangedWeaponType, static_cast<int>(attack.RangedWeaponType));
        animator.SetBool(parameters.RangedWeaponShoot, attack.RangedAttackState == RangedAttackState::Shoot);
        animator.SetBool(parameters.RangedWeaponRecharge, attack.RangedAttackState == RangedAttackState::Recharge);
    } else if (!smashes) {
        animator.SetInt(parameters.Melee, static_cast<int>(attack.MeleeAttackState));
        animator.SetInt(parameters.MeleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
    }
}

void SmartHumanoidAnimationController::ApplyRootMotion() {
    if (Time::Delta() <= 0) return;
    const Quat turn = controlledAnimator->DeltaRotation();
    if (turn != Quat()) rootTransform->SetRotation(turn * rootTransform->Rotation());
    // Root motion comes as a distance per frame, and dividing by the frame time makes it a
    // velocity: 0.03 in 0.02 s gives 1.5. This is why a zero frame time returns above.
    if (onGround) rbody->SetVelocity(Flat(controlledAnimator->DeltaPosition()) * MoveSpeedMultiplier / Time::Delta());
}

void SmartHumanoidAnimationController::ApplyLook() {
    controlledAnimator->LookAt(LookTarget ? LookTarget->Position() : input.LookPos, LookAtWeights);
}

// StartInCar can raise this flag and ForceGetOutReset lowers it. Without an animator the answer is
// false.
bool SmartHumanoidAnimationController::CantMove() const {
    return controlledAnimator && controlledAnimator->GetBool(parameters.ForceGet);
}

void SmartHumanoidAnimationController::StartInCar(VehicleType vehicleType, bool force, bool driverDead) {
    controlledAnimator->SetInt("VehicleType", static_cast<int>(vehicleType));
    controlledAnimator->SetBool("ForceGet", force);
    controlledAnimator->SetBool("DeadInCar", driverDead);
    // Fired last, so that the transition finds the three values above already set.
    controlledAnimator->SetTrigger("StartInCar");
}

void SmartHumanoidAnimationController::Smash(Ref<HitEntity> owner, const std::vector<Ref<Node>>& ignored) const {
    if (SmashPrefab)
        Explosion::TakeAt(SmashPrefab, rootTransform->Position() + rootTransform->Forward())->Init(owner, ignored);
}

// The first thing hit decides, so an untagged obstacle in between gives false. A node tagged
// Player counts as well as a robot.
bool SmartHumanoidAnimationController::HasRobotInFront() const {
    const auto targeting = TargetManager::Instance();
    if (!targeting) return false;
    const auto hit = Physics::Raycast({rootTransform->Position() + axis::Up * RobotEyeHeight, rootTransform->Forward()},
                                      RobotReach, targeting->ShootingLayerMask);
    return hit && (hit->GetNode()->HasTag(tags::Player) || hit->GetNode()->HasTag(tags::Robot));
}

void ForceGetOutReset::OnStateUpdate(Animator& animator, const StateInfo& state) {
    // The latch is set only past 0.9 of the state, so the flag is cleared once for each time the
    // state is entered.
    if (state.NormalizedTime > GetOutReleaseTime && !std::exchange(released, true)) animator.SetBool("ForceGet", false);
}

}  // namespace game

// The order of one move, and everything about the ground: walking, turning, jumping, falling and landing.

#include "game/player/locomotion/AnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/HeroCamera.h"
#include "game/player/Player.h"
#include "game/player/sensors/ClimbingSensors.h"
#include "game/player/sensors/WaterSensor.h"

using namespace engine;

namespace game {

namespace {
// Metres per second.
constexpr float SuperJumpPower = 15;
// `SetUseSuperJump` picks between these two, and either choice replaces the 12 that the field
// starts with.
constexpr float PlainJumpPower = 5;
constexpr float CapsuleHeightSpeed = 4;
constexpr float CapsuleCenterSpeed = 2;
constexpr float MinStickSpeed = 0.1f;
constexpr float AirDriftPerStep = 0.1f;

// Metres.
constexpr float CapsuleHeightTolerance = 0.01f;
constexpr float StepProbeLength = 0.7f;
constexpr float FarFromGround = 0.2f;

constexpr float StandingAmount = 0.01f;
constexpr float AutoTurnScale = 0.001f;
// Counted in physics steps by `OnStep`, while the sample itself is taken during a `Move`, so two
// samples are at least this far apart.
constexpr int FallSampleSteps = 5;
}  // namespace

// The call below may settle for an animator found on a child, so the hero's own is assigned after
// it. It also finds `player`, which `UpdatePlayerStats` needs.
void AnimationController::Initialization() {
    InicializeWithoutDestroyChildAnimator();
    // A model comes with an idle animator that only marks it as one; the hero's own plays on its bones.
    MainAnimator = GetNode()->Get<Animator>();
    for (const auto& animator : GetNode()->GetAllInChildren<Animator>()) {
        if (animator != MainAnimator && animator->GetNode()->Find("metarig")) Destroy(animator);
    }
    UpdatePlayerStats();
    cameraTransform = hero_camera::View();
}

void AnimationController::InicializeWithoutDestroyChildAnimator() {
    if (rbody) return;  // The body's measures are only its own before it has first crouched or flown.
    const Ref<Node> self = GetNode();
    rbody = self->Get<RigidBody>();
    defaultDrag = rbody->Drag();
    coll = self->Get<Collider>();
    weaponController = self->Get<WeaponController>();
    // Empty for a character with no `Player` above it. Such a one still walks, jumps and falls,
    // but `Move` skips flight, climbing and the rope for it.
    player = self->GetInParents<Player>();
    climbingSensors = self->GetInChildren<ClimbingSensors>();
    if (!SurfaceSensor) SurfaceSensor = self->GetInChildren<game::SurfaceSensor>();
    if (!MainAnimator) MainAnimator = self->GetInChildren<Animator>();

    capsule = coll.As<CapsuleCollider>();
    // With another kind of collider `capsule` stays empty, and the methods that resize it or probe
    // for headroom return at once.
    if (!capsule) return Log::Error(" collider cannot be cast to CapsuleCollider");
    originalHeight = capsule->Height();
    // Half the height puts the capsule's bottom at the node's origin, the feet: a height of 2
    // gives a centre at 1.
    capsule->SetCenter(axis::Up * originalHeight / 2.0f);
}

// The stats are read into fields here, so a later change to them has no effect until this runs
// again.
void AnimationController::UpdatePlayerStats() {
    if (!player) return;
    meleeWeaponAttackSpeedMultipler = player->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    flySpeedMultiplier = player->stats.GetPlayerStat(StatsList::SuperFlySpeedMult);
}

void AnimationController::SetSpeedMults(Vec2 value) {
    moveSpeedMultiplier = value.x;
    animSpeedMultiplier = value.y;
}

void AnimationController::SetUseSuperJump(bool value) { jumpPower = value ? SuperJumpPower : PlainJumpPower; }

bool AnimationController::IsSwimming() const { return player && player->IsSwiming; }

bool AnimationController::HasMoveInput() const { return input.camMove != Vec3(); }

bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Crouch || animState == AnimState::Fly;
}

bool AnimationController::IsOnFootOnTheGround() const {
    const bool groundState =
        animState == AnimState::Move || animState == AnimState::MoveAim || animState == AnimState::Crouch;
    return groundState && AnimOnGround && !superFlying && !gliding && !ropeIsActive && !isGetinOutState &&
           !IsSwimming();
}

bool AnimationController::CanShootInCurrentState() const {
    return !ropeIsActive && !IsWallClimbing() && (superFlying || IsSwimming() || AnimOnGround);
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !superFlying && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const {
    return !ropeIsActive && !gliding && !(superFlying && RDCollInvulOnFly);
}

bool AnimationController::ShouldStickToTheGround() const {
    return animState != AnimState::Jump && !IsWallClimbing() && !InFlightState() && !ropeIsActive && !IsSwimming();
}

// `lastAirTime` is renewed by each `Move` that finds no ground. With a delay of 0.25, a hero last
// in the air at 10.0 can jump after 10.25, provided that the animator is back in its "Grounded"
// state too.
bool AnimationController::CanJump() const {
    const bool free = animState == AnimState::Move || animState == AnimState::Jump || IsWallClimbing() ||
                      animState == AnimState::GetInOutVehicle;
    return free && MainAnimator->CurrentState().Name == "Grounded" &&
           Time::Now() > lastAirTime + advancedSettings.jumpRepeatDelayTime;
}

// The steps share the fields `input`, `velocity` and the three amounts, so their order matters.
// The body's velocity is read once near the top and written once at the end; a step must change
// `velocity`, since a value set on the body in between is overwritten.
void AnimationController::Move(const Input& controllerInput) {
    if (!MainAnimator || !rbody) return;
    input = controllerInput;
    // `UpdateAnimState` chooses states by `superFlying`, so flight has to be settled first.
    if (player) StartStopSuperFly();
    UpdateAnimState();
    lookPos = input.lookPos;
    velocity = rbody->Velocity();

    ConvertMoveInput();
    TurnTowardsCameraForward();
    ScaleCapsule();
    ApplyExtraTurnRotation();
    // Friction and both velocity handlers below depend on `AnimOnGround`, which this refreshes.
    AnimOnGroundCheck();
    SetFriction();

    // A swimmer passes through neither branch: the first excludes him, and so does
    // `ShouldStickToTheGround`. His velocity is left as it was read.
    if (!superFlying) {
        if (!AnimOnGround && !IsSwimming()) {
            HandleAirborneVelocities();
        } else if (ShouldStickToTheGround()) {
            HandleGroundedVelocities();
        }
    }
    if (player) {
        if (EnableClimbWalls && !superFlying) WallClimbCheck();
        const bool hasRope = useRope || (superFlying && UseRopeWhileFlying);
        if (!hasRope) PutTheRopeAway();
        // Sprinting in flight suspends the rope's stages without putting the rope away.
        if (hasRope && !(animState == AnimState::Fly && input.sprint)) HandleRopeStage();
    }
    UpdateAnimator();
    rbody->SetVelocity(velocity);
}

void AnimationController::Reset() {
    if (!rbody) return;
    input.AttackState.Aim = input.crouch = input.jump = input.die = input.shootRope = false;
    AnimOnGround = true;
    // For a flyer this is still `Fly`. `superFlying` is cleared before the `Move` below, whose
    // `UpdateAnimState` then works out the default again and leaves flight.
    animState = defAnimState;
    SetHasWall(false);
    forwardAmount = turnAmount = strafeAmount = 0;
    velocity = prevFallVelocity = {};
    // The `Move` below asks the sensor again through `FindGround`, which would otherwise undo the
    // `AnimOnGround` set above.
    SurfaceSensor->SetAboveGround(true);
    superFlying = false;
    SetFlightProtection(false);
    Move(input);
}

void AnimationController::UpdateAnimState() {
    defAnimState = superFlying ? AnimState::Fly : AnimState::Move;
    // Death beats crouching, and crouching beats aiming, so a hero on foot who holds both crouch
    // and aim is in `Crouch`. Vaulting, wall climbing and vehicle states fall to the default and
    // must be ended by the code that runs them.
    switch (animState) {
        case AnimState::Move:
        case AnimState::MoveAim:
        case AnimState::Crouch:
        case AnimState::Fly:
        case AnimState::FlyAim:
            if (input.die) {
                animState = AnimState::Death;
            } else if (input.crouch && !InFlightState()) {
                animState = AnimState::Crouch;
            } else if (input.AttackState.Aim) {
                animState = superFlying ? AnimState::FlyAim : AnimState::MoveAim;
            } else {
                animState = defAnimState;
            }
            break;
        // On foot a jump ends elsewhere: in `FindGround` on landing, or in
        // `HandleAirborneVelocities` once the fall is fast enough.
        case AnimState::Jump:
            if (superFlying) animState = AnimState::Fly;
            break;
        case AnimState::Death:
            if (input.reset) animState = defAnimState;
            break;
        default: break;
    }
}

void AnimationController::ConvertMoveInput() {
    // This scales the stored input, so it slows air steering and leaps as well as walking: a full
    // stick without sprint gives 0.8, and 0.8 times an `airSpeed` of 6 is 4.8 metres per second.
    if (!input.sprint) {
        input.camMove *= moveToSprintMultiplier;
        input.inputMove *= moveToSprintMultiplier;
    }
    // Here the stick moves the hero sideways and back without turning him. In the other branch he
    // turns to where the stick points: straight to his right is atan2(1, 0), about 1.57 radians.
    if (input.AttackState.Aim || (superFlying && !input.sprint)) {
        turnAmount = 0;
        forwardAmount = input.inputMove.y;
        strafeAmount = input.inputMove.x;
    } else {
        const Vec3 local = GetNode()->DirectionToLocal(input.camMove);
        // A zero with a minus sign would read as half a turn.
        turnAmount = HasMoveInput() ? std::atan2(local.x, local.z) : 0;
        forwardAmount = local.z;
        strafeAmount = local.x;
    }
}

// Adds to the `turnAmount` that `ConvertMoveInput` has just set, so it must follow it. Only
// forward movement rules it out; a hero who strafes is still turned.
void AnimationController::TurnTowardsCameraForward() {
    if (std::abs(forwardAmount) >= StandingAmount) return;
    const Vec3 look = GetNode()->DirectionToLocal(input.lookPos - GetNode()->Position());
    const float angle = Yaw(look);
    if (std::abs(angle) > advancedSettings.autoTurnThresholdAngle) {
        // Degrees go in and a small turn in radians comes out: 120 degrees off, at a speed of 2,
        // adds 0.24. At the stationary 180 degrees per second for each radian, that turns him by
        // about 43 degrees per second.
        turnAmount += angle * advancedSettings.autoTurnSpeed * AutoTurnScale;
    }
}

void AnimationController::ScaleCapsule() {
    if (!capsule) return;
    float height = originalHeight;
    if (animState == AnimState::Crouch && AnimOnGround) height *= advancedSettings.crouchHeightFactor;
    if (InFlightState()) height *= advancedSettings.FlyHeightFactor;

    if (std::abs(capsule->Height() - height) > CapsuleHeightTolerance) {
        capsule->SetHeight(MoveTowards(capsule->Height(), height, CapsuleHeightSpeed * Time::Delta()));
    }
    // The centre moves at half the speed of the height, which keeps the capsule's bottom at the
    // feet throughout. Crouching from 2 metres to 1.2 takes 0.8 / 4 = 0.2 seconds, and the centre
    // goes from 1 to 0.6 in 0.4 / 2 = 0.2.
    const Vec3 center = axis::Up * height / 2.0f;
    if (capsule->Center() != center) {
        capsule->SetCenter(MoveTowards(capsule->Center(), center, CapsuleCenterSpeed * Time::Delta()));
    }
}

// Measures against the full standing height, not the present one. The next `Move` chooses the
// state afresh from the input, so the forced crouch lasts only if this is called again after it.
void AnimationController::PreventStandingInLowHeadroom() {
    if (input.crouch || !capsule) return;
    const float radius = capsule->Radius() / 2;
    const Ray up{GetNode()->Position() + axis::Up * radius, axis::Up};
    if (Physics::SphereCast(up, radius, originalHeight - radius)) animState = AnimState::Crouch;
}

// The rate is multiplied by the angle left, so a turn starts fast and eases out as the hero comes
// to face his direction.
void AnimationController::ApplyExtraTurnRotation() {
    if (!CanRotate() || turnAmount == 0) return;
    const float rate = Lerp(advancedSettings.stationaryTurnSpeed, advancedSettings.movingTurnSpeed, forwardAmount);
    GetNode()->Rotate({0, rate * turnAmount * Time::Delta(), 0});
}

void AnimationController::StandUpright() {
    const Quat upright = FromEuler(0, GetNode()->Euler().y, 0);
    if (Angle(upright, GetNode()->Rotation()) > 0) GetNode()->SetRotation(upright);
}

void AnimationController::AnimOnGroundCheck() {
    if (animState == AnimState::Obstacle) return;
    const bool wasOnGround = AnimOnGround;
    if (IsSwimming() && !ropeIsActive) {
        rbody->SetUsesGravity(false);
        animState = AnimState::Move;
        SetGliding(false);
    }

    // Ground that the sensor still sees early in a jump is not a landing, nor is it under a hero who has just taken
    // hold of a wall and starts up it: the climb starts slowly, and a landing would drop the grip and ask for another
    // jump, and another jump's stamina.
    const bool risingFast = velocity.y >= jumpPower / 2;
    const bool climbingUp = IsWallClimbing() && velocity.y > 0;
    if (!risingFast) rbody->SetUsesGravity(!superFlying && !IsSwimming());
    if ((!risingFast && !climbingUp) || superFlying) FindGround();

    if (!AnimOnGround) {
        lastAirTime = Time::Now();
    } else if (!wasOnGround && !superFlying && OnFallImpactCallback) {
        OnFallImpactCallback(std::exchange(prevFallVelocity, {}));
        velocity = {0, velocity.y, 0};
        stepsSinceFallSample = 0;  // Or a bounce would report the same fall again.
    }
    // Taken after the landing is reported, so the callback gets a speed from during the fall and
    // not what the touchdown has left of it.
    if (stepsSinceFallSample >= FallSampleSteps) {
        prevFallVelocity = GetNode()->DirectionToLocal(velocity);
        stepsSinceFallSample = 0;
    }
}

void AnimationController::FindGround() {
    AnimOnGround = SurfaceSensor->AboveGround();
    if (!AnimOnGround) return;
    if (ShouldStickToTheGround() && !superFlying) {
        if (velocity.y <= 0) StickToGround();
        SetGliding(false);
        // `StickToGround` holds the height from here on. `AnimOnGroundCheck` may have switched
        // gravity on just before this call, so the order counts.
        rbody->SetUsesGravity(false);
    }
    // Cleared only after the test above, so the `Move` that ends a jump does not yet pull the hero
    // to the ground; the next one does.
    if (animState == AnimState::Jump) animState = defAnimState;
}

void AnimationController::StickToGround() {
    Node& self = *GetNode();
    const Vec3 position = self.Position();
    const float groundHeight = SurfaceSensor->CurrGroundSurfaceHeight();
    // Pulling the hero down while it is riding up onto a kerb or a stair would hold it back.
    const bool stepAhead = HasMoveInput() && Physics::Raycast({position, self.Forward()}, StepProbeLength,
                                                              {advancedSettings.GroundLayerMask, false});
    // This also skips `StandUpright` for the moment.
    if (stepAhead) return;

    const float stickiness = advancedSettings.groundStickyEffect;
    // The pull keeps pace with the run, so that a hero going downhill stays on the slope. Standing
    // still, it is 0.1 metres per second; more than 0.2 metres off the ground, it is at least
    // `groundStickyEffect`, which then counts twice: a value of 2 gives 2 * 2 = 4.
    float speed = std::max(Dot(velocity, self.Forward()), MinStickSpeed);
    if (std::abs(position.y - groundHeight) > FarFromGround) speed = std::max(speed, stickiness);
    if (position.y != groundHeight) {
        self.SetPosition(WithY(position, MoveTowards(position.y, groundHeight, speed * Time::Delta() * stickiness)));
    }
    StandUpright();
}

void AnimationController::SetFriction() {
    const bool standing = AnimOnGround && !superFlying && !HasMoveInput();
    // High friction keeps a standing hero from sliding down a slope; without friction a moving one
    // does not catch on what he brushes against.
    const SurfacePtr& surface =
        standing ? advancedSettings.highFrictionMaterial : advancedSettings.zeroFrictionMaterial;
    if (coll->GetSurface() != surface) coll->SetSurface(surface);
    // The hero is turned only from here; spin picked up from a wall or a car would never wear off.
    if (rbody->Frozen() != Freeze::Rotation) rbody->SetFrozen(Freeze::Rotation);
}

void AnimationController::HandleGroundedVelocities() {
    velocity = HasMoveInput() ? Flat(velocity) : Vec3();
    if ((input.jump || RunsIntoWall()) && CanJump()) {
        // Raised before the state changes, so listeners still see the hero on the ground.
        JumpEvent.Raise();
        AnimOnGround = false;
        animState = AnimState::Jump;
        // The run's own speed is dropped: the leap's horizontal part comes from the stick alone.
        velocity = WithY(input.camMove * airSpeed, jumpPower);
    }
    if (CharacterModel) CharacterModel->SetLocalRotation({});
}

void AnimationController::HandleAirborneVelocities() {
    rbody->SetUsesGravity(!ropeIsActive && !IsWallClimbing());
    if (useGravityMults) {
        gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        // Closes a share of the gap to the stick's velocity: at 0.02 seconds and an `airControl`
        // of 2, that is 4 percent in one call. The vertical speed is left to gravity.
        velocity = WithY(Lerp(velocity, input.camMove * airSpeed, Time::Delta() * airControl), velocity.y);
    }
    // The engine already applies gravity once, so only the excess is added: a multiplier of 1 adds
    // nothing, and 1.5 adds half as much again.
    if (rbody->UsesGravity()) rbody->AddForce(Physics::Gravity * (gravityMultiplier - 1), Push::Acceleration);
    if (!player) return;

    // Positive while falling. It is read from the body, so it leaves out what this `Move` has done
    // to `velocity`.
    const float fallSpeed = -rbody->Velocity().y;
    velocity += GetNode()->Forward() * AirDriftPerStep;
    if (animState == AnimState::Jump && fallSpeed > jumpToFallSpeed) animState = AnimState::Move;
    SetGliding(fallSpeed > fallToGlideSpeed && EnoughHeightForGlide());
    velocity.y = std::max(velocity.y, -MaxFallSpeed);
}

void AnimationController::OnStep() {
    ++stepsSinceFallSample;
    if (UseSuperFly) AutoResetButtonsState();
    UpdateTrails();
}

void AnimationController::OnContactBegin(const Contact& contact) {
    // The impulse's direction serves as the surface normal.
    NoteFlightContact(contact, Normalized(contact.Impulse));
    NoteRopeContact(contact);
}

// A zero normal stands for no contact.
void AnimationController::OnContactEnd(const Contact& contact) { NoteFlightContact(contact, {}); }

}  // namespace game

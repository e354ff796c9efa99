#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/Event.h"
#include "game/player/locomotion/LocomotionInput.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class ClimbingSensors;
class DrivableVehicle;
class Player;
class Rope;
class StuffHelper;
class SurfaceSensor;
class WeaponController;

enum class AnimState { Move, MoveAim, Crouch, Death, Obstacle, Jump, WallClimb, GetInOutVehicle, Fly, FlyAim };

/// The hero's locomotion driver. Each `Move` turns one input record into a movement state, the body's velocity and the
/// animator's parameters; on the ground the animation's root motion then carries the body.
/// Its sources are split by ability: the ground, the animator, climbing, flight, the rope and vehicles.
class AnimationController : public engine::Component {
public:
    using Input = LocomotionInput;
    using LookAtWeights = game::LookAtWeights;

    enum class RopeShootState { FlyStarting, DragStarting, Flying, Default };

    struct AdvancedSettings {
        float stationaryTurnSpeed = 180;  ///< Degrees per second for each radian left to turn.
        float movingTurnSpeed = 360;
        float crouchHeightFactor = 0.6f;  ///< Shares of the capsule's height.
        float FlyHeightFactor = 1.2f;
        float autoTurnThresholdAngle = 100;  ///< Degrees off the look point at which a standing hero turns to it.
        float autoTurnSpeed = 2;
        engine::SurfacePtr zeroFrictionMaterial;  ///< While moving or in the air.
        engine::SurfacePtr highFrictionMaterial;  ///< While standing.
        float jumpRepeatDelayTime = 0.25f;        ///< Seconds on the ground before the next jump.
        float runCycleLegOffset = 0.2f;           ///< A share of the run cycle.
        engine::LayerMask GroundLayerMask;
        float groundStickyEffect = 1;
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        float DefaultSpeedMult = 1;  ///< A transformer's pace, out of the water and in it.
        float UnderWaterSpeedMult = 0.5f;
    };

    // Parts. The first two are looked up when left empty.
    engine::Ref<engine::Animator> MainAnimator;
    engine::Ref<game::SurfaceSensor> SurfaceSensor;
    engine::Ref<game::StuffHelper> StuffHelper;  ///< Its trails show super sprint.
    engine::Ref<engine::Node> CharacterModel;
    engine::Ref<engine::Node> lookTarget;  ///< Overrides the look point when set.

    // On foot. Speeds are metres per second.
    float jumpPower = 12;
    float airSpeed = 6;
    float airControl = 2;  ///< Per second.
    float gravityMultiplier = 1;
    bool useGravityMults = false;  ///< The next two replace both the above and air control.
    float jumpGravityMultiplier = 1;
    float fallGravityMultiplier = 1;
    float MaxFallSpeed = 110;
    float jumpToFallSpeed = 3;
    float moveToSprintMultiplier = 0.8f;  ///< The share of the stick that counts when not sprinting.
    float moveSpeedMultiplier = 1;
    float moveSuperSpeedMultiplier = 2;
    float animSpeedMultiplier = 1;
    bool useSuperSpeed = false;
    bool useSuperheroLandings = false;
    bool useIKLook = true;
    AdvancedSettings advancedSettings;

    // Climbing and gliding
    bool EnableClimbWalls = false;
    float ClimbingForwardSpeed = 3;  ///< Into the wall.
    float ClimbingSpeed = 2;
    float JumpOffTheWallForce = 500;  ///< Newton seconds.
    float climbDotParameter = 0.5f;   ///< A wall's normal has less than this of the vertical.
    float fallToGlideSpeed = 10;
    /// Metres per second of fall that the spread cape holds the hero to; a little over `fallToGlideSpeed`, so that
    /// the glide stays open down to the ground.
    float GlideSinkSpeed = 11;
    float MinHeightForGlide = 5;       ///< Metres.
    float superheroAirSpeed = 5;       ///< Along the facing,
    float superheroFastAirSpeed = 10;  ///< plus this along the stick.

    // Super-flight
    bool UseSuperFly = false;
    bool RDCollInvulOnFly = false;
    bool RDExpInvulOnFly = false;
    bool UseRopeWhileFlying = false;
    bool KeepFlyingAfterRagdoll = true;
    std::array<engine::Ref<engine::Node>, 2> FlyInputs;  ///< Controls that flip as flight starts and stops.
    float FlyInputsCD = 1;                               ///< Seconds between two flips.
    float SuperFlyDefaultSpeed = 10;                     ///< Both are scaled by the hero's flight stat.
    float SuperFlyDefaultSprintSpeed = 30;
    float FlyRotationLerpMult = 10;   ///< Per second.
    float MaxAngleNearTheGround = 5;  ///< Degrees of pitch.
    float MaxHigh = 100;              ///< Metres; the ceiling.
    /// Metres from the world's middle, along x and along z, that a flyer keeps within; 0 for no limit. The world's
    /// unseen walls stand further out, and a flyer who met one at speed fell out of the air into the sea.
    float MaxReach = 0;

    // The rope
    bool useRope = false;
    engine::Ref<Rope> rope;
    engine::LayerMask WallsLayerMask;
    engine::LayerMask DragLayerMask;
    engine::LayerMask DoNotShootThroughThisLayerMask;
    float maxRopeXZDistance = 100;  ///< Metres along the ground.
    float ropeStartForce = 1000;    ///< Newton seconds.
    float ropeForce = 800;          ///< Newtons.
    float flyStartDelay = 0.4f;     ///< Seconds, like the next four.
    float dragDelay = 0.5f;
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    float cooldownTime = 1;
    float dragVerticalSpeedComponent = 5;
    engine::Vec3 targetOffset{0, 1, 0};  ///< From where the feet arrive to where the rope holds.
    float StaminaCost = 0;
    std::vector<engine::Ref<engine::Node>> ShootRopeButtons;
    engine::Ref<engine::Node> SprintButton;

    // The ground smash, which replaces blows at anything but a giant
    engine::Ref<engine::Node> SmashPrefab;
    engine::Vec3 SmashOffset{0, 0, 1};  ///< Metres along the hero's axes.

    bool AnimOnGround = false;
    bool isAiming = false;    ///< The aiming pose is up.
    bool tweakStart = false;  ///< The hero is being bent into a vehicle's seated pose.

    engine::Event<> JumpEvent;
    engine::Event<> StartSuperFlyEvent;
    engine::Event<> StopSuperFlyEvent;
    /// At each landing, with the velocity in the hero's frame from a few steps before.
    std::function<void(engine::Vec3)> OnFallImpactCallback;

    void Initialization();
    void InicializeWithoutDestroyChildAnimator();
    void UpdatePlayerStats();
    void SetAnimator(engine::Ref<engine::Animator> animator) { MainAnimator = animator; }

    void Move(const Input& controllerInput);
    /// Back to standing on the ground.
    void Reset();

    AnimState CurAnimState() const { return animState; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    /// The larger of the two, whatever its sign.
    float MoveAmount() const { return std::max(std::abs(forwardAmount), std::abs(strafeAmount)); }
    bool IsAming() const { return isAiming; }
    /// The multipliers of ground speed (x) and of playback (y).
    engine::Vec2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(engine::Vec2 value);
    void SetUseSuperJump(bool value);
    bool CanRotate() const;
    bool CanShootInCurrentState() const;
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    /// Standing, walking or crouching on the ground by his own power: not in the air, on a wall or a rope, in the
    /// water, vaulting, or at a vehicle's door.
    bool IsOnFootOnTheGround() const;
    void PreventStandingInLowHeadroom();

    // Climbing
    bool HasWall() const { return hasWall; }
    /// Also switches the camera to and from its climbing view.
    void SetHasWall(bool value);
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    bool IsClimbAngle(engine::Vec3 normal) const;
    /// The start and the end of a vault.
    void ClimbStart();
    void ClimbEnd();

    // Flight
    bool IsGliding() const { return gliding; }
    bool IsSuperFlying() const { return superFlying; }
    bool CanStartSuperFly() const { return !IsWallClimbing() && !ropeIsActive; }
    bool FlyNearWalls() const { return flyNearWalls; }
    void ResetCollisionNormal();
    void SetCapsuleToVertical();
    void SetCapsuleToHorizontal();

    // The rope
    bool IsRopeFlying() const { return ropeIsActive; }
    RopeShootState RopeState() const { return ropeState; }
    void RopeFlyReshoot();
    /// Drops the rope, whatever it was doing.
    void EndRopeAction();
    /// The speed of a yank from this distance. It peaks at 50 metres and turns into a push near 100.
    static float ForceScale(float distance);

    // Vehicles and special moves. Animation events reach `StartTweak`, `Smash`, `SuperSonicStrike`, `ClimbStart` and
    // `ClimbEnd` by name.
    bool IsGettingInOrOut() const { return isGetinOutState; }
    void GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump, bool jumpInAir);
    void SetGetInTrigger(engine::Ref<DrivableVehicle> vehicle);
    void StartInCar(VehicleType vehicleType, bool force, bool driverDead);
    void StartTweak() { tweakStart = true; }
    /// Takes control from the hero until `ExitAnimEnd`.
    void ExitAnimStart();
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);
    void NotAnimatedGetInOutVehicle(bool on, engine::Ref<engine::Node> hidedObject);
    void Smash();
    void SuperSonicStrike();

    void OnStep() override;
    void OnRootMotion() override;
    void OnPoseGoals() override;
    void OnMessage(std::string_view name) override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;

private:
    // The ground
    bool IsSwimming() const;
    bool InFlightState() const { return animState == AnimState::Fly || animState == AnimState::FlyAim; }
    bool HasMoveInput() const;
    /// Whether a run on the ground meets a wall that the hero can climb, squarely enough to leap onto it.
    bool RunsIntoWall();
    bool ShouldStickToTheGround() const;
    bool CanJump() const;
    void StandUpright();
    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsCameraForward();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void AnimOnGroundCheck();
    void FindGround();
    void StickToGround();
    void SetFriction();
    void HandleGroundedVelocities();
    void HandleAirborneVelocities();

    // The animator
    void UpdateAnimator();
    void WriteMovement(engine::Animator& animator) const;
    void WriteFooting(engine::Animator& animator) const;
    void WritePlaybackSpeed(engine::Animator& animator) const;
    void WriteMelee(engine::Animator& animator);
    void WriteRanged(engine::Animator& animator) const;
    bool HasRobotInFront() const;
    float TurnShare() const;
    /// Where an aimed gun is to point the body, when it is the hero's and it has a muzzle.
    std::optional<engine::Vec3> GunSightsPoint();
    void ApplyGroundRootMotion();
    void UpdateTrails();
    float ExitDelay() const;

    // Climbing
    void WallClimbCheck();
    void CheckClimbSensors();
    /// Whether the hero is on his way down from the drop ship, where no wall may hold him.
    static bool UnderTheChute();
    void ClimbOverLedge();
    void JumpOffTheWall();
    void ApplyClimbRootMotion();

    // Flight
    bool EnoughHeightForGlide() const;
    void SetGliding(bool on);
    void StartStopSuperFly();
    void TellHowToClimb();
    void SetFlightProtection(bool on);
    void SwitchButtonsState();
    void AutoResetButtonsState();
    void NoteFlightContact(const engine::Contact& contact, engine::Vec3 normal);
    void SteerFlight(engine::Vec3 lookDirection);
    engine::Vec3 FlightTargetAngles(engine::Vec3 lookDirection) const;
    void KeepFlightInBounds();
    engine::Vec3 HeldWithinReach(engine::Vec3 velocity);

    // The rope
    engine::Vec3 TargetDirection() const;
    float TargetDistance() const;
    bool RopeCooledDown() const;
    void HandleRopeStage();
    void UpdateRopeControls();
    /// Where the rope cannot be used, as on foot with only the rope for flight: ends it and puts away its controls.
    void PutTheRopeAway();
    void ShootRope();
    bool TryRopeTarget(const engine::RayHit& hit);
    void BeginRopeStage(RopeShootState stage, std::string_view trigger);
    void RopeFlyStart();
    void RopeFlying();
    void NoteRopeContact(const engine::Contact& contact);
    void RopeFlyCancel();
    void RopeFlyFinish();
    void Drag();
    void DragLoosePart(engine::Ref<engine::RigidBody> part);
    void DragVehicle(engine::Ref<engine::RigidBody> body);
    engine::Vec3 YankVelocity(float pull, float lift) const;
    void Yank(engine::Ref<engine::RigidBody> body, float pull, float lift, engine::Vec3 offset = {}) const;

    engine::Ref<Player> player;
    std::optional<float> pressedOnWallSince;  ///< Game time since which a run has pushed into a climbable wall.
    engine::Ref<engine::RigidBody> rbody;
    engine::Ref<engine::Collider> coll;
    engine::Ref<engine::CapsuleCollider> capsule;
    engine::Ref<WeaponController> weaponController;
    engine::Ref<ClimbingSensors> climbingSensors;
    engine::Ref<engine::Node> cameraTransform;
    float originalHeight = 0;
    float defaultDrag = 1;
    float meleeWeaponAttackSpeedMultipler = 1;
    float flySpeedMultiplier = 1;

    Input input;
    AnimState animState = AnimState::Move;
    AnimState defAnimState = AnimState::Move;  ///< `Move`, or `Fly` in super-flight.
    engine::Vec3 velocity{};                   ///< Worked on during a move, and given to the body at its end.
    float forwardAmount = 0;
    float turnAmount = 0;  ///< Radians.
    float strafeAmount = 0;
    float turnAnimMult = 1;
    engine::Vec3 lookPos{};
    float lastAirTime = 0;
    engine::Vec3 prevFallVelocity{};
    int stepsSinceFallSample = 0;
    float lastSprintTime = 0;
    bool meleePerformed = false;
    bool isGetinOutState = false;

    bool hasWall = false;
    engine::Vec3 wallNormal{};
    bool tweening = false;     ///< Going over a ledge.
    bool reverseTurn = false;  ///< In a corner, where pushing into the wall would jam.

    bool gliding = false;
    bool flyCameraEnabled = false;
    bool superFlying = false;
    bool toldHowToClimb = false;  ///< Said on the first take-off from the ground.
    bool holdsCollisionProtection = false;
    bool holdsExplosionProtection = false;
    float flyInputsCDstart = 0;
    engine::Vec3 collisionNormal{};  ///< Of the static object that the flyer touches; zero for none.
    bool flyNearWalls = false;
    bool resetNearWalls = false;

    bool ropeIsActive = false;
    RopeShootState ropeState = RopeShootState::Default;
    engine::RayHit target;
    engine::Vec3 movingTargetOffset{};
    float ropeStageStartTime = 0;
    float cooldownStartTime = 0;
    float activateTimer = 0;
};

}  // namespace game

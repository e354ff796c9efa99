#pragma once

#include "engine/scene/Layer.h"
#include "game/input/InputFilter.h"
#include "game/player/Human.h"
#include "game/player/locomotion/LocomotionInput.h"
#include "game/player/stats/StatsManager.h"

namespace game {

class CharacterSensor;
class DontGoThroughThings;
class DrivableVehicle;
class DriverStatus;
class ForceField;

/// How the hero leaves a vehicle that is still under way.
struct JumpOut {
    float AnimationTimeLength = 0;  ///< Seconds.
    bool ReplaceOnRagdoll = false;
    bool JumpInAir = false;
    bool RevertYRotateOnFinish = false;  ///< Ends up facing the other way.
};

/// The hero. Each physics step it turns the input slots into a move state, an attack and one move of its
/// `AnimationController`. It is disabled while it sits in a vehicle.
class Player : public Human {
public:
    enum class MoveState { Default, Aim, Crouch, Sprint, Fly, FlySprint, FlyAim };

    StatsManager stats;
    bool WalkByDefault = false;  ///< Inverts the Walk slot.
    bool UseSuperSprint = false;
    float NormalOnCollisionKnockingTreshold = 10;       ///< Metres per second.
    float SuperheroOnCollisionKnockingTreshold = 1000;  ///< The same while super-sprinting.

    float StaminaPerSprint = 0.4f;     ///< Per second.
    float StaminaPerFlySprint = 0.4f;  ///< Per second; follows the stats.
    float StaminaPerSwim = 0.4f;       ///< Per second.
    float StaminaPerJump = 5;
    engine::Ref<engine::AudioSource> StaminaAduioSource;  ///< Loops while stamina is low.
    std::vector<engine::AudioClipPtr> FlySounds;          ///< Those of the default hero serve every hero.

    bool UseSuperLandingExplosion = false;
    engine::Ref<engine::Node> LandingExplosionPrefab;
    engine::Vec3 LandingExplosionOffset{0, 0.03f, 0};  ///< Metres from the ground under the hero.
    float TriggerSpeed = 5;                            ///< Metres per second for a superhero landing.
    engine::Vec3 TriggerSpeedMults{0, 1, 0};           ///< How much each axis counts toward it.

    engine::LayerMask BlockedLayerMask;            ///< What blocks a vehicle's door.
    engine::Ref<engine::Node> DriverStatusPrefab;  ///< The damageable proxy that sits in for a driving hero.

    // Each is looked up on the hero when left empty.
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Ref<game::CharacterSensor> CharacterSensor;

    /// While set, the hero moves by `OuterInput` and not by the player's input.
    bool useOuterInput = false;
    LocomotionInput OuterInput;
    float StaminaRefillDelay = 1.5f;      ///< Seconds left until stamina regenerates.
    bool MoveToCar = false;               ///< Walking to a vehicle's door,
    engine::Ref<engine::Node> CarToMove;  ///< which is this point.
    bool isInCasingState = false;         ///< Casting a power that no contact interrupts.
    engine::Ref<DriverStatus> InitiatedDriverStatus;
    engine::Ref<ForceField> forceField;

    engine::Event<> PlayerEnableEvent;
    engine::Event<> PlayerDisableEvent;
    engine::Event<bool> PlayerGetInOutVehicleEvent;  ///< True on getting in.

    void Initialization(bool setUpHealth = true) override;
    /// Applies the upgrades bought so far.
    void UpdateStats();

    MoveState State() const { return state; }
    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    bool ToHighToFly() const;
    /// Alive, up and on his feet on the ground, with nothing else under way, so that he can be walked off somewhere.
    bool IsFreeOnFoot() const;
    /// The camera's direction, mirrored so that it never points behind the hero.
    engine::Vec3 LookVector() const;
    void ResetMoveState() { defMoveState = MoveState::Default; }
    static void ShowOnFootControls();
    /// Stands the hero upright.
    void ResetRotation();
    /// Moves the hero without its tunnelling guard pulling it back.
    void TeleportTo(engine::Vec3 position, engine::Quat rotation);
    void BakeRootModelOnPose(engine::Ref<engine::Node> pose);

    engine::Ref<game::WeaponController> WeaponController();
    void AddAmmoForCurrentWeapon();
    bool CheckIsPlayerWeapon(engine::Ref<Weapon> weapon);
    void ShowWeapon();
    void LostCurrentWeapon() const;

    // Harm and death

    /// Also heals whatever stands in for the hero: its seat proxy or its ragdoll.
    void AddHealth(float amount);
    void OnHit(DamageType damageType, engine::Ref<HitEntity> owner, float damage, engine::Vec3 hitPos,
               engine::Vec3 hitVector, float defenceReduction = 0) override;
    /// Offers a heal first; `OnDieAction` gets the answer.
    void OnDie() override;
    void OnDieAction(bool notDie);
    void Resurrect() override;
    /// Leaves the ragdoll, if there is one, lying for good.
    void StopRagdollWakingUp();
    using Human::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool canWakeUp, engine::Ref<engine::Node>& initRagdoll, bool isDrowning = false) override;
    /// Picks the ordinary or the superhero landing, after `useSuperheroLandings` has changed.
    void UpdateOnFallImpact();
    /// Hurts a hero who cannot stay afloat, and tells whether it did.
    bool CheckDrowning();

    // The hero's share of getting into and out of vehicles

    bool IsDoorBlocked(engine::Ref<DrivableVehicle> vehicle) const;
    /// Whether something solid other than the vehicle itself stands where the hero would stand to get in by this entry
    /// point: another vehicle parked close, a crate, a wall. He could only climb onto it and stand over the point.
    bool IsEntryTaken(engine::Ref<DrivableVehicle> vehicle, engine::Ref<engine::Node> entry) const;
    void GetInOutVehicle(bool gettingIn, bool force, engine::Ref<DrivableVehicle> vehicle, bool crash);
    void EnterToVehicleInstantly(engine::Ref<DrivableVehicle> vehicle);
    void ForcedOutOfTheVehicle(engine::Vec3 offset, engine::Ref<DrivableVehicle> vehicle);
    /// The ragdoll that it may end in gets up again only if the hero is alive by then.
    void JumpOutFromVehicle(JumpOut jump, engine::Ref<DrivableVehicle> vehicle);
    void ProceedDriverStatus(engine::Ref<DrivableVehicle> vehicle, bool isGettingIn, float delayedActivateTime = 0);
    /// Shifts the hero at the end of the frame.
    void ApplyOffset(engine::Vec3 offset);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStep() override;
    void OnContactBegin(const engine::Contact& contact) override;

protected:
    void Footsteps() override;
    void Swim() override { IsSwiming = CheckSwiming(); }
    void DropPickup() override {}
    void OnDieSpecific() override;
    void OnCollisionSpecific(const engine::Contact& contact) override;
    void VelocityCheck() override;

private:
    struct Inputs {
        engine::Vec2 moveInput{};
        bool crouch = false;
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
    };

    void FindParts();
    void ReadInputs();
    void MoveFromCamera();
    AttackState AttackAndAim();
    void DecideMoveState(bool aiming);
    void ShowMoveState(MoveState previous, const AttackState& attack);
    void SetSuperSprint(bool sprinting);
    void Drive(AttackState attack);

    void ProceedStamina();
    void WarnOfLowStamina();
    void ChangeStaminaForJump();
    bool CheckSwiming();
    void UpdateWaterEffect();
    void OnFallImpact(engine::Vec3 velocity);
    void OnFallImpactSuperhero(engine::Vec3 velocity);
    void LandingExplosion();

    void MoveToCarFunction(engine::Vec2 moveInput);
    void StopWalkingToCar();
    engine::Vec3 SmoothVelocityVector(engine::Vec3 direction);
    void SetBodyInPlay(bool inPlay);
    void StartDoorAnimation(bool gettingIn, bool force, engine::Ref<DrivableVehicle> vehicle, engine::Vec3 offset);
    engine::Routine JumpOutRoutine(JumpOut jump);
    engine::Routine OffsetAtEndOfFrame(engine::Vec3 offset);

    engine::Ref<engine::Node> cam;
    engine::Ref<DontGoThroughThings> dontGoThroughThings;

    Inputs inputs;
    engine::Vec3 move{};  ///< The world direction asked of the locomotion driver.
    /// While keys steer on foot: the heading that they are taken from, so that the swinging camera bends no run.
    std::optional<engine::Vec3> keyHeading;
    float lastLookAt = -1;  ///< Game time when the player last turned the view.
    MoveState state = MoveState::Default;
    MoveState defMoveState = MoveState::Default;  ///< `Default` on foot, `Fly` in super-flight.
    bool needToSwitchDefMoveState = false;
    float moveStateSwitchTime = 0;
    bool nearWalls = false;
    bool flyingSound = false;

    InputFilter velocityFilter{10, 1};
    float moveToCarTimer = 0;
    bool stickRestedOnWayToCar = false;  ///< Since the walk to a vehicle's door began.
};

}  // namespace game

#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Event.h"
#include "engine/scene/Layer.h"
#include "game/player/AttackState.h"

namespace game {

class BaseNPC;
class HitEntity;
enum class VehicleType;

/// Moves a fighting NPC: by root motion on the ground and by physics in the air.
class SmartHumanoidAnimationController : public engine::Component {
public:
    struct Input {
        engine::Vec3 CamMove{};    ///< Direction times speed, in the world.
        engine::Vec3 InputMove{};  ///< While aiming: x sideways and y forward.
        engine::Vec3 LookPos{};
        game::AttackState AttackState{};
    };

    bool DebugLog = false;
    float AutoTurnThresholdAngle = 100;  ///< Degrees off the look point at which a standing NPC turns.
    float AutoTurnSpeed = 2;
    float StationaryTurnSpeed = 180;  ///< Degrees per second, like the next.
    float MovingTurnSpeed = 360;
    float MoveSpeedMultiplier = 1;
    engine::LayerMask GroundLayerMask;  ///< It also blocks the NPC's line of sight.
    float GroundStickyEffect = 1;       ///< Metres per second.
    engine::SurfacePtr ZeroFrictionMaterial;
    engine::SurfacePtr HighFrictionMaterial;
    float GravityMultiplier = 2;
    engine::LookWeights LookAtWeights;
    engine::Ref<engine::Node> LookTarget;   ///< Overrides the look point.
    engine::Ref<engine::Node> SmashPrefab;  ///< A robot's explosion.

    /// With the vertical speed, on landing.
    engine::Event<float> OnFallImpactCallback;

    void Init(engine::Ref<BaseNPC> controlledNPC);
    void DeInit();
    void Move(const Input& newInput);
    /// It is being dragged out of a vehicle.
    bool CantMove() const;
    void StartInCar(VehicleType vehicleType, bool force, bool driverDead);
    void Smash(engine::Ref<HitEntity> owner, const std::vector<engine::Ref<engine::Node>>& ignored) const;
    bool HasRobotInFront() const;

    // Called from the animator's update.
    void ApplyRootMotion();
    void ApplyLook();

private:
    void ConvertMoveInput();
    void Turn();
    /// Which way it faces once this frame's turn is made.
    engine::Vec3 Facing() const;
    void SettleTurn();
    void GroundCheck();
    void UpdateVelocity();
    void UpdateLocomotion() const;
    void UpdateAttackPose() const;

    /// The animator's parameters that are set every frame.
    struct Parameters {
        engine::ParameterKey OnGround{"OnGround"}, Strafe{"Strafe"}, IsMoving{"IsMoving"}, StrafeDir{"StrafeDir"},
            Forward{"Forward"}, Turn{"Turn"}, DoMelee{"DoMelee"}, DoSmash{"DoSmash"},
            RangedWeaponType{"RangedWeaponType"}, RangedWeaponShoot{"RangedWeaponShoot"},
            RangedWeaponRecharge{"RangedWeaponRecharge"}, Melee{"Melee"}, MeleeWeaponType{"MeleeWeaponType"},
            ForceGet{"ForceGet"};
    };

    Parameters parameters;
    engine::Ref<engine::Animator> controlledAnimator;
    engine::Ref<engine::RigidBody> rbody;
    engine::Ref<engine::Collider> mainCollider;
    engine::Ref<engine::Node> rootTransform;
    engine::Ref<engine::Component> animatorRelay;
    Input input;
    engine::Vec3 velocity{};
    float turnAmount = 0;                  ///< Radians.
    std::optional<engine::Quat> heldTurn;  ///< This frame's local rotation, until the ground check has been made.
    float forwardAmount = 0;
    float strafeAmount = 0;
    bool onGround = false;
};

/// On the states that leave a vehicle: lets the NPC move again near their end.
class ForceGetOutReset : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator&, const engine::StateInfo&) override { released = false; }
    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;

private:
    bool released = false;
};

}  // namespace game

#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace game {

class AnimationController;
class BaseNPC;
class HitEntity;

enum class TransformerForm { Robot, Car };

/// Turns the robot on its node into a pooled car that shares its health, and back.
class Transformer : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::Node> robotModel;
    engine::Ref<engine::Node>
        transformationModel;             ///< Its animator has the float "SpeedMultipler" and the bool "Transformating".
    float timeToTPose = 0.3f;            ///< Seconds before the robot starts to fold.
    float timeToTransformation = 3.54f;  ///< Seconds.
    engine::Ref<engine::Node> carPrefab;
    engine::Vec3 carOffset{};  ///< From the robot to the car, in the robot's axes.
    engine::Ref<engine::BoxCollider>
        transformationCollider;  ///< Grows while the robot folds, to clear room for the car.
    bool isPlayer = false;
    float animationDirection = 1;
    engine::LayerMask SpaceCheckMask;  ///< What keeps the robot from standing up.

    TransformerForm currentForm = TransformerForm::Robot;
    bool transformating = false;

    /// Does nothing a second time, until `DeInit`.
    void Init(TransformerForm form = TransformerForm::Robot);
    void DeInit();
    /// An NPC robot can step out of a car that it did not make, and attacks the target afterwards.
    void Transform(engine::Ref<engine::Node> existingCar = {}, engine::Ref<HitEntity> target = {});
    /// At once, without the animation.
    void ResetToRobotForm();
    bool EnoughSpaceForRobot() const;

    void OnStart() override { Init(); }
    void OnFrame() override;
    void OnStep() override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    engine::Routine RobotToCar();
    engine::Routine CarToRobot(engine::Ref<engine::Node> existingCar, engine::Ref<HitEntity> target);
    void PlayTransformation(float direction);
    void EndTransformation();
    void BecomeCar();
    void LeaveCar(bool transforming);
    void BecomeRobot();
    void SetNpcControlled(bool controlled) const;
    engine::Vec3 StandingPoint(engine::Ref<engine::Node> vehicle) const;

    engine::Ref<engine::Animator> mainAnimator;
    engine::Ref<engine::Animator> transformAnimator;
    engine::Ref<AnimationController> mainController;
    engine::Ref<BaseNPC> baseNpc;
    engine::Ref<HitEntity> owner;
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::Node> car;
    engine::Vec3 trColSize{};
    engine::Vec3 trColCenter{};
    float transformationStartTime = 0;
    float hitTimer = 1;
    bool colliderMeasured = false;
    bool inited = false;
};

}  // namespace game

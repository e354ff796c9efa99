#pragma once

#include "game/vehicles/cars/CarSpecific.h"

namespace game {

/// Poses the rider's arms and back to follow the handlebar. All rotations are local Euler angles.
class MotorcicleHandsPositionController : public engine::Component {
public:
    struct BoneHandler {
        engine::Ref<engine::Node> bone{};
        engine::Vec3 TurnLeftState{};
        engine::Vec3 MiddleState{};
        engine::Vec3 TurnRightState{};
    };
    struct Arm {
        BoneHandler Upperarm{};
        BoneHandler Forearm{};
    };
    struct Spine {
        engine::Ref<engine::Node> spineTransform{};
        engine::Vec3 zeroSpinePosition{};  ///< Zero leaves spine and chest alone.
        engine::Vec3 maxSpinePosition{};
        engine::Ref<engine::Node> chestTransform{};
        engine::Vec3 zeroChestPosition{};
        engine::Vec3 maxChestPosition{};
    };

    Spine spine;
    Arm LeftArm;
    Arm RightArm;
    engine::Ref<engine::Node> SteeringWheel;  ///< It turns about its local z.
    float MaxSteeringAngle = 0;               ///< Degrees either way from the next.
    float ZeroSteeringAngle = 0;

    void SetArms(engine::Ref<engine::Node> lUpperArm, engine::Ref<engine::Node> lForeArm,
                 engine::Ref<engine::Node> rUpperArm, engine::Ref<engine::Node> rForeArm);

    /// Forgets the rider's bones.
    void LetGo();

    // For authoring: these take the bones' present rotations as a pose,
    void SetMiddlePosition() { Capture(&BoneHandler::MiddleState); }
    void SetLeftPosition() { Capture(&BoneHandler::TurnLeftState); }
    void SetRightPosition() { Capture(&BoneHandler::TurnRightState); }
    // and these show one.
    void SetCharacterMiddlePosition() { PoseArms(0); }
    void SetCharacterLeftPosition() { PoseArms(-1); }
    void SetCharacterRightPosition() { PoseArms(1); }

    void OnFrame() override;

    void OnDisable() override;

private:
    void Capture(engine::Vec3 BoneHandler::*state);
    void PoseArms(float turn) const;
};

class MotorcycleSpecific : public CarSpecific {
public:
    engine::Ref<engine::Node> Helm;  ///< The handlebar.
    float HelmAngle = 40;            ///< Degrees at full lock.
    engine::Ref<engine::Node> FrontWheelPoint;
    engine::Ref<MotorcicleHandsPositionController> HandsController;
    float MaxLeanAngle = 35;  ///< Degrees.
};

}  // namespace game

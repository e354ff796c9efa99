#pragma once

#include "game/camera/CameraMode.h"

namespace game {

/// Circles the hero's body, looking down.
class DeadCameraMode : public CameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::Dead; }
    void Init() override;
    void PostUpdate() override;
    engine::Vec3 DrawOffset() const override;
};

/// Glides to a viewpoint beside the item on show. It has no parameter set.
class ShopCameraMode : public CameraMode {
public:
    float CameraSpeed = 0.01f;  ///< The share of the remaining way that it covers in each frame.

    CameraModeType GetType() const override { return CameraModeType::Shop; }
    void Init() override;
    void SetCameraTarget(engine::Ref<engine::Node> target) override;
    void GameUpdate() override;

private:
    void PositionFinderInit();

    engine::Ref<engine::Node> positionFinder;
};

/// Turns the camera to its target once, and then leaves it to others.
class EmptyCameraMode : public CameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::None; }
    void Init() override;
};

}  // namespace game

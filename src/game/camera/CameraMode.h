#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/camera/CameraModeType.h"

namespace game {

class CameraCollision;
class Config;
class InputManager;

/// One way of placing the camera. It stands on a node of its own with its parameter set, and only the director drives
/// it.
class CameraMode : public engine::Component {
public:
    engine::Ref<engine::Node> Target;
    bool ShowTargetDummy = false;                  ///< Marks the look-at point with a sphere.
    bool EnableLiveGUI = false;                    ///< Shows the parameter set's edit window.
    std::string DefaultConfiguration = "Default";  ///< The sub-mode that it starts in.

    virtual CameraModeType GetType() const = 0;
    engine::Ref<Config> Configuration() const { return config; }
    /// The point that the camera looks at.
    engine::Vec3 LookAtPoint() const { return cameraTarget; }

    // Each activation calls SetCameraTarget, Init, OnActivate and Reset, in that order.
    virtual void SetCameraTarget(engine::Ref<engine::Node> target) { Target = target; }
    virtual void Init();
    virtual void OnActivate() {}
    virtual void Reset() {}
    virtual void OnDeactivate() {}
    /// Blends to a sub-mode; one that the set lacks is ignored.
    virtual void SetCameraConfigMode(const std::string& modeName);

    virtual void FixedStepUpdate() {}
    virtual void GameUpdate();
    /// After animation: the time to place the camera.
    virtual void PostUpdate() {}
    /// Where the camera is drawn from, relative to its place, so that it moves smoothly between physics steps.
    virtual engine::Vec3 DrawOffset() const { return {}; }

    void EnableCollision(bool status);
    void EnableOrthoCamera(bool status);
    bool IsOrthoCamera() const;
    engine::Vec3 GetTargetHeadPos() const;
    /// Grows slowly with the distance, to scale panning and zooming.
    float GetZoomFactor() const;
    void DebugDraw() const;

    void OnOverlay() override;

protected:
    engine::Node& CameraNode() const;
    void UpdateFOV();
    /// "TargetOffset", turned with the camera's heading.
    engine::Vec3 GetOffsetPos() const;
    /// Closes a share of the gap between the present and the free distance.
    void ApproachDistance(float freeDistance);
    void CreateTargetDummy();
    void UpdateTargetDummy();

    engine::Ref<engine::Camera> camera;
    engine::Ref<CameraCollision> collision;
    engine::Ref<InputManager> input;
    engine::Ref<Config> config;
    engine::Vec3 cameraTarget{};  ///< The point that the camera looks at.
    float targetDistance = 0;

private:
    engine::Ref<engine::Node> targetDummy;
};

}  // namespace game

#pragma once

#include <optional>

#include "engine/scene/Event.h"
#include "game/camera/CameraMode.h"

namespace game {

/// Circles, pans and zooms around a pivot, as in a model viewer. The reset input picks the pivot under the pointer.
class OrbitCameraMode : public CameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::Orbit; }
    void SetCameraTarget(engine::Ref<engine::Node> target) override;
    void OnActivate() override;
    void PostUpdate() override;

private:
    static constexpr float NotMoving = -0.1f;

    void UpdatePan();
    void Zoom(float amount);
    void Orbit(engine::Vec2 turn);
    /// The camera goes along.
    void MovePivot(engine::Vec3 pivot);

    std::optional<engine::Vec2> lastPanPosition;
    engine::Vec3 newTarget{};
    float interpolateTime = NotMoving;  ///< Seconds for which the pivot still moves to the new one.
};

/// Stays where it is and turns after the target.
class LookAtCameraMode : public CameraMode {
public:
    /// When a turn has had its time. While there is a target, each physics step begins a new one.
    engine::Event<> finishedCallback;

    /// Turns over so many seconds to the direction in which the point lies from `from`.
    void LookAt(engine::Vec3 from, engine::Vec3 point, float timeout);
    void LookAt(engine::Vec3 point, float timeout);
    void LookFrom(engine::Vec3 from, float timeout) { LookAt(from, cameraTarget, timeout); }

    CameraModeType GetType() const override { return CameraModeType::LookAt; }
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

private:
    static constexpr float NotTurning = -1;

    engine::Vec3 oldTarget{};
    engine::Vec3 newTarget{};
    engine::Quat oldRot{};
    engine::Quat newRot{};
    float targetTimeoutMax = 0;
    float targetTimeout = NotTurning;
};

}  // namespace game

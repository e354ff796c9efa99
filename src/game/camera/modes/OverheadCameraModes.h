#pragma once

#include "game/camera/CameraMode.h"
#include "game/camera/utils/CameraMath.h"
#include "game/input/InputFilter.h"

namespace game {

/// A view from above that zooms smoothly, tilts with its zoom and turns about the look-at point.
/// What stands in the way fades, but never pushes it closer.
class OverheadCameraMode : public CameraMode {
public:
    void OnActivate() override;
    void Reset() override;
    void FixedStepUpdate() override;

protected:
    /// Puts the look-at point on the target.
    virtual void CenterOnTarget() = 0;
    /// The field of view, the zoom, the pitch and the yaw of this frame.
    void UpdateView();
    void PutCamera();

private:
    void StartOver(float hold);
    void UpdateZoom();
    void UpdatePitch();
    void UpdateYaw();

    Bearing view;
    float targetZoom = 0;       ///< Input that is still to be applied.
    float activateTimeout = 0;  ///< Seconds for which the yaw is still the default.
};

/// Follows a character from above.
class RPGCameraMode : public OverheadCameraMode {
public:
    bool dbgRing = false;  ///< Shows the dead zone.

    CameraModeType GetType() const override { return CameraModeType::RPG; }
    void Init() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;
    engine::Vec3 DrawOffset() const override;

private:
    void CenterOnTarget() override;

    engine::Vec3 targetPos{};  ///< The followed point.
    engine::Vec3 stepTravel{};
    engine::Vec3 springVelocity{};
    PositionFilter targetFilter;
    float transitDistance = 0;  ///< Where the distance stood when the sub-mode changed.
    engine::Ref<engine::Node> debugRing;
};

/// Roams a map: by dragging the ground, by keys, or with the pointer at the screen's edge.
class RTSCameraMode : public OverheadCameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::RTS; }
    void SetCameraTarget(engine::Ref<engine::Node> target) override;
    void PostUpdate() override;

private:
    void CenterOnTarget() override;
    void Drag(engine::Vec2 pointer);
    void Slide();
    void Scroll();
    /// Right and up, each within -1..1.
    engine::Vec2 ScreenBorderPush() const;
    /// Moves the look-at point, no further than the margin beyond the map.
    void MoveBy(engine::Vec3 offset, float margin);
    engine::Vec3 WithinMap(engine::Vec3 point, float margin) const;

    engine::Plane groundPlane;
    std::optional<engine::Vec3> grabbedPoint;  ///< The ground that stays under the pointer during a drag.
    engine::Vec3 dragVelocity{};               ///< The latest drag step.
    float dragSlowdown = 0;                    ///< From 1 at the release to 0 at rest.
};

}  // namespace game

#pragma once

#include "game/camera/CameraMode.h"
#include "game/camera/utils/CameraMath.h"

namespace game {

/// Looks out of the target's eyes, and hides its meshes meanwhile.
class FPSCameraMode : public CameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::FPS; }
    void SetCameraTarget(engine::Ref<engine::Node> target) override;
    void OnActivate() override;
    void Reset() override;
    void OnDeactivate() override { HideTarget(false); }
    void PostUpdate() override;
    engine::Vec3 DrawOffset() const override;

private:
    engine::Vec3 Eye() const;
    void LookAlongTarget();
    void HideTarget(bool hide);

    Bearing view;
    bool targetHide = false;
    float activateTimeout = 0;  ///< Seconds for which it still looks the way that the target does.
};

/// Flies freely on W, A, S and D, and turns with the mouse while the cursor is locked.
class DebugCameraMode : public CameraMode {
public:
    CameraModeType GetType() const override { return CameraModeType::Debug; }
    void OnActivate() override;
    void PostUpdate() override;

private:
    Bearing view;
};

}  // namespace game

#pragma once

#include <optional>
#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/camera/CameraMode.h"

namespace game {

/// The camera director. It owns the scene's camera and the modes beside it, of which one is active; it drives that mode
/// and the input hub, blends the pose when the mode changes, and adds the shakes last.
class CameraManager : public engine::Component {
public:
    engine::Ref<engine::Camera> SceneCamera;  ///< When empty, the one on this node, or else the main one.
    float NormalTransitionSpeed = 0.5f;       ///< Seconds of smoothing with which a blend starts,
    float NormalTransitionTimeMax = 1;        ///< and seconds over which that runs out.
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    bool FastTranslation = false;  ///< Which pair the latest change uses.
    engine::Ref<CameraMode> ActivateModeOnStart;
    engine::Ref<engine::Node> CameraTarget;
    engine::Event<> finishedCallbak;  ///< At the end of each blend.

    static engine::Ref<CameraManager> Instance();

    /// Both give the mode that is active afterwards. Without a mode the director, and with it the input hub, idles.
    engine::Ref<CameraMode> SetMode(engine::Ref<CameraMode> cameraMode, bool fastTranslation = false);
    engine::Ref<CameraMode> SetMode(CameraModeType modeType, bool fastTranslation = false);
    void ResetCameraMode() { SetMode(ActivateModeOnStart); }
    engine::Ref<CameraMode> GetCurrentCameraMode() const { return currMode; }
    /// Throws for a kind that is not registered.
    engine::Ref<CameraMode> GetCameraModeByType(CameraModeType modeType) const;
    /// Throws for a second mode of one kind.
    void RegisterMode(engine::Ref<CameraMode> cameraMode);

    void SetCameraTarget(engine::Ref<engine::Node> target);
    void SetDefaultConfiguration(CameraModeType cameraMode, std::string configuration) const;
    bool IsInCameraFrustrum(engine::Vec3 point) const;
    bool IsInTransition() const { return oldModeTransform.has_value(); }
    /// Whether a mode has placed the camera yet; until then nobody has seen where it stands.
    bool HasPlacedCamera() const { return placed; }

    /// Early: the hero is set up after it, and reads the slots that it fills.
    int CallOrder() const override { return -100; }
    void OnCreate() override;
    void OnStep() override;
    void OnFrame() override;
    void OnAfterAnimation() override;

private:
    /// The pose on the screen, on its way from where the old mode left it to where the new one puts the camera.
    class CameraTransform {
    public:
        explicit CameraTransform(const engine::Camera& camera);

        /// Overwrites the camera's pose, and tells whether the blend has arrived.
        bool Interpolate(engine::Camera& camera, float speed, float timeMax);

    private:
        engine::Vec3 pos;
        engine::Quat rot;
        float fov;
        engine::Vec3 posVel{};
        engine::Vec3 rotVel{};
        float fovVel = 0;
        float timeout = 0;
        float speedRatio = 1;
    };

    void AdvanceBlend();

    engine::OrderedMap<CameraModeType, engine::Ref<CameraMode>> cameraModes;
    engine::Ref<CameraMode> currMode;
    std::optional<CameraTransform> oldModeTransform;
    /// Until a mode has placed the camera, its pose is only where the scene put it, and a change of mode cuts to the
    /// new one rather than blending from there.
    bool placed = false;
};

}  // namespace game

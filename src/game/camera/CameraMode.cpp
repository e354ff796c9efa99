/*
 * Gives the camera modes their common ground: the scene's services, the look-at point, the switch
 * to orthographic view and the debug aids. Init fetches the camera, input, collision and parameter
 * set; the camera and input are then used unchecked, so it has to run before the other methods.
 * GameUpdate handles the toggle key and the parameter set each time it is called. The helpers work
 * on `cameraTarget` and `targetDistance`, the state that they share with the derived modes.
 */
#include "game/camera/CameraMode.h"

#include "engine/platform/Devices.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Overlay.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/utils/CameraMath.h"
#include "game/camera/utils/DebugAids.h"
#include "game/input/InputManager.h"

using namespace engine;

namespace game {
namespace {

constexpr float CrouchedHeadHeight = 1.2f;
constexpr float StandingHeadHeight = 1.6f;
constexpr float FullSizeDummyDistance = 70;

}  // namespace

Node& CameraMode::CameraNode() const { return *camera->GetNode(); }

void CameraMode::Init() {
    const Ref<CameraManager> director = CameraManager::Instance();
    camera = director->SceneCamera;
    input = InputManager::Instance();
    collision = CameraCollision::Instance();
    config = GetNode()->Get<Config>();
    // A target given through SetCameraTarget wins over the director's. With neither, the look-at
    // point and the distance keep their former values.
    if (!Target) Target = director->CameraTarget;
    if (!Target) return;
    cameraTarget = Target->Position();
    targetDistance = Distance(CameraNode().Position(), cameraTarget);
}

void CameraMode::SetCameraConfigMode(const std::string& modeName) {
    if (config) config->SetCameraMode(modeName);
}

void CameraMode::GameUpdate() {
    if (Devices::WentDown(Key::O)) EnableOrthoCamera(!IsOrthoCamera());
    UpdateTargetDummy();
    if (!config) return;
    config->EnableLiveGUI(EnableLiveGUI);
    config->Update();
    // Read after the O key, so a set that holds this entry overrides the toggle within the same
    // update.
    if (config->IsBool("Orthographic")) EnableOrthoCamera(config->GetBool("Orthographic"));
}

void CameraMode::EnableCollision(bool status) {
    if (collision) collision->Enable(status);
}

bool CameraMode::IsOrthoCamera() const { return camera->Orthographic; }

// Keeps the framing by holding the size at half the distance: from 12 away the size becomes 6, and
// switching back puts the camera 12 behind the look-at point. If the size has become 4 meanwhile,
// it returns at 8. Setting the present state again moves nothing.
void CameraMode::EnableOrthoCamera(bool status) {
    if (std::exchange(camera->Orthographic, status) == status) return;
    if (status) {
        camera->OrthographicSize = Distance(CameraNode().Position(), cameraTarget) / 2;
    } else {
        CameraNode().SetPosition(cameraTarget - CameraNode().Forward() * camera->OrthographicSize * 2.0f);
    }
}

Vec3 CameraMode::GetTargetHeadPos() const {
    const float standing = collision ? collision->GetHeadOffset() : StandingHeadHeight;
    return (Target ? Target->Position() : cameraTarget) +
           axis::Up * (input->GetInput(InputType::Crouch, false) ? CrouchedHeadHeight : standing);
}

// The logarithm damps the growth: a reach of 10 gives 10 / (2.3 + 1), about 3. At 1 both branches
// agree on 1; below it the divisor would sink toward 0, so the reach is used as it is.
float CameraMode::GetZoomFactor() const {
    const float reach = IsOrthoCamera() ? camera->OrthographicSize : Distance(CameraNode().Position(), cameraTarget);
    return reach > 1 ? reach / (std::log(reach) + 1) : reach;
}

void CameraMode::UpdateFOV() { camera->FieldOfView = config->GetFloat("FOV"); }

Vec3 CameraMode::GetOffsetPos() const {
    const Vec3 offset = config->IsVector3("TargetOffset") ? config->GetVector3("TargetOffset") : Vec3(0);
    return Math::VectorXZ(CameraNode().Right()) * offset.x + axis::Up * offset.y +
           Math::VectorXZ(CameraNode().Forward()) * offset.z;
}

// The share counts per call, not per second: from 10 toward a free 4, a share of 0.5 gives 7.
// Without collision the distance jumps there at once.
void CameraMode::ApproachDistance(float freeDistance) {
    const float share = !collision                      ? 1
                        : targetDistance > freeDistance ? collision->GetClipSpeed()
                                                        : collision->GetReturnSpeed();
    targetDistance = Interpolation::Lerp(targetDistance, freeDistance, share);
}

void CameraMode::CreateTargetDummy() {
    targetDummy = AddDebugSphere(GetNode(), "TargetDummy", colors::Magenta);
    UpdateTargetDummy();
}

void CameraMode::UpdateTargetDummy() {
    // CreateTargetDummy calls back into this method once the sphere is stored, which then passes
    // this line and places it.
    if (!targetDummy) return ShowTargetDummy ? CreateTargetDummy() : void();
    targetDummy->SetActive(ShowTargetDummy);
    targetDummy->SetPosition(cameraTarget);
    // Grows in step with the distance, half size at 35, so it looks equally large on screen until
    // it reaches full size at 70.
    targetDummy->SetLocalScale(Vec3(Clamp01(Distance(CameraNode().Position(), cameraTarget) / FullSizeDummyDistance)));
}

void CameraMode::DebugDraw() const {
    Graphics::DebugLine(CameraNode().Position(), cameraTarget, colors::Red);
    Graphics::DebugLine(cameraTarget, cameraTarget + CameraNode().Up(), colors::Green);
    Graphics::DebugLine(cameraTarget, cameraTarget + CameraNode().Right(), colors::Yellow);
}

void CameraMode::OnOverlay() {
    Vec2 place(Platform::ScreenSize().x - 300, 10);
    for (const std::string& line : Profiler::GetResults()) {
        Overlay::Label(place, line);
        place.y += 20;
    }
}

}  // namespace game

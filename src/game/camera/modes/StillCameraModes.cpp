/*
 * Moves the camera without any input from the player. One mode orbits its target at a steady rate,
 * one eases toward a helper node placed near an item, and one only turns to its target at
 * initialisation. The orbit keeps no angle of its own but reads it back from the camera node in
 * each frame.
 */
#include "game/camera/modes/StillCameraModes.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/utils/CameraMath.h"

using namespace engine;

namespace game {
namespace {
/// Metres along the x axis of the item's parent.
constexpr float ViewpointIndent = -2;
}  // namespace

void DeadCameraMode::Init() {
    CameraMode::Init();
    CameraNode().LookAt(cameraTarget);
}

void DeadCameraMode::PostUpdate() {
    if (!Target) return;
    UpdateFOV();
    Bearing view = Math::ToSpherical(CameraNode().Forward());
    // In radians: a speed of 0.5 takes about 12.6 s for a full circle. Only the yaw builds up, as
    // the next line sets the pitch afresh.
    view.Yaw += config->GetFloat("RotationSpeed") * Time::Delta();
    view.SetDegreesDown(config->GetFloat("Angle"));
    if (collision && config->GetBool("Collision")) {
        ApproachDistance(collision
                             ->ProcessCollision(cameraTarget, GetTargetHeadPos(), CameraNode().Forward(),
                                                config->GetFloat("Distance"))
                             .Distance);
    }
    // Has to come before the position, which is measured back along the new forward direction.
    CameraNode().SetForward(Math::ToCartesian(view));
    cameraTarget = Target->Position() + GetOffsetPos();
    CameraNode().SetPosition(cameraTarget - CameraNode().Forward() * targetDistance);
}

Vec3 DeadCameraMode::DrawOffset() const { return Target ? Target->DrawOffset() : Vec3(0); }

void ShopCameraMode::Init() {
    CameraMode::Init();
    PositionFinderInit();
}

void ShopCameraMode::SetCameraTarget(Ref<Node> target) {
    Target = target;
    PositionFinderInit();
}

void ShopCameraMode::PositionFinderInit() {
    if (!Target) return;
    if (!positionFinder) positionFinder = Node::Create("Position Finder");
    // Shares the item's parent, so it moves along with that. An item at local (1, 0, 3) gets its
    // viewpoint at (-2, 0, 3).
    positionFinder->SetParent(Target->Parent());
    positionFinder->SetLocalPose({ViewpointIndent, Target->LocalPosition().y, Target->LocalPosition().z},
                                 Target->LocalRotation());
    positionFinder->LookAt(Target->Position());
}

void ShopCameraMode::GameUpdate() {
    if (!positionFinder) return;
    // Covers a fixed share per call, so it slows as it nears: at 0.01, about 37% of the way is
    // left after 100 frames.
    CameraNode().SetPose(Lerp(CameraNode().Position(), positionFinder->Position(), CameraSpeed),
                         Slerp(CameraNode().Rotation(), positionFinder->Rotation(), CameraSpeed));
}

void EmptyCameraMode::Init() {
    CameraMode::Init();
    CameraNode().LookAt(cameraTarget);
}

}  // namespace game

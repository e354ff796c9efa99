#include "game/camera/collision/CameraCollision.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/config/Configs.h"

using namespace engine;

namespace game {
namespace {

/// Metres from the camera within which something see-through looms over the picture.
constexpr float NearView = 5;
/// Seconds between looks at that part of the view; a fade holds for longer without a report.
constexpr float ViewCheckPeriod = 0.05f;
/// Metres from the eye within which what is marked to, as a tree's trunk, fades out altogether.
constexpr float GrazedWithin = 0.6f;

}  // namespace

Ref<CameraCollision> CameraCollision::Instance() { return SceneInstance<CameraCollision>::Get(); }

void CameraCollision::OnCreate() {
    SceneInstance<CameraCollision>::Set(this);
    config = GetNode()->Get<CollisionConfig>();
}

void CameraCollision::OnStart() {
    CameraManager::Instance()->SceneCamera->NearClip = config->GetFloat("NearClipPlane");
}

CameraCollision::Room CameraCollision::ProcessCollision(Vec3 cameraTarget, Vec3 targetHead, Vec3 dir,
                                                        float distance) const {
    const ViewCollision* strategy = GetCollisionAlgorithm(config->GetSelection("CollisionAlgorithm"));
    if (!collides || !strategy) return {1, distance};
    const float share = TargetCollision::CalculateTarget(*config, targetHead, cameraTarget);
    const Vec3 from = Lerp(targetHead, cameraTarget, share);
    // The strategies look from the look-at point toward the camera; what hides the head from there fades as well.
    ViewCollision::FadeBetween(*config, targetHead, from);
    return {share, strategy->Process(*config, from, dir, distance)};
}

void CameraCollision::FadeInView(Vec3 lookAt, Ref<Node> followed) {
    const Ref<Camera> camera = CameraManager::Instance()->SceneCamera;
    if (!collides || !camera || (sinceViewCheck += Time::Delta()) < ViewCheckPeriod) return;
    sinceViewCheck = 0;
    const Vec3 eye = camera->GetNode()->Position();
    const float depth = Distance(eye, lookAt);
    ViewCollision::FadeInView(*config, *camera, std::min(depth, NearView));
    ViewCollision::FadeAway(*config, eye, GrazedWithin);
    // From further off, the cast toward the look-at point passes over what hides the body below it, as a tree's crown
    // before a car or a mech seen from far behind. Nearer, the view's own fading covers it.
    if (followed && depth > NearView) ViewCollision::FadeBefore(*config, eye, followed->Position(), lookAt.y);
}

ViewCollision::CollisionClass CameraCollision::GetCollisionClass(const Collider& collider) const {
    return ViewCollision::GetCollisionClass(collider, *config);
}

const ViewCollision* CameraCollision::GetCollisionAlgorithm(std::string_view algorithm) const {
    if (algorithm == "Simple") return &simpleCollision;
    if (algorithm == "Spherical") return &sphericalCollision;
    if (algorithm == "Volumetric") return &volumetricCollision;
    return nullptr;
}

float CameraCollision::GetRaycastTolerance() const { return config->GetFloat("RaycastTolerance"); }
float CameraCollision::GetClipSpeed() const { return config->GetFloat("ClipSpeed"); }
float CameraCollision::GetReturnSpeed() const { return config->GetFloat("ReturnSpeed"); }
float CameraCollision::GetTargetClipSpeed() const { return config->GetFloat("TargetClipSpeed"); }
float CameraCollision::GetReturnTargetSpeed() const { return config->GetFloat("ReturnTargetSpeed"); }
float CameraCollision::GetHeadOffset() const { return config->GetFloat("HeadOffset"); }

}  // namespace game

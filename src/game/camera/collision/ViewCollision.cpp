/*
 * Finds how far from the look-at point the camera may stand, and fades see-through things in its
 * way. TargetCollision first tells how far the look-at point may lie from the head; a strategy
 * then casts from there toward the camera. The strategies differ in the shape of their cast and
 * share FreeDistance, which turns hits into a distance. GetCollisionClass sorts colliders by
 * marker and tag, and each fading query ends in Fade, which reports to the TransparencyManager.
 * Those reports lapse, so the queries have to be repeated for a fade to hold.
 */
#include "game/camera/collision/ViewCollision.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/config/Config.h"
#include "game/core/Layers.h"

using namespace engine;

namespace game {
namespace {

/// Triggers never matter to the camera. What stands on its own layer is seen by nothing else.
const QueryFilter Solids{LayerMask::Castable() | LayerMask{layers::CameraOnly}, false};
/// What only the camera sees, as leaves and awnings: a query of it alone passes over the ground and the walls.
const QueryFilter SeenOnly{LayerMask{layers::CameraOnly}, false};
constexpr float EnclosingRadius = 0.05f;  ///< Metres.
// Added to the ordinary clearance for the fan of rays, which strays to the sides of the camera's
// line.
constexpr float FanClearance = 0.5f;
/// Metres to either side of the middle of what the camera follows, and the least height of it.
constexpr float BodyHalfWidth = 0.5f;
constexpr float LeastBodyHeight = 1.8f;

}  // namespace

// The first match decides: a trigger is never solid, and an ignore marker or tag beats a
// see-through one.
ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const Collider& collider, const Config& config) {
    if (collider.IsTrigger()) return CollisionClass::Trigger;
    const Node& node = *collider.GetNode();
    const Ref<IgnoreCollision> marker = node.Get<IgnoreCollision>();
    if ((marker && marker->IsWorkingForCurrentCamera()) || node.HasTag(config.GetString("IgnoreCollisionTag")))
        return CollisionClass::Ignore;
    const bool seeThrough =
        node.Get<TransparentCollision>() || node.HasTag(config.GetString("TransparentCollisionTag"));
    return seeThrough ? CollisionClass::IgnoreTransparent : CollisionClass::Collision;
}

// The nearest solid hit decides, whatever the order of the hits: with a distance of 10, a
// clearance of 0.5 and walls at 6 and 4, the camera gets 3.5. See-through hits fade even when they
// lie behind that wall.
float ViewCollision::FreeDistance(const Config& config, const std::vector<RayHit>& hits, float clearance,
                                  float distance) {
    float free = distance;
    for (const RayHit& hit : hits) {
        const CollisionClass kind = GetCollisionClass(*hit.Shape, config);
        if (kind == CollisionClass::Collision) free = std::min(free, hit.Distance - clearance);
        if (kind == CollisionClass::IgnoreTransparent) Fade(config, *hit.Shape);
    }
    // A wall nearer than the clearance makes `free` negative; the lower bound keeps the camera at
    // least MinDistance away.
    return Clamp(free, config.GetFloat("MinDistance"), distance);
}

void ViewCollision::FadeAround(const Config& config, Vec3 point, float reach) {
    for (const Ref<Collider>& collider : Physics::OverlapSphere(point, reach, Solids)) Fade(config, *collider);
}

void ViewCollision::FadeBetween(const Config& config, Vec3 from, Vec3 to) {
    // The small spheres catch a collider that encloses either end, which the ray between them need
    // not report.
    for (const Vec3 end : {from, to}) FadeAround(config, end, EnclosingRadius);
    for (const RayHit& hit : Physics::RaycastAll({from, to - from}, Distance(from, to), Solids))
        Fade(config, *hit.Shape);
}

// Overlaps the pyramid that the camera sees, cut off at `depth`. With a field of view of 60
// degrees and a depth of 5, its far side reaches tan(30) * 5, about 2.9, up and down, and that
// times the aspect to the sides. An orthographic view has no such pyramid.
void ViewCollision::FadeInView(const Config& config, const Camera& camera, float depth) {
    if (camera.Orthographic || depth <= 0) return;
    const Node& eye = *camera.GetNode();
    const float up = std::tan(camera.FieldOfView * DegToRad / 2) * depth;
    const Vec3 across = eye.Right() * (up * camera.Aspect());
    const Vec3 far = eye.Position() + eye.Forward() * depth;
    const std::array<Vec3, 5> pyramid{eye.Position(), far - across - eye.Up() * up, far - across + eye.Up() * up,
                                      far + across - eye.Up() * up, far + across + eye.Up() * up};
    for (const Ref<Collider>& collider : Physics::OverlapHull(pyramid, Solids)) Fade(config, *collider);
}

void ViewCollision::FadeBefore(const Config& config, Vec3 eye, Vec3 foot, float top) {
    // Points from the body toward the eye along the ground. Straight above the body it has no
    // length to normalize, so a fixed axis stands in.
    const Vec3 toward = Flat(eye - foot);
    const Vec3 back =
        LengthSquared(toward) > SmallestFloat ? Normalized(toward) * BodyHalfWidth : axis::Back * BodyHalfWidth;
    const Vec3 side = Cross(axis::Up, back);
    // A look-at point low on the body still gives a box 1.8 high: with the foot at 0, a top of 1
    // becomes 1.8 and a top of 3 stays.
    const Vec3 head = WithY(foot, std::max(top, foot.y + LeastBodyHeight));
    // A box round the body, so that the wedge keeps its volume even seen from straight above.
    const std::array<Vec3, 9> wedge{eye,
                                    foot - side - back,
                                    foot + side - back,
                                    foot - side + back,
                                    foot + side + back,
                                    head - side - back,
                                    head + side - back,
                                    head - side + back,
                                    head + side + back};
    for (const Ref<Collider>& collider : Physics::OverlapHull(wedge, SeenOnly)) Fade(config, *collider);
}

void ViewCollision::FadeAway(const Config& config, Vec3 eye, float reach) {
    for (const Ref<Collider>& collider : Physics::OverlapSphere(eye, reach, Solids)) {
        // The marker component itself is needed here; the see-through tag alone does not make a
        // thing vanish when grazed.
        const Ref<TransparentCollision> marker = collider->GetNode()->Get<TransparentCollision>();
        if (marker && marker->FadesOutClose) Fade(config, *collider, 0);
    }
}

void ViewCollision::Fade(const Config& config, const Collider& collider, std::optional<float> alpha) {
    // The overlap and ray queries pass on whatever they touch, so solid, ignored and trigger
    // colliders drop out here.
    if (GetCollisionClass(collider, config) != CollisionClass::IgnoreTransparent) return;
    // What the camera follows keeps its own parts, as a walker its legs, which stand all about the look-at point, and
    // so does what holds it, as the weapon stand a gun on show.
    const Ref<CameraMode> mode = CameraManager::Instance()->GetCurrentCameraMode();
    const Ref<Node> node = collider.GetNode();
    if (mode && mode->Target && (node->IsWithin(mode->Target) || mode->Target->IsWithin(node))) return;
    // Tests whether an alpha was given, not its value, so 0 is a valid request to fade out
    // altogether.
    if (alpha) {
        TransparencyManager::Instance()->UpdateObject(node, *alpha);
    } else {
        TransparencyManager::Instance()->UpdateObject(node);
    }
}

// `dir` points from the camera to the look-at point, so the ray runs against it. It reaches beyond
// the camera by the clearance: at a distance of 10 and a clearance of 0.5, a wall at 10.3 still
// pulls the camera in to 9.8.
float SimpleCollision::Process(const Config& config, Vec3 cameraTarget, Vec3 dir, float distance) const {
    const float clearance = config.GetFloat("RaycastTolerance");
    return FreeDistance(config, Physics::RaycastAll({cameraTarget, -dir}, clearance + distance, Solids), clearance,
                        distance);
}

float SphericalCollision::Process(const Config& config, Vec3 cameraTarget, Vec3 dir, float distance) const {
    const float clearance = config.GetFloat("SphereCastTolerance");
    const float radius = config.GetFloat("SphereCastRadius");
    // Starting one radius behind the look-at point makes up for the sphere's own size: with a
    // radius of 0.3 and a facing wall at 6, the sphere travels from -0.3 to 5.7, which is again 6.
    const Vec3 start = cameraTarget + dir * radius;
    const bool startsInside =
        std::ranges::any_of(Physics::OverlapSphere(start, radius, Solids), [&](const Ref<Collider>& collider) {
            return GetCollisionClass(*collider, config) == CollisionClass::Collision;
        });
    // If the sphere already overlaps something solid, a thin ray from another radius further back
    // takes its place. See-through and ignored colliders do not cause that change.
    const auto hits = startsInside
                          ? Physics::RaycastAll({start + dir * radius, -dir}, clearance + distance - radius, Solids)
                          : Physics::SphereCastAll({start, -dir}, radius, radius + distance, Solids);
    return FreeDistance(config, hits, clearance, distance);
}

// Casts four rays from the look-at point, each aimed one unit beside the camera's place along a
// world axis. The axes do not turn with the view, so when it runs along one of them, two rays go
// straight down the middle. One wall may be hit several times, which does no harm, as the nearest
// hit decides.
float VolumetricCollision::Process(const Config& config, Vec3 cameraTarget, Vec3 dir, float distance) const {
    const float clearance = config.GetFloat("RaycastTolerance");
    std::vector<RayHit> hits;
    for (const Vec3& spread : {axis::Left, axis::Forward, axis::Right, axis::Back}) {
        std::ranges::copy(Physics::RaycastAll({cameraTarget, spread - dir * distance}, clearance + distance, Solids),
                          std::back_inserter(hits));
    }
    return FreeDistance(config, hits, clearance + FanClearance, distance);
}

// Gives the share of the way from head to look-at point that is free: over a length of 2 with a
// clearance of 0.3, a wall at 1.3 gives 0.5. The first solid hit decides, so this relies on hits
// that come nearest first. See-through things are passed over and not faded here.
float TargetCollision::CalculateTarget(const Config& config, Vec3 targetHead, Vec3 cameraTarget) {
    const float clearance = config.GetFloat("TargetSphereRadius");
    const float length = Distance(targetHead, cameraTarget);
    for (const RayHit& hit : Physics::RaycastAll({targetHead, cameraTarget - targetHead}, clearance + length, Solids)) {
        if (ViewCollision::GetCollisionClass(*hit.Shape, config) == ViewCollision::CollisionClass::Collision)
            return Clamp01((hit.Distance - clearance) / length);
    }
    return 1;
}

}  // namespace game

#include "game/player/sensors/ClimbingSensors.h"

#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {

namespace {
constexpr float WallMemory = 0.5f;  // Seconds without a check after which the last wall is forgotten.
/// The least cosine between a ray and the way into the wall it meets, so about 53 degrees off square.
constexpr float HeadOnShare = 0.6f;
}  // namespace

ClimbingSensors::Reading ClimbingSensors::CheckWall() {
    if (disabled || Time::Now() - lastCheckTime > WallMemory) prevHasWall = false;
    if (disabled) return {};

    const bool top = SeesWallFrom(TopPoint);
    const bool bottom = SeesWallFrom(BottomPoint);
    Reading reading{.HasWall = top && bottom, .ShouldClimbToTop = bottom && !top};
    if (!reading.HasWall && prevHasWall) {
        reading.HasWall = timer < maxNoWallTick;
        timer = reading.HasWall ? timer + 1 : 0;
    }
    prevHasWall = reading.HasWall;
    lastCheckTime = Time::Now();
    return reading;
}

bool ClimbingSensors::FacesWall() const { return !disabled && SeesWallFrom(TopPoint) && SeesWallFrom(BottomPoint); }

bool ClimbingSensors::SeesWallFrom(Ref<Node> point) const {
    const Ray ray{point->Position(), playerTransform->Forward()};
    // A wall met at a slant is one the hero runs along, not into: it gives no grip.
    const auto found = Physics::Raycast(ray, RaycastLength, HookLayerMask);
    const bool hit = found && -Dot(found->Normal, Normalized(ray.Direction)) >= HeadOnShare;
    if (DrawDebug) Graphics::DebugLine(ray.Origin, ray.PointAt(RaycastLength), hit ? colors::Green : colors::Red);
    return hit;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
    disabled = true;
    CallAfter(disableTime, [this] { EnableSensors(); });
}

}  // namespace game

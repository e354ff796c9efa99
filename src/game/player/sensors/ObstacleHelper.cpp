/*
 * Finds an obstacle ahead in two casts: one forward from 0.5 m up for a steep face, then one down
 * onto its top, which GetType sorts by height and headroom. A miss on either yields an empty
 * Obstacle of type None.
 */
#include "game/player/sensors/ObstacleHelper.h"

#include "engine/physics/Physics.h"

using namespace engine;

namespace game {

namespace {
// Metres.
constexpr float HeightObstacleLow = 1;
constexpr float HeightObstacleMid = 1.5f;
constexpr float HeightObstacleHigh = 3;
constexpr float HeightCharacter = 2;
constexpr float ProbeHeight = 0.5f;
constexpr float TopInset = 0.25f;
constexpr float SurfaceClearance = 0.01f;

constexpr float MaxWallNormalRise = 0.2f;
}  // namespace

Obstacle ObstacleHelper::FindObstacle(Vec3 pos, Vec3 dir, float maxDistance, float maxHeight, LayerMask mask) {
    const auto hits = Physics::RaycastAll({pos + axis::Up * ProbeHeight, dir}, maxDistance, {mask, false});
    const auto wall = std::ranges::find_if(hits, [](const RayHit& hit) { return hit.Normal.y < MaxWallNormalRise; });
    if (wall == hits.end()) return {};

    // With maxHeight 3 and a level ray meeting the wall at 0.5, the downward ray starts at 3.5; a
    // top at 1.2 gives Height 2.3 and, from ground at 0, ObstacleMedium.
    const Vec3 above = wall->Point + dir * TopInset + axis::Up * maxHeight;
    const auto top = Physics::Raycast({above, axis::Down}, maxHeight, {~LayerMask{QueryOnlyLayer}, false});
    if (!top) return {};
    return {GetType(pos, top->Point), top->Point, wall->Normal, top->Distance, wall->Distance};
}

ObstacleType ObstacleHelper::GetType(Vec3 ground, Vec3 wall) {
    // Starts just above the top so as not to hit it, and ends 2 m above it.
    if (Physics::Raycast({wall + axis::Up * SurfaceClearance, axis::Up}, HeightCharacter - SurfaceClearance)) {
        return ObstacleType::None;
    }
    const float height = wall.y - ground.y;
    if (height < HeightObstacleLow) return ObstacleType::ObstacleLow;
    if (height < HeightObstacleMid) return ObstacleType::ObstacleMedium;
    return height < HeightObstacleHigh ? ObstacleType::ObstacleHigh : ObstacleType::None;
}

}  // namespace game

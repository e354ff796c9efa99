/*
 * Switches off collisions between pairs of layers, from a table that names what each restricted
 * layer may still meet. Layers without a row are limited only by the rows of others.
 */
#include "game/core/Layers.h"

#include "engine/physics/Physics.h"

using namespace engine;

namespace game::layers {
namespace {

struct Restriction {
    int Layer;
    LayerMask MeetsOnly;
};

constexpr Restriction Restrictions[] = {
    {Interface, {}},
    {MiniMap, {}},
    {AutoAim, {}},
    {AmbiantSound, {Character}},
    {TrafficPseudoObstacles, {DriverSensor}},
    {DriverSensor, {BigDynamic, Character, TrafficPseudoObstacles}},
    {ObstacleSensor, {BigDynamic, SimpleStaticObject, ComplexStaticObject}},
    {Hydrometer, {Water}},
    {CollisionSensor, ~LayerMask{Terrain, Water, CollisionSensor}},
};

}  // namespace

void SetUpCollisions() {
    for (const auto& [layer, meetsOnly] : Restrictions) {
        for (int other = 0; other < LayerCount; ++other) {
            // Nothing here switches a pair on again, so `TrafficPseudoObstacles` and
            // `DriverSensor` must each name the other to meet.
            if (!meetsOnly.Has(other)) Physics::SetLayersCollide(layer, other, false);
        }
    }
}

}  // namespace game::layers

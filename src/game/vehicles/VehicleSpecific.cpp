/*
 * Draws a debug cross on each frame at the hero's seat and at the NPC driver's, if the model asks
 * for it.
 */
#include "game/vehicles/VehicleSpecific.h"

#include "engine/math/Color.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace game {

void VehicleSpecific::OnFrame() {
    if (!ShowDriverStatusesPoint) return;
    const auto mark = [this](Vec3 seat, Color color) {
        const Vec3 center = GetNode()->PointToWorld(seat);
        // Each arm is one unit long, centred on the seat and aligned with the world's axes.
        for (const Vec3 along : {axis::Right, axis::Up, axis::Forward})
            Graphics::DebugLine(center - along / 2.0f, center + along / 2.0f, color);
    };
    mark(PlayerDriverStatusPosition, colors::Green);
    mark(DriverStatusPosition, colors::Red);
}

}  // namespace game

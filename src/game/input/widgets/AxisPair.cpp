/*
 * Creates, feeds and removes up to two virtual axes, where a null pointer marks a direction that
 * is not owned.
 */
#include "game/input/widgets/AxisPair.h"

using namespace engine;

namespace game {

void AxisPair::Create(AxisOption option, const std::string& horizontalName, const std::string& verticalName) {
    using Axis = VirtualInputRegistry::VirtualAxis;
    horizontal = option != AxisOption::OnlyVertical ? Axis::Create(horizontalName) : nullptr;
    vertical = option != AxisOption::OnlyHorizontal ? Axis::Create(verticalName) : nullptr;
}

void AxisPair::Remove() {
    if (horizontal) horizontal->Remove();
    if (vertical) vertical->Remove();
}

void AxisPair::Update(Vec2 value) {
    if (horizontal) horizontal->Update(value.x);
    if (vertical) vertical->Update(value.y);
}

Vec3 AxisPair::Constrain(Vec2 free, Vec2 fixed) const {
    // With OnlyHorizontal, a free point (3, 4) and a fixed point (1, 1) give (3, 1, 0).
    return {horizontal ? free.x : fixed.x, vertical ? free.y : fixed.y, 0};
}

}  // namespace game

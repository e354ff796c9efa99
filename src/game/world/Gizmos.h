#pragma once

#include "engine/math/Color.h"

namespace game {

// Outlines for authoring, drawn for one frame.

void OutlineSphere(engine::Vec3 center, float radius, engine::Color color);
void OutlineBox(engine::Vec3 center, engine::Vec3 size, engine::Quat rotation, engine::Color color);

}  // namespace game

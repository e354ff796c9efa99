/*
 * Tells vehicle kinds and door sides apart; None is -1, so the real kinds count from 0.
 */
#pragma once

#include "engine/base/Enum.h"

namespace game {

enum class VehicleType { None = -1, Car, Any, Motorbike, Bicycle, Tank, Copter, Boat, Plane, Mech };
ENGINE_ENUM_MEMBERS(VehicleType, None, Car, Any, Motorbike, Bicycle, Tank, Copter, Boat, Plane, Mech)

enum class VehicleDoor { LeftDoor, RightDoor };

}  // namespace game

/*
 * Names the kinds of camera mode, by which the director looks modes up and collision markers limit
 * themselves.
 */
#pragma once

#include "engine/base/Enum.h"

namespace game {

enum class CameraModeType {
    ThirdPerson,
    ThirdPersonVehicle,
    RTS,
    RPG,
    LookAt,
    Orbit,
    Dead,
    FPS,
    Debug,
    None,
    Shop,
    Fly,
    ThirdPersonBig
};
// Repeats the enumerators, so a new kind belongs in both lists.
ENGINE_ENUM_MEMBERS(CameraModeType, ThirdPerson, ThirdPersonVehicle, RTS, RPG, LookAt, Orbit, Dead, FPS, Debug, None,
                    Shop, Fly, ThirdPersonBig)

}  // namespace game

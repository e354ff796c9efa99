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
BOOST_DESCRIBE_ENUM(CameraModeType, ThirdPerson, ThirdPersonVehicle, RTS, RPG, LookAt, Orbit, Dead, FPS, Debug, None,
                    Shop, Fly, ThirdPersonBig)

}  // namespace game

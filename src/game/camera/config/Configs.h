/*
 * Stamps out one final Config subclass per parameter set, so that the class name and the string
 * from ClassName come from the same token and cannot drift apart. A set added to the list also
 * needs its own Defaults definition, or linking fails.
 */
#pragma once

#include "game/camera/config/Config.h"

namespace game {

// The parameter sets. Each only fixes its sub-modes and their default values.

#define CAMERA_CONFIG(Name)                                           \
    class Name final : public Config {                                \
    public:                                                           \
        std::string_view ClassName() const override { return #Name; } \
        Modes Defaults() const override;                              \
    }

CAMERA_CONFIG(ThirdPersonConfig);
CAMERA_CONFIG(ThirdPersonConfigBIG);
CAMERA_CONFIG(CarConfig);
CAMERA_CONFIG(FlyConfig);
CAMERA_CONFIG(DeadConfig);
CAMERA_CONFIG(EmptyConfig);
CAMERA_CONFIG(CollisionConfig);
CAMERA_CONFIG(FPSConfig);
CAMERA_CONFIG(DebugConfig);
CAMERA_CONFIG(LookAtConfig);
CAMERA_CONFIG(OrbitConfig);
CAMERA_CONFIG(RPGConfig);
CAMERA_CONFIG(RTSConfig);

#undef CAMERA_CONFIG

}  // namespace game

#pragma once

#include <string_view>

#include "game/input/ControlsType.h"
#include "game/vehicles/VehicleType.h"

namespace game {

/// All that game code knows of the on-screen controls: their values by name, and which panel shows.
class Controls {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static void SetControlsByType(ControlsType type);
    static void SetControlsSubPanel(ControlsType type, int index = 0);
    /// A kind without a panel of its own changes nothing.
    static void SetControlsByVehicle(VehicleType vehicle);
};

}  // namespace game

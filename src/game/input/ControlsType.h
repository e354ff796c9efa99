#pragma once

namespace game {

/// The kinds of control panel.
enum class ControlsType {
    None,
    Any,
    Character,
    OnFoot,
    OnFly,
    Car,
    Tank,
    Moto,
    Bike,
    Boat,
    Copter,
    Plane,
    Mech,
    DropShip,
    Parachute
};

}  // namespace game

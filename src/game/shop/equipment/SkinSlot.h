#pragma once

namespace game {

/// Where a wearable goes: a mesh of the body, or from `Hat` on an attachment point.
enum class SkinSlot {
    Head,
    Face,
    Body,
    Arms,
    Forearms,
    Hands,
    Thighs,
    Shins,
    Foots,
    ExternalBody,
    ExternalFoots,
    ExternalForearms,
    Hair,
    Hat = 100,
    Glass,
    Mask,
    LeftBracelet,
    RightBracelet,
    LeftHuckle,
    RightHuckle,
    LeftPalm,
    RightPalm,
    LeftToe,
    RightToe,
    Chest,
    PistolHolster,
    RightBackHolster,
    LeftBackHolster
};

}  // namespace game

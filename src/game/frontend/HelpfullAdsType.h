#pragma once

#include "engine/base/Enum.h"

namespace game {

/// The kinds of help that watching an ad can buy.
enum class HelpfullAdsType {
    None,
    Heal,
    Time,
    Stamina,
    VehicleRepair,
    Money,
    Ammo,
    FreeMoney,
    FreeGems,
    Experience,
    Energy,
    Ressurect
};
ENGINE_ENUM_MEMBERS(HelpfullAdsType, None, Heal, Time, Stamina, VehicleRepair, Money, Ammo, FreeMoney, FreeGems,
                    Experience, Energy, Ressurect)

}  // namespace game

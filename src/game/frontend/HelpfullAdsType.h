#pragma once

#include <boost/describe/enum.hpp>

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
BOOST_DESCRIBE_ENUM(HelpfullAdsType, None, Heal, Time, Stamina, VehicleRepair, Money, Ammo, FreeMoney, FreeGems,
                    Experience, Energy, Ressurect)

}  // namespace game

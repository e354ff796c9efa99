#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/player/DamageType.h"

namespace game {

class GameItemArmor;

/// Adds up the ratings of the armour that is worn. Damage does not take them into account.
class ArmorManager : public engine::Component {
public:
    int ArmorLevel = 0;

    /// Empty when the scene has none.
    static engine::Ref<ArmorManager> Instance();

    void ArmorEquiped(engine::Ref<GameItemArmor> armor);
    void ArmorUnequiped(engine::Ref<GameItemArmor> armor);
    /// As a share of the damage.
    float GetDefenceValue(DamageType type) const;

private:
    std::vector<engine::Ref<GameItemArmor>> equipedArmor;
};

}  // namespace game

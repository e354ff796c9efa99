#pragma once

#include <vector>

#include "game/player/DamageType.h"

namespace game {

struct DefencePrimitive {
    game::DamageType DamageType = game::DamageType::Instant;
    float DefenceMultiplier = 0;  ///< The share of such damage that is removed.
};

/// How much of each kind of damage an entity shrugs off.
struct Defence {
    std::vector<DefencePrimitive> defencePrimitives{};
    float MinLimit = 0;  ///< The bounds of a multiplier.
    float MaxLimit = 1;

    /// That of the last entry of the kind, or 0.
    float GetValue(DamageType type) const;
    /// Clamps the value and gives it to the first entry of the kind, or to a new one.
    void SetValue(DamageType type, float value);

    /// Takes over the other's limits and entries. Kinds that the other lacks keep their values.
    void Set(const Defence& other);
    /// These two move the limits as well as the multipliers.
    void Add(const Defence& other);
    void Sub(const Defence& other);
};

Defence operator+(const Defence& a, const Defence& b);
Defence operator-(const Defence& a, const Defence& b);
Defence operator*(const Defence& a, float factor);

}  // namespace game

/*
 * Does arithmetic on tables of damage multipliers. New values go through SetValue, which clamps to
 * the limits the table has at that moment, so Set and AddScaled change the limits before the
 * entries.
 */
#include "game/player/Defence.h"

#include <algorithm>

#include "engine/math/Math.h"

namespace game {

namespace {
void AddScaled(Defence& table, const Defence& other, float sign) {
    table.MinLimit += sign * other.MinLimit;
    table.MaxLimit += sign * other.MaxLimit;
    // Kinds that the other table lacks are left alone. With limits 0 to 1 on both sides, adding
    // Bullet 0.4 to 0.3 gives limits 0 to 2 and 0.7.
    for (const auto& [type, multiplier] : other.defencePrimitives) {
        table.SetValue(type, table.GetValue(type) + sign * multiplier);
    }
}

Defence ClampedCopy(const Defence& original) {
    Defence copy;
    // Filling an empty table merges repeated kinds into one entry with the last value, and cuts
    // 1.5 down to a MaxLimit of 1.
    copy.Set(original);
    return copy;
}
}  // namespace

float Defence::GetValue(DamageType type) const {
    float value = 0;
    for (const DefencePrimitive& entry : defencePrimitives) {
        if (entry.DamageType == type) value = entry.DefenceMultiplier;
    }
    return value;
}

void Defence::SetValue(DamageType type, float value) {
    value = engine::Clamp(value, MinLimit, MaxLimit);
    const auto entry = std::ranges::find(defencePrimitives, type, &DefencePrimitive::DamageType);
    if (entry != defencePrimitives.end()) {
        entry->DefenceMultiplier = value;
    } else {
        defencePrimitives.push_back({type, value});
    }
}

void Defence::Set(const Defence& other) {
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    for (const auto& [type, multiplier] : other.defencePrimitives) SetValue(type, multiplier);
}

void Defence::Add(const Defence& other) { AddScaled(*this, other, 1); }

void Defence::Sub(const Defence& other) { AddScaled(*this, other, -1); }

Defence operator+(const Defence& a, const Defence& b) {
    Defence sum = ClampedCopy(a);
    sum.Add(b);
    return sum;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence difference = ClampedCopy(a);
    difference.Sub(b);
    return difference;
}

Defence operator*(const Defence& a, float factor) {
    Defence scaled = ClampedCopy(a);
    // Each kind is already present, so SetValue overwrites and never grows the vector being
    // walked.
    for (const auto& [type, multiplier] : scaled.defencePrimitives) scaled.SetValue(type, multiplier * factor);
    return scaled;
}

}  // namespace game

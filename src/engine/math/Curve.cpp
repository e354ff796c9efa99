/*
 * Evaluates a curve by binary search for the keys around a time, which relies on their rising
 * order.
 */
#include "engine/math/Curve.h"

#include "engine/math/Math.h"

namespace engine {

float Curve::Evaluate(float time) const {
    if (Keys.empty()) return 0;
    // The first key strictly later, so of keys with equal times the last counts and the interval
    // below is never empty.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin()) return next->Value;
    const Key& previous = *std::prev(next);
    if (next == Keys.end()) return previous.Value;
    const float t = InverseLerp(previous.Time, next->Time, time);
    return Eased ? SmoothStep(previous.Value, next->Value, t) : Lerp(previous.Value, next->Value, t);
}

}  // namespace engine

#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

/// A function of one variable through keys in rising order, level beyond the first and the last.
struct Curve {
    struct Key {
        float Time;
        float Value;
    };

    std::vector<Key> Keys;
    bool Eased = false;  ///< Eases in and out of each key in place of running straight between them.

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : Keys(keys) {}

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
};

}  // namespace engine

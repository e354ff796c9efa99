#pragma once

#include <cstdint>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/math/Math.h"

namespace engine {

/// A seeded stream of random numbers that is the same on every machine.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1) : state(seed) {}

    std::uint64_t Bits();
    /// From 0 to 1, both included.
    float Value();
    /// Both ends included.
    float Float(float low, float high) { return low + (high - low) * Value(); }
    /// The upper end is excluded; equal ends give that number.
    int Int(int low, int high);
    bool Chance(float probability) { return probability >= 1 || Value() < probability; }
    Vec2 InUnitDisc();
    Vec3 InUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

    /// Throws for an empty list.
    const auto& Pick(const auto& list) {
        if (std::empty(list)) throw Error("Cannot pick from an empty list");
        return std::begin(list)[Int(0, static_cast<int>(std::size(list)))];
    }

private:
    std::uint64_t state;
};

/// The game's own stream, seeded by the `Engine`. What is only drawn or heard must not take from it.
RandomStream& Random();

}  // namespace engine

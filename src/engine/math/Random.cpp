/*
 * Derives each kind of random value from one 64-bit state that `Bits` advances. Results depend on
 * the number and order of draws, so adding, removing or reordering one changes everything later in
 * the stream.
 */
#include "engine/math/Random.h"

#include "engine/base/ProcessState.h"

namespace engine {

// SplitMix64.
std::uint64_t RandomStream::Bits() {
    std::uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

float RandomStream::Value() {
    constexpr int FloatBits = 24;
    // The top 24 bits fit a float exactly; dividing by 2^24 - 1 lets the largest give exactly 1.
    return static_cast<float>(Bits() >> (64 - FloatBits)) / ((1 << FloatBits) - 1);
}

int RandomStream::Int(int low, int high) {
    const std::int64_t span = std::int64_t(high) - low;
    if (span == 0) return low;
    const auto steps = static_cast<std::int64_t>(Bits() % static_cast<std::uint64_t>(std::abs(span)));
    // Reversed ends count downward: `Int(5, 2)` gives 5, 4 or 3.
    return static_cast<int>(span > 0 ? low + steps : low - steps);
}

Vec2 RandomStream::InUnitDisc() {
    const float angle = Float(0, 2 * Pi);
    // The root spreads points evenly over the area; without it they would crowd the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomStream::InUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 RandomStream::OnUnitSphere() {
    const float height = Float(-1, 1);
    const float angle = Float(0, 2 * Pi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quat RandomStream::Rotation() {
    const Quat heading = LookRotation(OnUnitSphere());
    return heading * AngleAxis(Float(0, 360), axis::Forward);
}

RandomStream& Random() { return ProcessState<RandomStream>(); }

}  // namespace engine

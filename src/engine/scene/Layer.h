#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

inline constexpr int LayerCount = 32;
inline constexpr int DefaultLayer = 0;
/// Casts and overlaps pass this layer by, unless their mask asks for it.
inline constexpr int UncastLayer = 2;
/// Meets nothing, and casts and overlaps pass it by unless their mask asks for it: shapes that only some queries
/// look for.
inline constexpr int QueryOnlyLayer = 31;

/// A set of layer numbers: `LayerMask{Ground, Walls}`.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(std::initializer_list<int> layers) {
        for (const int layer : layers) bits |= 1u << layer;
    }

    static constexpr LayerMask All() { return ~LayerMask(); }
    static constexpr LayerMask Castable() { return ~LayerMask{UncastLayer, QueryOnlyLayer}; }

    constexpr bool Has(int layer) const { return bits >> layer & 1; }
    constexpr std::uint32_t Bits() const { return bits; }

    constexpr LayerMask operator~() const { return FromBits(~bits); }
    constexpr LayerMask operator|(LayerMask other) const { return FromBits(bits | other.bits); }
    constexpr LayerMask operator&(LayerMask other) const { return FromBits(bits & other.bits); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr LayerMask FromBits(std::uint32_t value) {
        LayerMask mask;
        mask.bits = value;
        return mask;
    }

    std::uint32_t bits = 0;
};

}  // namespace engine

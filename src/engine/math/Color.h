/*
 * Holds colours as four floats and converts them to and from packed integers. Arithmetic works on
 * floats and may leave 0..1; the range is enforced only on packing and on the blend factor of
 * `Lerp`.
 */
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

/// A display colour with straight alpha, each channel nominally 0..1. Arithmetic does not clamp.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    /// Darker below 1 and brighter above, with the same alpha.
    constexpr Color Shaded(float factor) const { return {R * factor, G * factor, B * factor, A}; }
    /// Four clamped bytes, red lowest, as vertices and textures hold them.
    constexpr std::uint32_t Packed() const {
        // Clamped first so that no channel spills into its neighbour's bits. The half makes the
        // truncating cast round to nearest: 0.5 gives 128.
        const auto byte = [](float channel) { return std::uint32_t(Clamp01(channel) * 255 + 0.5f); };
        return byte(R) | byte(G) << 8 | byte(B) << 16 | byte(A) << 24;
    }
    // Reads the channels in the order of `Packed`, red lowest, unlike `Hex`, which has red
    // highest.
    static constexpr Color Unpack(std::uint32_t packed) {
        const auto channel = [&](int shift) { return float(packed >> shift & 255) / 255; };
        return {channel(0), channel(8), channel(16), channel(24)};
    }

    // The operators work on alpha too: the difference of two opaque colours has alpha 0, and
    // scaling by a float fades where `Shaded` does not.
    constexpr Color operator+(Color c) const { return {R + c.R, G + c.G, B + c.B, A + c.A}; }
    constexpr Color operator-(Color c) const { return {R - c.R, G - c.G, B - c.B, A - c.A}; }
    constexpr Color operator*(Color c) const { return {R * c.R, G * c.G, B * c.B, A * c.A}; }
    constexpr Color operator*(float f) const { return {R * f, G * f, B * f, A * f}; }
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color Lerp(Color from, Color to, float t) { return from + (to - from) * Clamp01(t); }

namespace colors {
// Alpha is left to its default of 1 wherever three values are given.
inline constexpr Color White{1, 1, 1};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f};
inline constexpr Color Black{0, 0, 0};
// Black underneath, so a `Lerp` from White darkens as it fades: halfway is 0.5 in all four
// channels.
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0};
inline constexpr Color Green{0, 1, 0};
inline constexpr Color Blue{0, 0, 1};
inline constexpr Color Yellow{1, 0.9f, 0};
inline constexpr Color Cyan{0, 1, 1};
inline constexpr Color Magenta{1, 0, 1};
}  // namespace colors

}  // namespace engine

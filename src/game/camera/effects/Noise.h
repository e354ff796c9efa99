#pragma once

#include <array>
#include <vector>

#include "engine/math/Random.h"

namespace game {

/// Gradient noise in one, two and three dimensions.
class Perlin {
public:
    explicit Perlin(engine::RandomStream random);

    float Noise(float x) const;
    float Noise(float x, float y) const;
    float Noise(float x, float y, float z) const;

private:
    static constexpr int TableSize = 256;

    /// Blends the slopes at the corners of the cell that holds the point.
    template <int Dimensions>
    float Blend(engine::Vec3 point, const std::array<engine::Vec3, TableSize>& slopes) const;

    std::array<int, TableSize> permutation;
    std::array<std::array<engine::Vec3, TableSize>, 3> gradients;  ///< By the number of dimensions.
};

/// Octaves of `Perlin` noise, added up in three ways.
class FractalNoise {
public:
    /// A fractional number of octaves ends with a partial one.
    FractalNoise(float h, float lacunarity, float octaves, Perlin noise);

    float HybridMultifractal(float x, float y, float offset) const;
    float RidgedMultifractal(float x, float y, float offset, float gain) const;
    float BrownianMotion(float x, float y) const;

private:
    float Octave(float x, float y, int octave) const;

    Perlin noise;
    std::vector<float> weights;
    float lacunarity;
    int wholeOctaves;
    float remainder;
};

/// Noise that wanders smoothly with the game's time.
class SmoothRandom {
public:
    static engine::Vec3 GetVector3(float speed);
    static float Get(float speed);
};

}  // namespace game

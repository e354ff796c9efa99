/*
 * Produces smooth pseudo-random values for camera shakes. Perlin blends random slopes on a grid,
 * FractalNoise sums it at rising frequencies, and SmoothRandom walks through the result along x as
 * time passes. One table, built from a fixed seed and shared by all calls, serves both of its
 * functions.
 */
#include "game/camera/effects/Noise.h"

#include <numeric>

#include "engine/base/ProcessState.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace game {
namespace {

/// The shakes are only seen, so their table comes from a stream of its own. Drawn from the game's, it would shift all
/// that the game draws after the first shake of a run, and only in the first match of a run, as the table is kept.
constexpr std::uint64_t NoiseSeed = 0x5eed'cafe;

struct SharedNoise {
    FractalNoise Fractal{1.27f, 2.04f, 8.36f, Perlin(RandomStream(NoiseSeed))};
};

}  // namespace

Perlin::Perlin(RandomStream random) {
    // A draw of 384 gives (384 - 256) / 256 = 0.5. The order of the draws decides the table, so
    // another draw in between changes all that follow.
    const auto component = [&] { return float(random.Int(0, 2 * TableSize) - TableSize) / TableSize; };
    for (int i = 0; i < TableSize; ++i) {
        gradients[0][i] = {component(), 0, 0};
        gradients[1][i] = Normalized(Vec3{component(), component(), 0});
        gradients[2][i] = Normalized(Vec3{component(), component(), component()});
    }
    std::iota(permutation.begin(), permutation.end(), 0);
    // Swapping keeps each number in the table exactly once.
    for (int& entry : permutation) std::swap(entry, permutation[random.Int(0, TableSize)]);
}

// Each corner contributes its slope times the distance from it, weighted by nearness. The bits of
// the corner number pick the far side by axis: 5, binary 101, is far in x and z. On a grid point
// the one corner with any weight has no distance, so the noise there is 0.
template <int Dimensions>
float Perlin::Blend(Vec3 point, const std::array<Vec3, TableSize>& slopes) const {
    const Vec3 cell = glm::floor(point);
    const Vec3 within = point - cell;
    // The curve is flat at both ends, so neighbouring cells join without a kink; 0.25 becomes
    // about 0.156.
    const Vec3 eased = within * within * (3.0f - 2.0f * within);
    float sum = 0;
    for (int corner = 0; corner < 1 << Dimensions; ++corner) {
        Vec3 offset = within;
        float weight = 1;
        int hash = 0;
        for (int i = 0; i < Dimensions; ++i) {
            const int far = corner >> i & 1;
            // The mask also wraps negative cells, -1 to 255, so the pattern repeats after 256
            // cells. The sum can reach 511, hence the remainder.
            hash = permutation[(hash + (FloorToInt(cell[i]) & (TableSize - 1)) + far) % TableSize];
            offset[i] -= float(far);
            weight *= far ? eased[i] : 1 - eased[i];
        }
        sum += weight * Dot(slopes[hash], offset);
    }
    return sum;
}

float Perlin::Noise(float x) const { return Blend<1>({x, 0, 0}, gradients[0]); }
float Perlin::Noise(float x, float y) const { return Blend<2>({x, y, 0}, gradients[1]); }
float Perlin::Noise(float x, float y, float z) const { return Blend<3>({x, y, z}, gradients[2]); }

FractalNoise::FractalNoise(float h, float lacunarity, float octaves, Perlin noise)
    : noise(noise),
      lacunarity(lacunarity),
      wholeOctaves(FloorToInt(octaves)),
      remainder(octaves - std::floor(octaves)) {
    // One weight more than there are whole octaves, for the partial one. With the shared values,
    // 8.36 octaves give nine weights, and the second is 2.04 to the power -1.27, about 0.4.
    for (int i = 0; i <= wholeOctaves; ++i) weights.push_back(std::pow(lacunarity, -float(i) * h));
}

float FractalNoise::Octave(float x, float y, int octave) const {
    const float frequency = std::pow(lacunarity, float(octave));
    return noise.Noise(x * frequency, y * frequency);
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (Octave(x, y, 0) + offset) * weights[0];
    float share = result;
    for (int i = 1; i < wholeOctaves; ++i) {
        const float signal = (Octave(x, y, i) + offset) * weights[i];
        // Finer octaves count by the product of those before, so they fade where the coarse ones
        // are weak. After a first value of 0.5, a signal of 0.2 adds 0.1, and a next one of 0.1
        // adds just 0.01.
        share = std::min(share, 1.0f) * signal;
        result += share;
    }
    return result + remainder * Octave(x, y, wholeOctaves) * weights.back();
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
    float result = 0;
    float share = 1;
    for (int i = 0; i < wholeOctaves; ++i) {
        // Highest where the noise crosses zero, which draws the ridges. With offset 1 and gain 2,
        // noise of 0.5 gives a signal of 0.25 and passes half on to the next octave.
        const float ridge = offset - std::abs(Octave(x, y, i));
        const float signal = ridge * ridge * share;
        result += signal * weights[i];
        share = Clamp01(signal * gain);
    }
    return result;
}

float FractalNoise::BrownianMotion(float x, float y) const {
    float result = remainder * Octave(x, y, wholeOctaves) * weights.back();
    for (int i = 0; i < wholeOctaves; ++i) result += Octave(x, y, i) * weights[i];
    return result;
}

Vec3 SmoothRandom::GetVector3(float speed) {
    // The time is read once, so the three axes share one moment and differ by their row in the
    // noise. At speed 10 the coarsest octave crosses a cell in ten seconds.
    const auto along = [x = Time::Now() * 0.01f * speed](float y) {
        return ProcessState<SharedNoise>().Fractal.HybridMultifractal(x, y, 0);
    };
    return {along(15.73f), along(63.94f), along(0.2f)};
}

float SmoothRandom::Get(float speed) {
    return ProcessState<SharedNoise>().Fractal.HybridMultifractal(Time::Now() * speed * 0.0001f, 15.7f, 0.65f);
}

}  // namespace game

#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Math.h"

namespace game {

/// A weighted moving average. The oldest stored sample carries no weight.
template <class Vector>
class MovingAverage {
public:
    /// `weightCoef` is the ratio between the weights of neighbouring samples: 1 gives a plain mean.
    explicit MovingAverage(int numSamples = 10, float weightCoef = 1)
        : samples(std::max(2, numSamples)), weightCoef(weightCoef) {}

    void AddSample(Vector sample) {
        std::shift_right(samples.begin(), samples.end(), 1);
        samples.front() = sample;
        // Summed relative to the newest, so that equal samples give exactly their value.
        Vector sum{};
        float total = 0;
        float weight = 1;
        for (std::size_t i = 0; i + 1 < samples.size(); ++i, weight *= weightCoef) {
            sum += (samples[i] - sample) * weight;
            total += weight;
        }
        value = sample + sum / total;
    }

    Vector GetValue() const { return value; }
    /// Newest first.
    const std::vector<Vector>& GetSamples() const { return samples; }
    /// The value only follows with the next sample.
    void Reset(Vector sample) { std::ranges::fill(samples, sample); }

private:
    std::vector<Vector> samples;
    Vector value{};
    float weightCoef;
};

using InputFilter = MovingAverage<engine::Vec2>;
using PositionFilter = MovingAverage<engine::Vec3>;

}  // namespace game

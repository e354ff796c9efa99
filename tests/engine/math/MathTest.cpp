/*
 * Pins down the conventions and edge cases of the math and text helpers: axes and angle ranges,
 * zero vectors, saturation, range ends and malformed input.
 */
#include "engine/base/Text.h"
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

using namespace engine;

TEST(Math, EulerAnglesFollowTheConventionsAndRoundTrip) {
    EXPECT_THAT(FromEuler(0, 90, 0) * axis::Forward, IsNear(axis::Right, 1e-5));
    EXPECT_THAT(FromEuler(90, 0, 0) * axis::Forward, IsNear(axis::Down, 1e-5));
    EXPECT_THAT(FromEuler(0, 0, 90) * axis::Right, IsNear(axis::Up, 1e-5));
    EXPECT_THAT(ToEuler(FromEuler(-10, -90, 0)), IsNear(Vec3(350, 270, 0), 1e-3));
    // Pitches of 90 and 270 are included because yaw and roll then turn about the same axis, and
    // several triples give one rotation. So the rotations are compared, not the angles.
    for (const Vec3 angles : {Vec3(30, 200, 45), Vec3(300, 10, 350), Vec3(90, 40, 0), Vec3(270, 120, 0), Vec3(0)}) {
        EXPECT_EQ(Angle(FromEuler(ToEuler(FromEuler(angles))), FromEuler(angles)), 0);
    }
}

TEST(Math, DegenerateDirectionsStayFinite) {
    EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(Angle(Vec3(0), Vec3(-1)), 0);
    EXPECT_EQ(LookRotation({}), Quat{});
    EXPECT_EQ(FromToRotation({}, axis::Up), Quat{});
    for (const Vec3 direction : {axis::Up, axis::Down, axis::Back, Vec3(0.6f, 0, 0.8f)}) {
        EXPECT_THAT(LookRotation(direction * 7.0f) * axis::Forward, IsNear(direction, 1e-5));
        // Opposite directions have a zero cross product, so the axis of the half turn must be
        // chosen some other way.
        EXPECT_THAT(FromToRotation(-direction, direction) * -direction, IsNear(direction, 1e-5));
    }
}

TEST(Math, SmoothDampArrivesWithoutOvershootAndTakesTheShortWayRound) {
    float value = 0, velocity = 500;
    // The starting velocity of 500 would carry the value 10 units in one step of 0.02, far past
    // the target of 1.
    for (int i = 0; i < 100; ++i) EXPECT_LE(value = SmoothDamp(value, 1, velocity, 0.2f, 0.02f), 1);
    EXPECT_FLOAT_EQ(value, 1);
    velocity = 0;
    // From 350 to 10 the short way is up through 360, so the first step rises.
    EXPECT_GT(SmoothDampAngle(350, 10, velocity, 0.2f, 0.02f), 350);
}

TEST(Math, ConversionsSaturateAndRoundHalvesToEven) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(FloorToInt(NAN), 0);
    EXPECT_EQ(TruncateToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(FloatText(0.3f * 100), "30");
    EXPECT_EQ(WholeText(-0.2f), "0");
}

TEST(Math, CurvesAreLevelBeyondTheirKeys) {
    const Curve curve{{1, 10}, {3, 30}};
    EXPECT_THAT((std::vector{curve.Evaluate(0), curve.Evaluate(2), curve.Evaluate(9)}),
                testing::ElementsAre(10, 20, 30));
}

TEST(Math, RandomIntegersCoverTheirRangeButNotItsEnd) {
    RandomStream random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Int(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    // An empty range gives its lower bound.
    EXPECT_EQ(random.Int(4, 4), 4);
}

TEST(Text, Utf8RoundTripsAndSurvivesBadBytes) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aЖ€😀")), "aЖ€😀");
    // The stray continuation byte becomes one replacement character, and the two bytes of the
    // cut-off sequence share one.
    EXPECT_EQ(DecodeUtf8("\x80z\xe2\x82"), U"\ufffdz\ufffd");
}

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/math/Curve.h"

namespace {

using engine::Curve;
using engine::Keyframe;

TEST(Curve, WithoutKeysIsZero) {
    Curve curve;
    for (float t : {-5.0f, 0.0f, 100.0f}) {
        EXPECT_EQ(curve.Evaluate(t), 0.0f);
    }
}

TEST(Curve, OneKeyHoldsItsValue) {
    Curve curve({{4.0f, 2.5f, 1.0f, -1.0f}});
    for (float t : {-5.0f, 4.0f, 100.0f}) {
        EXPECT_EQ(curve.Evaluate(t), 2.5f);
    }
}

TEST(Curve, HoldsTheEndValuesOutsideTheKeys) {
    Curve curve(
        {{0.0f, 3.2f, 0.0f, -0.5f}, {60.0f, 2.4f, 0.3f, 0.0f}, {180.0f, 1.7f, -1.0f, 9.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 3.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 3.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(60.0f), 2.4f);
    EXPECT_FLOAT_EQ(curve.Evaluate(180.0f), 1.7f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1000.0f), 1.7f);
}

TEST(Curve, HermiteBetweenKeysUsesOutThenInTangent) {
    struct Case {
        Keyframe a;
        Keyframe b;
        float time;
        float expected;
    };
    const Case cases[] = {
        // Flat tangents: smoothstep. s = 0.25 gives 3s² - 2s³ = 0.15625.
        {{10, 0, 0, 0}, {20, 10, 0, 0}, 15.0f, 5.0f},
        {{10, 0, 0, 0}, {20, 10, 0, 0}, 12.5f, 1.5625f},
        // Tangents equal to the slope of the segment reproduce the straight line, which
        // shows they are taken per unit of time, not per segment.
        {{0, 1, 0, 2}, {2, 5, 2, 0}, 0.5f, 2.0f},
        {{0, 1, 0, 2}, {2, 5, 2, 0}, 1.5f, 4.0f},
        // Only the first key's out-tangent: 3 (s³ - 2s² + s) at s = 0.5.
        {{0, 0, 99, 3}, {1, 0, 0, 99}, 0.5f, 0.375f},
        // Only the second key's in-tangent: 3 (s³ - s²) at s = 0.5.
        {{0, 0, 99, 0}, {1, 0, 3, 99}, 0.5f, -0.375f},
    };
    for (const Case& c : cases) {
        Curve curve({c.a, c.b});
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
    }
}

TEST(Curve, PicksTheSegmentAroundTheTime) {
    Curve curve({{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 1, -4}, {3, 0, -4, 0}});
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.5f), 1.0f, 1e-5f);
}

TEST(Curve, ReadsFromJson) {
    Curve curve;
    auto error = engine::FromJsonText(
        R"({"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 2},
                     {"time": 2, "value": 5, "inTangent": 2, "outTangent": 0}]})",
        curve, "curve");
    ASSERT_FALSE(error) << error->ToString();
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_NEAR(curve.Evaluate(0.5f), 2.0f, 1e-5f);
}

TEST(Curve, KnowsWhenKeysAreOutOfOrder) {
    EXPECT_TRUE(Curve({{0, 1, 0, 0}, {1, 2, 0, 0}}).KeysInTimeOrder());
    EXPECT_FALSE(Curve({{1, 1, 0, 0}, {0, 2, 0, 0}}).KeysInTimeOrder());
}

}  // namespace

/*
 * Pins down the easing curves by value: exact ends, the symmetry between the in, out and in-out
 * forms, a few points worked out by hand, and the conversion between an ease and its name. The
 * end-point and name tests loop over one shared list, and SCOPED_TRACE adds the ease's name to a
 * failure inside a loop. The tests keep no state between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tweens/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Kept by hand: an ease left out of this list is skipped by both loops over it, without any
// failure.
constexpr Ease kEveryEase[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kEveryEase) {
        SCOPED_TRACE(engine::EaseName(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 are held at the ends, even for curves that overshoot in between.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, OutIsInMirroredAndInOutPassesTheMiddle) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(engine::EaseName(f.in));
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            // For quad at t = 0.3, the in curve at 0.7 gives 0.49, so the out curve must give
            // 0.51.
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.0f - EvaluateEase(f.in, 1.0f - t), 1e-5f);
            EXPECT_NEAR(EvaluateEase(f.inOut, t), 1.0f - EvaluateEase(f.inOut, 1.0f - t), 1e-5f);
        }
        EXPECT_NEAR(EvaluateEase(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(EaseTest, PowersAtTheMiddleAndOvershoots) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuart, 0.5f), 0.9375f);
    // The first half is the in curve at double speed and half height: 0.5 * 0.5^3 = 0.0625.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutCubic, 0.25f), 0.0625f);
    // Back pulls back before it starts and springs past the end before it lands.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    // Out-elastic overshoots early, then settles towards 1.
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.95f), 1.0f, 0.01f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesGiveNothing) {
    for (Ease ease : kEveryEase) {
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    EXPECT_EQ(engine::EaseFromName("OutQuart"), Ease::OutQuart);
    // Names match by exact case.
    EXPECT_FALSE(engine::EaseFromName("outquart").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

}  // namespace

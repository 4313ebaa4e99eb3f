#include "autoplay/AutoplayProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float frame = 1.0f / 60.0f;

TEST(AutoplayProfileTest, TheCommandLineNamesOnlyTheHumanProfile) {
    EXPECT_EQ(AutoplayProfile::Named("human"), AutoplayProfile::Kind::Human);
    EXPECT_EQ(AutoplayProfile::Named("Human"), std::nullopt);
    EXPECT_EQ(AutoplayProfile::Named("robot"), std::nullopt);
    EXPECT_EQ(AutoplayProfile::Named(""), std::nullopt);
}

// The near-perfect hands act at once, read for 30 frames, tap the event every 12 frames and
// let go by the frame-ahead rule, whatever the seed and the frame time.
TEST(AutoplayProfileTest, NearPerfectTimesAreFixed) {
    for (float frameTime : {frame, 1.0f / 30.0f}) {
        AutoplayProfile profile(AutoplayProfile::Kind::NearPerfect, 9, frameTime);
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(profile.ReactionFrames(), 0);
            EXPECT_EQ(profile.BoosterReactionFrames(), 0);
            EXPECT_EQ(profile.ReadingFrames(), 30);
            EXPECT_EQ(profile.EventFirstTapFrames(), 12);
            EXPECT_EQ(profile.EventTapGapFrames(), 12);
            EXPECT_EQ(profile.ReleaseTiming(i % 2 == 0), std::nullopt);
        }
    }
}

struct Drawn {
    std::vector<int> reactions;
    std::vector<float> releases;
};

Drawn Draw(uint32_t seed, float frameTime, int count) {
    AutoplayProfile profile(AutoplayProfile::Kind::Human, seed, frameTime);
    Drawn drawn;
    for (int i = 0; i < count; ++i) {
        drawn.reactions.push_back(profile.ReactionFrames());
        drawn.releases.push_back(*profile.ReleaseTiming(false));
    }
    return drawn;
}

TEST(AutoplayProfileTest, AHumanSeedDrawsTheSameTimesEveryRun) {
    Drawn first = Draw(7, frame, 200);
    Drawn again = Draw(7, frame, 200);
    Drawn other = Draw(8, frame, 200);
    EXPECT_EQ(first.reactions, again.reactions);
    EXPECT_EQ(first.releases, again.releases);
    EXPECT_NE(first.releases, other.releases);
}

// A person: reactions of about a quarter of a second (never under 0.15 s, sometimes over a
// second), releases some 22 ms either way with about one in twelve misjudged by 60 ms or
// more, most of those early; worse when hurried. Times are the same in seconds at any
// frame rate.
TEST(AutoplayProfileTest, HumanTimesAreAPersons) {
    const int count = 20000;
    Drawn drawn = Draw(11, frame, count);
    double reactionSum = 0.0;
    int slowest = 0;
    for (int reaction : drawn.reactions) {
        EXPECT_GE(reaction, 9);
        reactionSum += reaction * frame;
        slowest = std::max(slowest, reaction);
    }
    EXPECT_NEAR(reactionSum / count, 0.25 + 0.1 * 0.75, 0.02);
    EXPECT_GE(slowest * frame, 1.0f);

    int misjudged = 0;
    int early = 0;
    double squares = 0.0;
    int steady = 0;
    for (float release : drawn.releases) {
        if (std::fabs(release) >= 0.06f) {
            ++misjudged;
            early += release < 0.0f ? 1 : 0;
        } else {
            squares += static_cast<double>(release) * release;
            ++steady;
        }
    }
    EXPECT_NEAR(static_cast<double>(misjudged) / count, 0.08, 0.01);
    EXPECT_NEAR(static_cast<double>(early) / misjudged, 0.65, 0.05);
    EXPECT_NEAR(std::sqrt(squares / steady), 0.022, 0.002);

    AutoplayProfile hurried(AutoplayProfile::Kind::Human, 11, frame);
    int hurriedMisjudged = 0;
    for (int i = 0; i < count; ++i) {
        hurriedMisjudged += std::fabs(*hurried.ReleaseTiming(true)) >= 0.06f ? 1 : 0;
    }
    EXPECT_GT(hurriedMisjudged, misjudged * 3 / 2);

    Drawn slowFrames = Draw(11, 1.0f / 30.0f, count);
    double slowSum = 0.0;
    for (int reaction : slowFrames.reactions) {
        slowSum += reaction / 30.0;
    }
    EXPECT_NEAR(slowSum / count, reactionSum / count, 0.02);
}

TEST(AutoplayProfileTest, AHumanReadsScreensAndTapsEventsAtAPersonsPace) {
    AutoplayProfile profile(AutoplayProfile::Kind::Human, 3, frame);
    for (int i = 0; i < 500; ++i) {
        int reading = profile.ReadingFrames();
        EXPECT_GE(reading, 60);
        EXPECT_LE(reading, 150);
        EXPECT_GE(profile.EventFirstTapFrames(), 27) << "found and aimed at after a reaction";
        int gap = profile.EventTapGapFrames();
        EXPECT_GE(gap, 9);
        EXPECT_LE(gap, 18);
        EXPECT_GE(profile.BoosterReactionFrames(), 27);
    }
}

}  // namespace

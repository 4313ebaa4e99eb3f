/*
 * Checks how a mission's progress grows, when it stops growing and when it resets, on plain
 * Mission values without an engine.
 */
#include <gtest/gtest.h>

#include "common/Mission.h"

namespace {

TEST(MissionTest, ProgressGrowsPastTheGoalOnceAndSingleMissionsFallBack) {
    Mission mission;
    mission.goal = 10;
    mission.AddProgress(8);
    mission.AddProgress(7);
    EXPECT_EQ(mission.GetProgress(), 15);
    EXPECT_TRUE(mission.IsCompleted());
    // Progress is not cut to the goal: 8 + 7 gives 15 of 10. Only progress added after completion
    // is ignored, so this 5 changes nothing.
    mission.AddProgress(5);
    EXPECT_EQ(mission.GetProgress(), 15);
    EXPECT_EQ(mission.GetCompletionPropertion(), 1.0f);

    mission.type = "Single";
    // At 15 of 10 the mission counts as completed and keeps its progress; at 4 of 10 the same call
    // clears it.
    mission.ResetIfSingleAndNotCompleted();
    EXPECT_EQ(mission.progress, 15);
    mission.progress = 4;
    EXPECT_FLOAT_EQ(mission.GetCompletionPropertion(), 0.4f);
    mission.ResetIfSingleAndNotCompleted();
    EXPECT_EQ(mission.progress, 0);

    mission.type = "Total";
    mission.progress = 4;
    mission.ResetIfSingleAndNotCompleted();
    EXPECT_EQ(mission.progress, 4);
}

TEST(MissionTest, CompletionShareStaysBetweenZeroAndOne) {
    EXPECT_EQ(Mission::CompletionShare(-3, 10), 0.0f);
    EXPECT_EQ(Mission::CompletionShare(25, 10), 1.0f);
    // A goal below 1 is reached, never a division by zero.
    EXPECT_EQ(Mission::CompletionShare(0, 0), 1.0f);
}

}  // namespace

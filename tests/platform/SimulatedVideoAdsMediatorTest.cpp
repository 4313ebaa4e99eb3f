/*
 * Plays simulated reward videos through the mediator and checks that each request is answered
 * once, with true only when its video ran to the end.
 */
#include "platform/desktop/SimulatedVideoAdsMediator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "frontend/SimulatedVideoPopup.h"
#include "match/MatchFixture.h"

namespace {

class SimulatedVideoAdsMediatorTest : public MatchFixture {
protected:
    void SetUp() override { LoadContent(); }

    RewardVideoCompleteDelegate Record() {
        // Answers are kept in order of arrival, so a double answer shows too.
        return [this](bool earned) { answers.push_back(earned); };
    }

    std::vector<bool> answers;
};

TEST_F(SimulatedVideoAdsMediatorTest, OneVideoAtATimeAndASecondOneEndsAtOnceNotEarned) {
    SimulatedVideoAdsMediator& mediator = simulatedAdsMediator();
    EXPECT_TRUE(mediator.IsAvailable());
    ASSERT_TRUE(mediator.IsRewardVideoReady(RewardData()));
    mediator.PlayRewardVideo("DoubleCoins", Record());
    EXPECT_FALSE(mediator.IsRewardVideoReady(RewardData()));
    EXPECT_FALSE(mediator.HasRewardVideo(RewardData()));
    // The first video is still running, so this request is refused at once with false, while the
    // first one's answer is still to come.
    mediator.PlayRewardVideo("DoubleCoins", Record());
    EXPECT_EQ(answers, std::vector<bool>{false});

    StepSeconds(SimulatedVideoPopup::videoSeconds);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(mediator.IsRewardVideoReady(RewardData())) << "ready again once it has answered";
}

TEST_F(SimulatedVideoAdsMediatorTest, AVideoGoneBeforeItsEndAnswersOnceNotEarned) {
    simulatedAdsMediator().PlayRewardVideo("ReplaceMission", Record());
    SimulatedVideoPopup* video = engine.FindObjectOfType<SimulatedVideoPopup>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->rewardText->text(), "for the reward ReplaceMission");
    Step(30);
    // Destroying the popup early has to answer false, and the 300 steps that follow would let a
    // second answer show up.
    engine.Destroy(video->gameObject());
    Step(300);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace

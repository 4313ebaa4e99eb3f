#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RewardData.h"
#include "common/RewardType.h"
#include "engine/core/Log.h"
#include "platform/desktop/LoggedAdvertising.h"
#include "platform/desktop/NoVideoAdsMediator.h"

namespace {

using engine::Log;
using engine::LogLevel;

class AdvertisingTest : public ::testing::Test {
protected:
    AdvertisingTest() {
        logging = log.OnMessage().Subscribe(
            [this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }

    Log log;
    std::vector<std::string> lines;
    // Declared last and therefore destroyed first, before the log it listens to and the lines its
    // callback fills.
    engine::Subscription logging;
};

TEST_F(AdvertisingTest, EveryRequestIsLoggedAndAnInterstitialClosesOnce) {
    LoggedAdvertising ads(log);
    int closed = 0;
    ads.ShowBanner();
    ads.ShowInterstitial([&] { ++closed; });
    ads.HideBanner();
    // A null callback is accepted, and the request is still logged like the one before.
    ads.ShowInterstitial(nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Ads: show banner (top, smart)", "Ads: show interstitial",
                                        "Ads: hide banner", "Ads: show interstitial"}));
}

TEST_F(AdvertisingTest, MediatorHasNoVideoAndCompletesARequestUnrewarded) {
    NoVideoAdsMediator mediator(log);
    mediator.Init();
    mediator.OnActivated();
    mediator.CacheRewardVideo("Default");
    RewardData request(RewardType::ReplaceMission, 2);
    EXPECT_FALSE(mediator.IsAvailable());
    EXPECT_FALSE(mediator.HasRewardVideo(request));
    EXPECT_FALSE(mediator.IsRewardVideoReady(RewardData()));

    std::vector<bool> completions;
    mediator.PlayRewardVideo(request.RewardType,
                             [&](bool earned) { completions.push_back(earned); });
    // The callback has already run when `PlayRewardVideo` returns, once and with false, so no
    // reward is earned.
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    mediator.PlayRewardVideo(RewardType::DoubleCoins, nullptr);
    mediator.PlayInterstitial();
    mediator.OnDeactivated();
    // Just the three play requests write a line. Starting, activating, caching, asking for a video
    // and deactivating stay silent.
    EXPECT_EQ(lines, (std::vector<std::string>{"Ads: no rewarded video for ReplaceMission",
                                               "Ads: no rewarded video for DoubleCoins",
                                               "Ads: no interstitial"}));
}

TEST(RewardDataTest, RequestsAndKindsCarryTheGamesNamesAndDefaults) {
    RewardData none;
    EXPECT_EQ(none.RewardType, "");
    EXPECT_EQ(none.Amount, 0);
    EXPECT_EQ(none.Campaing, "Default");
    RewardData replace(RewardType::ReplaceMission, 2);
    EXPECT_EQ(replace.RewardType, "ReplaceMission");
    EXPECT_EQ(replace.Amount, 2);
    EXPECT_EQ(replace.Campaing, "Default");
    // The kinds are plain strings, and their text can differ from the constant's name, so it is
    // checked literally.
    EXPECT_EQ(RewardType::Give200Coins, "200Coins");
    EXPECT_EQ(RewardType::GetHardCurrency, "100HardC");
    EXPECT_EQ(RewardType::DoubleCoins, "DoubleCoins");
}

}  // namespace

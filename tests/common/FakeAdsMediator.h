#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/IAdsMediator.h"

// A mediator whose videos a test plays out by hand: it has a video ready when `ready` is
// set, keeps the completion of each video asked for until the test calls Finish, and
// records what it was asked.
class FakeAdsMediator : public IAdsMediator {
public:
    bool IsAvailable() override { return ready; }
    void Init() override { ++inits; }
    void OnActivated() override { ++activations; }
    void OnDeactivated() override { ++deactivations; }
    void CacheRewardVideo(std::string_view campaingName) override {
        cached.emplace_back(campaingName);
    }
    void PlayRewardVideo(std::string_view campaingName,
                         RewardVideoCompleteDelegate completeDelegate) override {
        played.emplace_back(campaingName);
        pending.push_back(std::move(completeDelegate));
    }
    void PlayInterstitial() override {}
    bool HasRewardVideo(const RewardData&) override { return ready; }
    bool IsRewardVideoReady(const RewardData&) override { return ready; }

    // Ends the oldest video still playing.
    void Finish(bool rewardEarned) {
        RewardVideoCompleteDelegate completion = std::move(pending.front());
        pending.erase(pending.begin());
        if (completion) {
            completion(rewardEarned);
        }
    }

    bool ready = false;
    int inits = 0;
    int activations = 0;
    int deactivations = 0;
    std::vector<std::string> cached;
    std::vector<std::string> played;
    std::vector<RewardVideoCompleteDelegate> pending;
};

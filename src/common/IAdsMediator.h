#pragma once

#include <string_view>

#include "common/RewardData.h"
#include "common/RewardVideoCompleteDelegate.h"

// The advertising mediator behind the rewarded-video manager: caches, reports and plays
// rewarded videos (and plays interstitials). Operations in the order the manager knows them.
class IAdsMediator {
public:
    virtual ~IAdsMediator() = default;

    // Whether video adverts can be shown at all.
    virtual bool IsAvailable() = 0;
    virtual void Init() = 0;
    // The manager became active or inactive.
    virtual void OnActivated() = 0;
    virtual void OnDeactivated() = 0;
    // Starts pre-loading a video for the campaign.
    virtual void CacheRewardVideo(std::string_view campaingName) = 0;
    // Shows a video and calls `completeDelegate` exactly once when it ends, with whether the
    // reward was earned. The manager passes the reward kind as `campaingName`.
    virtual void PlayRewardVideo(std::string_view campaingName,
                                 RewardVideoCompleteDelegate completeDelegate) = 0;
    // A full-screen advert without reward.
    virtual void PlayInterstitial() = 0;
    // Whether a video for the request is loaded.
    virtual bool HasRewardVideo(const RewardData& rewardData) = 0;
    // Whether a video for the request can be shown now.
    virtual bool IsRewardVideoReady(const RewardData& rewardData) = 0;
};

#pragma once

#include "common/IAdsMediator.h"
#include "engine/core/Log.h"

// The desktop's mediator: there are never videos. It reports none available, loaded or
// ready, and a video asked for anyway completes at once without reward, so an offer that
// asks regardless still gets its answer. Requests that show something are logged.
class NoVideoAdsMediator final : public IAdsMediator {
public:
    explicit NoVideoAdsMediator(engine::Log& log) : log_(log) {}

    bool IsAvailable() override;
    void Init() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void CacheRewardVideo(std::string_view campaingName) override;
    void PlayRewardVideo(std::string_view campaingName,
                         RewardVideoCompleteDelegate completeDelegate) override;
    void PlayInterstitial() override;
    bool HasRewardVideo(const RewardData& rewardData) override;
    bool IsRewardVideoReady(const RewardData& rewardData) override;

private:
    engine::Log& log_;
};

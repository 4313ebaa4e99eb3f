/*
 * Reports rewarded videos as unavailable and never ready. A play request is logged and its
 * delegate, when set, gets false before the call returns, so a caller waiting for the outcome
 * still goes on.
 */
#include "platform/desktop/NoVideoAdsMediator.h"

#include <string>

bool NoVideoAdsMediator::IsAvailable() {
    return false;
}

void NoVideoAdsMediator::Init() {}

void NoVideoAdsMediator::OnActivated() {}

void NoVideoAdsMediator::OnDeactivated() {}

void NoVideoAdsMediator::CacheRewardVideo(std::string_view /*campaingName*/) {}

void NoVideoAdsMediator::PlayRewardVideo(std::string_view campaingName,
                                         RewardVideoCompleteDelegate completeDelegate) {
    // The view is copied into a string because operator+ may not accept a string_view.
    log_.Info("Ads: no rewarded video for " + std::string(campaingName));
    if (completeDelegate) {
        completeDelegate(false);
    }
}

void NoVideoAdsMediator::PlayInterstitial() {
    log_.Info("Ads: no interstitial");
}

bool NoVideoAdsMediator::HasRewardVideo(const RewardData& /*rewardData*/) {
    return false;
}

bool NoVideoAdsMediator::IsRewardVideoReady(const RewardData& /*rewardData*/) {
    return false;
}

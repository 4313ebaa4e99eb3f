/*
 * Stands in for a video ad service by opening a popup on the engine and keeping a reference to it.
 * Playing derives the state from that reference, and both readiness queries and PlayRewardVideo
 * depend on it. The completion delegate goes to the popup, or is answered here when a video is
 * already running.
 */
#include "platform/desktop/SimulatedVideoAdsMediator.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "frontend/SimulatedVideoPopup.h"

bool SimulatedVideoAdsMediator::Playing() const {
    // The cast holds because playing_ is set only from SimulatedVideoPopup::Play. A finished video
    // no longer counts, even while its component still exists.
    const auto* video = static_cast<const SimulatedVideoPopup*>(playing_.Get());
    return video != nullptr && !video->finished();
}

bool SimulatedVideoAdsMediator::IsAvailable() {
    return true;
}

void SimulatedVideoAdsMediator::Init() {}

void SimulatedVideoAdsMediator::OnActivated() {}

void SimulatedVideoAdsMediator::OnDeactivated() {}

void SimulatedVideoAdsMediator::CacheRewardVideo(std::string_view /*campaingName*/) {}

void SimulatedVideoAdsMediator::PlayRewardVideo(std::string_view campaingName,
                                                RewardVideoCompleteDelegate completeDelegate) {
    if (Playing()) {
        engine_.log().Info("Ads: a simulated video is playing already; no second one for " +
                           std::string(campaingName));
        // The delegate may be empty, and calling an empty one must be avoided.
        if (completeDelegate) {
            completeDelegate(false);
        }
        return;
    }
    engine_.log().Info("Ads: simulated rewarded video for " + std::string(campaingName));
    playing_ = SimulatedVideoPopup::Play(engine_, campaingName, std::move(completeDelegate)).ref();
}

void SimulatedVideoAdsMediator::PlayInterstitial() {
    engine_.log().Info("Ads: simulated interstitial");
}

bool SimulatedVideoAdsMediator::HasRewardVideo(const RewardData& /*rewardData*/) {
    return !Playing();
}

bool SimulatedVideoAdsMediator::IsRewardVideoReady(const RewardData& /*rewardData*/) {
    return !Playing();
}

/*
 * Passes requests for rewarded videos and interstitials to the advertising mediator and turns its
 * answer into a reward. A standard request is copied to `currentReward`, listeners hear that a
 * video starts, and the mediator gets a callback that counts an earned video for analytics and
 * then runs the caller's completion, which raises the end event and gives the reward. The
 * callbacks hold life-checked references, because an answer can come after the manager or the
 * engine is gone.
 */
#include "progress/VideoAdsManager.h"

#include <utility>

#include "analytics/AnalyticsManager.h"
#include "engine/core/Engine.h"
#include "progress/RewardManager.h"

engine::Events<bool>& VideoAdsManager::OnRewardVideoPlaying() {
    static engine::Events<bool> onRewardVideoPlaying;
    return onRewardVideoPlaying;
}

void VideoAdsManager::Init() {
    if (mediator != nullptr) {
        mediator->Init();
    }
}

void VideoAdsManager::OnEnable() {
    if (!isDuplicate() && mediator != nullptr) {
        mediator->OnActivated();
    }
}

void VideoAdsManager::OnDisable() {
    if (!isDuplicate() && mediator != nullptr) {
        mediator->OnDeactivated();
    }
}

void VideoAdsManager::SetMediator(IAdsMediator* replacement) {
    // Setting the same mediator again would otherwise deactivate, prepare and activate it anew.
    if (replacement == mediator) {
        return;
    }
    // Read once, so that the old mediator's deactivation and the new one's activation go together;
    // an inactive manager only prepares the new one.
    bool active = IsActiveAndEnabled() && !isDuplicate();
    if (active && mediator != nullptr) {
        mediator->OnDeactivated();
    }
    mediator = replacement;
    if (mediator != nullptr) {
        mediator->Init();
        if (active) {
            mediator->OnActivated();
        }
    }
}

bool VideoAdsManager::IsAvailable() {
    return mediator != nullptr && mediator->IsAvailable();
}

void VideoAdsManager::CacheRewardVideo(const RewardData& rewardData) {
    if (mediator != nullptr) {
        mediator->CacheRewardVideo(rewardData.Campaing);
    }
}

void VideoAdsManager::CacheAllRewardedVideos() {
    CacheRewardVideo(RewardData());
}

void VideoAdsManager::PlayRewardVideo(const RewardData& rewardData,
                                      RewardVideoCompleteDelegate onCompleted) {
    // Without a mediator the start event is not raised, yet the standard completion still raises
    // the end event, so listeners can hear false with no true before it.
    if (mediator == nullptr) {
        if (onCompleted) {
            onCompleted(false);
        }
        return;
    }
    OnRewardVideoPlaying().Raise(true);
    // A video may end after its run (a mediator that answers late).
    engine::Ref<engine::Engine> run(&engine(), engine().lifeToken());
    mediator->PlayRewardVideo(
        rewardData.RewardType, [run, completed = std::move(onCompleted)](bool rewardEarned) {
            // When the engine is gone only the analytics count is dropped; the completion below
            // still runs.
            engine::Engine* host = run.Get();
            if (rewardEarned && host != nullptr) {
                if (AnalyticsManager* analytics = AnalyticsManager::Instance(*host)) {
                    analytics->UpdataVideoAdSuccessUserData();
                }
            }
            if (completed) {
                completed(rewardEarned);
            }
        });
    CacheAllRewardedVideos();
}

void VideoAdsManager::PlayStandardRewardVideo(const RewardData& rewardData) {
    // The completion reads `currentReward` when the video ends, so the field must stay unchanged
    // until then.
    currentReward = rewardData;
    engine::Ref<VideoAdsManager> self(this, gameObject().lifeToken());
    PlayRewardVideo(rewardData, [self](bool rewardEarned) {
        // A video may end after the run's managers are gone.
        if (VideoAdsManager* manager = self.Get()) {
            manager->HandleRewardVideoCompleteDelegate(rewardEarned);
        }
    });
}

void VideoAdsManager::PlayInterstitial() {
    if (mediator != nullptr) {
        mediator->PlayInterstitial();
    }
}

bool VideoAdsManager::HasRewardVideo(const RewardData& rewardData) {
    return mediator != nullptr && mediator->HasRewardVideo(rewardData);
}

bool VideoAdsManager::IsRewardVideoReady(const RewardData& rewardData) {
    return mediator != nullptr && mediator->IsRewardVideoReady(rewardData);
}

bool VideoAdsManager::IsVideoReadyFor(std::string_view location) {
    if (IsRewardVideoReady(RewardData())) {
        return true;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->NoVideoAdsAvailable(location);
    }
    CacheAllRewardedVideos();
    return false;
}

void VideoAdsManager::HandleRewardVideoCompleteDelegate(bool rewardEarned) {
    // Raised for an unearned video too, or listeners would go on as if it were still playing.
    OnRewardVideoPlaying().Raise(false);
    if (rewardEarned) {
        RewardManager::GiveReward(currentReward.RewardType, currentReward.Amount);
    }
}

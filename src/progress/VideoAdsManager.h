#pragma once

#include <string_view>

#include "common/IAdsMediator.h"
#include "common/RewardData.h"
#include "common/RewardVideoCompleteDelegate.h"
#include "common/Singleton.h"
#include "engine/core/Events.h"

// Rewarded videos for the whole run: asks the advertising mediator for videos, has the menu
// music pause while one plays (the music controller, above the player data, listens to
// OnRewardVideoPlaying), and hands the reward out (RewardManager) when the mediator reports
// it earned.
//
// The first scene makes it with the app's mediator; one made on demand through Instance has
// none and behaves as a mediator with no videos would: nothing is ready, and a video asked
// for completes at once, not earned. So an offer always gets its answer.
//
// An offer stores its request in `currentReward` and plays a video for it, usually with the
// standard completion (PlayStandardRewardVideo does both).
class VideoAdsManager : public Singleton<VideoAdsManager> {
public:
    VideoAdsManager() = default;
    // `mediator` may be null: then there are no videos.
    explicit VideoAdsManager(IAdsMediator* mediator) : mediator(mediator) {}

    // The mediator, or null when there is none.
    IAdsMediator* mediator = nullptr;
    // The request of the video now playing or last played.
    RewardData currentReward;

    // Puts another mediator in the place of the one in use (the developer panel's simulated
    // videos): the old one is told it is no longer active, the new one is prepared and, while
    // the manager is active, told it is. A video already playing ends on the old one.
    void SetMediator(IAdsMediator* replacement);

    bool IsAvailable();
    // Starts pre-loading a video for the request's campaign.
    void CacheRewardVideo(const RewardData& rewardData);
    void CacheAllRewardedVideos();
    // Raised with true as a video starts and with false by the standard completion.
    static engine::Events<bool>& OnRewardVideoPlaying();

    // Pauses the menu music, has the mediator show a video for the request's kind (it calls
    // `onCompleted` once, when the video ends; a video watched far enough is counted for
    // analytics first, UpdataVideoAdSuccessUserData) and pre-loads the next one.
    void PlayRewardVideo(const RewardData& rewardData, RewardVideoCompleteDelegate onCompleted);
    // Stores the request as `currentReward` and plays a video for it with the standard
    // completion.
    void PlayStandardRewardVideo(const RewardData& rewardData);
    void PlayInterstitial();
    bool HasRewardVideo(const RewardData& rewardData);
    // Whether a video for the request can be shown now, as the mediator says.
    bool IsRewardVideoReady(const RewardData& rewardData);
    // An offer's question before it shows itself: whether a video (for a default request) can
    // be shown now. When none can, analytics hears where one was missed (NoVideoAdsAvailable
    // with `location`) and the next one is pre-loaded.
    bool IsVideoReadyFor(std::string_view location);
    // The standard completion: the menu music resumes and, when the video was watched far
    // enough, `currentReward` is given.
    void HandleRewardVideoCompleteDelegate(bool rewardEarned);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Init() override;
};

#pragma once

#include <string>
#include <string_view>

#include "common/RewardVideoCompleteDelegate.h"
#include "engine/core/Subscription.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class Engine;
class Text;
}  // namespace engine

// The stand-in for a rewarded video while the developer panel's simulated videos are on: a
// full-screen card that counts `videoSeconds` down in real time (a video plays on while the
// game's time stands still) and then reports the reward earned, so the flows behind a video
// (replacing a mission, doubling a match's coins) can be played without an advertising
// network. Its skip button ends it early without the reward, as closing a real video does.
//
// The completion is called exactly once: earned at the end of the countdown, not earned on
// skip (or the back key), and not earned if the card goes before either (a scene change
// under it). The card removes itself when it has answered.
class SimulatedVideoPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/SimulatedVideo";
    static constexpr float videoSeconds = 3.0f;

    // A new card over `engine`'s current scene, for a video of the reward kind `rewardKind`.
    static SimulatedVideoPopup& Play(engine::Engine& engine, std::string_view rewardKind,
                                     RewardVideoCompleteDelegate onCompleted);

    engine::Text* rewardText = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Button* skipButton = nullptr;

    // Real seconds left of the video.
    float secondsLeft() const;
    // The completion has been called.
    bool finished() const { return finished_; }
    // Ends the video without the reward.
    void Skip();

    bool Back() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool rewardEarned);
    void DrawCountdown();

    RewardVideoCompleteDelegate onCompleted_;
    // Summed in double, so that 180 frames of 1/60 s make the full three seconds.
    double elapsed_ = 0.0;
    bool finished_ = false;
    engine::Subscription skip_;
};

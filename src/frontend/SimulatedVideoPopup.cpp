/*
 * Runs a countdown that ends in one answer to the caller. Update, Skip, Back and OnDestroy all
 * lead to Finish, where finished_ lets only the first of them through; the others find the answer
 * already given.
 */
#include "frontend/SimulatedVideoPopup.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

SimulatedVideoPopup& SimulatedVideoPopup::Play(engine::Engine& engine, std::string_view rewardKind,
                                               RewardVideoCompleteDelegate onCompleted) {
    auto& video = Open<SimulatedVideoPopup>(engine, resourcePath, nullptr);
    video.onCompleted_ = std::move(onCompleted);
    if (video.rewardText != nullptr) {
        video.rewardText->SetText("for the reward " + std::string(rewardKind));
    }
    return video;
}

void SimulatedVideoPopup::Awake() {
    if (skipButton != nullptr) {
        skip_ = skipButton->onClick().Subscribe([this] { Skip(); });
    }
    DrawCountdown();
}

float SimulatedVideoPopup::secondsLeft() const {
    double left = static_cast<double>(videoSeconds) - elapsed_;
    return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void SimulatedVideoPopup::Update() {
    if (finished_) {
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime();
    if (elapsed_ >= static_cast<double>(videoSeconds)) {
        Finish(true);
        return;
    }
    DrawCountdown();
}

void SimulatedVideoPopup::DrawCountdown() {
    if (countdownText != nullptr) {
        // Rounded up: 2.1 seconds left shows 3, and 0.4 shows 1. Zero is not drawn, because Update
        // finishes the video first.
        countdownText->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft()))));
    }
}

void SimulatedVideoPopup::Skip() {
    Finish(false);
}

bool SimulatedVideoPopup::Back() {
    Skip();
    return true;
}

void SimulatedVideoPopup::OnDestroy() {
    // Answers only if nothing has yet; after a normal end this call returns at once.
    Finish(false);
}

void SimulatedVideoPopup::Finish(bool rewardEarned) {
    if (finished_) {
        return;
    }
    // Set before the card is closed and the caller is told, so a Skip or OnDestroy reached from
    // either cannot answer again.
    finished_ = true;
    ClosePopup();
    // Taken first: the completion may open screens or even start the next video.
    RewardVideoCompleteDelegate completed = std::move(onCompleted_);
    if (completed) {
        completed(rewardEarned);
    }
}

/*
 * Turns a yes or no answer into a request for a rewarded video. Init has to follow GetInstance,
 * since it stores the mission's index and wires both buttons; Yes then packs that index into the
 * reward it hands to the video manager.
 */
#include "frontend/AdForMissionPopup.h"

#include <string>

#include "common/RewardData.h"
#include "common/RewardType.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "progress/VideoAdsManager.h"

AdForMissionPopup& AdForMissionPopup::GetInstance(engine::GameObject& parent) {
    return Open<AdForMissionPopup>(resourcePath, &parent);
}

void AdForMissionPopup::Init(int index) {
    selectedMissionIndex = index;
    if (yesButton != nullptr) {
        clicks_.push_back(yesButton->onClick().Subscribe([this] { Yes(); }));
    }
    if (closeButton != nullptr) {
        clicks_.push_back(closeButton->onClick().Subscribe([this] { Close(); }));
    }
}

void AdForMissionPopup::Yes() {
    // A second press while the popup plays out must not start another video.
    if (leaving()) {
        return;
    }
    engine().log().Info("selectedMissionIndex: " + std::to_string(selectedMissionIndex));
    // Without a video manager the offer just closes and nothing is requested.
    if (VideoAdsManager* videos = VideoAdsManager::Instance(engine())) {
        videos->PlayStandardRewardVideo(
            RewardData(RewardType::ReplaceMission, selectedMissionIndex));
    }
    Close();
}

void AdForMissionPopup::Close() {
    PlayOut();
}

engine::Button* AdForMissionPopup::ContinueButton() const {
    return leaving() ? nullptr : closeButton;
}

bool AdForMissionPopup::Back() {
    Close();
    return true;
}

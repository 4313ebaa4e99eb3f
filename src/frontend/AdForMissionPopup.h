#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Asks whether to watch a rewarded video to replace one mission. Yes plays the video for a
// "ReplaceMission" reward of that mission's index; the reward, when earned, replaces it and
// the screens showing the missions redraw that row. Either answer closes the offer.
class AdForMissionPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.AdForMission";

    // A new offer under `parent` (the screen layer of the match or of the menu).
    static AdForMissionPopup& GetInstance(engine::GameObject& parent);

    // The mission to replace, 0 to 2.
    int selectedMissionIndex = 0;
    engine::Button* yesButton = nullptr;
    engine::Button* closeButton = nullptr;

    void Init(int index);
    void Yes();
    // Plays "Out"; the offer is gone at its end.
    void Close();

    engine::Button* ContinueButton() const override;
    bool Back() override;

private:
    std::vector<engine::Subscription> clicks_;
};

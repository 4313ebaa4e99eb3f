#pragma once

#include "frontend/TutorialPopup.h"

// The dialog of the tutorial match: its first part greets the player and explains the
// controls; its second, once more than three guests have been delivered, introduces the
// power-ups and the special guests and ends the tutorial.
class TutorialPart1Popup : public TutorialPopup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.TutorialPart1";

    explicit TutorialPart1Popup(const GameServices& services);

    // A new dialog from the template, under `parent`, or as a root of the running game's
    // scene when `parent` is null.
    static TutorialPart1Popup& GetInstance(engine::GameObject* parent);

    // Illustrations of the power-ups (shown on line 3) and of the special guests (line 4).
    engine::GameObject* boosters = nullptr;
    engine::GameObject* characters = nullptr;

protected:
    bool ShowsLineOnOpening() const override { return true; }
    void ShowIllustrationsOf(int step) override;
};

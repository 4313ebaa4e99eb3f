#pragma once

#include "frontend/TutorialPopup.h"

// The gift dialog: a free gacha pull and a first customization of the hotel. Nothing opens
// it yet; it speaks with the tutorial's step logic, without illustrations, starting one
// step earlier, so it reaches lines 0 to 5.
class TutorialPart2Popup : public TutorialPopup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.TutorialPart2";

    explicit TutorialPart2Popup(const GameServices& services);

    // A new dialog from the template, under `parent`, or as a root of the running game's
    // scene when `parent` is null. Writes "instantiate" to the log.
    static TutorialPart2Popup& GetInstance(engine::GameObject* parent);

protected:
    bool ShowsLineOnOpening() const override { return false; }
    void ShowIllustrationsOf(int /*step*/) override {}
};

#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}  // namespace engine

class SceneContent;

// Registers the templates of the two tutorial dialogs, "Popups/Popup.TutorialPart1" and
// "Popups/Popup.TutorialPart2", laid out by layouts/TutorialDialog.json: a full-screen canvas
// drawn over the match's screen layer, with a shade over the match, the card with its line,
// the next button with its caption and, for the tutorial match's dialog, the power-up and
// special-guest illustrations. The dialogs' controllers (frontend/TutorialPart1Popup and
// TutorialPart2Popup) are made with `services`; `content` must outlive every dialog.
class TutorialScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
};

#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}  // namespace engine

// Registers the templates of the two tutorial dialogs, "Popups/Popup.TutorialPart1" and
// "Popups/Popup.TutorialPart2": a full-screen canvas drawn over the match's screen layer
// with a speech panel, its line, the next button with its caption and, for the tutorial match's
// dialog, the power-up and special-guest illustrations. The dialogs are built with `services`.
class TutorialScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services);
};

#pragma once

#include "scenes/DevToolsLayout.h"
#include "scenes/GameplayHudLayout.h"
#include "scenes/RateUsLayout.h"
#include "scenes/TutorialDialogLayout.h"

// The layout of every screen, one file under assets/layouts/ each. A new screen adds its
// layout record here with the file's resource path (docs/scenes.md).
struct ScreenLayouts {
    GameplayHudLayout gameplayHud;
    TutorialDialogLayout tutorialDialog;
    RateUsLayout rateUs;
    DevToolsLayout devTools;

    template <class V>
    void VisitFiles(V& v) {
        v("layouts/GameplayHud", gameplayHud);
        v("layouts/TutorialDialog", tutorialDialog);
        v("layouts/RateUs", rateUs);
        v("layouts/DevTools", devTools);
    }
};

#pragma once

#include "scenes/GachaLayout.h"
#include "scenes/GameplayHudLayout.h"
#include "scenes/TutorialDialogLayout.h"

// The layout of every screen, one file under assets/layouts/ each. A new screen adds its
// layout record here with the file's resource path (docs/scenes.md).
struct ScreenLayouts {
    GameplayHudLayout gameplayHud;
    TutorialDialogLayout tutorialDialog;
    GachaLayout gacha;

    template <class V>
    void VisitFiles(V& v) {
        v("layouts/GameplayHud", gameplayHud);
        v("layouts/TutorialDialog", tutorialDialog);
        v("layouts/Gacha", gacha);
    }
};

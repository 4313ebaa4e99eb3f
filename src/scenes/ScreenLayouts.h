/*
 * Gathers the screens' layout records in one struct and pairs each with the resource path of its
 * file. A visitor passed to VisitFiles gets path and record together, so the code that walks the
 * files need not know the screens by name.
 */
#pragma once

#include "scenes/CatalogueLayout.h"
#include "scenes/CustomizationLayout.h"
#include "scenes/DevToolsLayout.h"
#include "scenes/GachaLayout.h"
#include "scenes/GameplayHudLayout.h"
#include "scenes/MainMenuLayout.h"
#include "scenes/MatchScreensLayout.h"
#include "scenes/MissionScreensLayout.h"
#include "scenes/RateUsLayout.h"
#include "scenes/SettingsScreensLayout.h"
#include "scenes/ShopLayout.h"
#include "scenes/TutorialDialogLayout.h"

// The layout of every screen, one file under assets/layouts/ each. A new screen adds its
// layout record here with the file's resource path (docs/scenes.md).
struct ScreenLayouts {
    GameplayHudLayout gameplayHud;
    TutorialDialogLayout tutorialDialog;
    MatchScreensLayout matchScreens;
    MissionScreensLayout missionScreens;
    MainMenuLayout mainMenu;
    GachaLayout gacha;
    CustomizationLayout customization;
    CatalogueLayout catalogue;
    ShopLayout shop;
    RateUsLayout rateUs;
    DevToolsLayout devTools;
    SettingsScreensLayout settingsScreens;

    // The visitor gets each record by non-const reference, so it can fill it in place. A record
    // declared above but not listed here is never visited and keeps its default values. Paths go
    // without "assets/" and ".json".
    template <class V>
    void VisitFiles(V& v) {
        v("layouts/GameplayHud", gameplayHud);
        v("layouts/TutorialDialog", tutorialDialog);
        v("layouts/MatchScreens", matchScreens);
        v("layouts/MissionScreens", missionScreens);
        v("layouts/MainMenu", mainMenu);
        v("layouts/Gacha", gacha);
        v("layouts/Customization", customization);
        v("layouts/Catalogue", catalogue);
        v("layouts/Shop", shop);
        v("layouts/RateUs", rateUs);
        v("layouts/DevTools", devTools);
        v("layouts/SettingsScreens", settingsScreens);
    }
};

#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}

class SceneContent;

// The mission screens of layouts/MissionScreens.json: registers the templates of the
// pre-match screen ("Popups/Popup.Prematch"), the post-match screen
// ("Popups/Popup.PostMatchMissions"), the all-done screen
// ("Popups/Popup.PostMatchMissionsDone") and the replace offer ("Popups/Popup.AdForMission").
class MissionScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
};

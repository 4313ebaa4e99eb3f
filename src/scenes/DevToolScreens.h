#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}  // namespace engine

class SceneContent;

// Registers the templates of the developer tools, laid out by layouts/DevTools.json, each on
// a canvas of its own:
// - "Popups/Popup.DevPanel": the pop-up's backdrop, the card with its title, a column of
//   pills (the panel's actions and switches, each switch with its tick), the note line and
//   the close button in the card's corner (DevPanel_Ctl, made with `services`);
// - "Popups/SimulatedVideo": a black screen that takes every press, the card with what it is,
//   the reward it is for and the countdown, and the skip button (SimulatedVideoPopup);
// - "DevTools/FrameStats": the frame statistics' box at the left of the safe area, under
//   the top bars, hidden, under the FrameStatsOverlay on the template's root.
// `content` must outlive every object made from them.
class DevToolScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
};

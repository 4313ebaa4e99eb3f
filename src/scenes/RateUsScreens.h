#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}  // namespace engine

class SceneContent;

// Registers the rate-us panel's template, "Popups/Popup.RateUs", laid out by
// layouts/RateUs.json: a canvas of its own over whatever it opens on, the pop-up's backdrop,
// the card with its title and, on it, the three steps (the question, the request to rate,
// the offer to write), each a line with two answers, and the notice line. The panel's addresses are
// the game manager record's settings in `services`; `content` must outlive every panel.
class RateUsScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
};

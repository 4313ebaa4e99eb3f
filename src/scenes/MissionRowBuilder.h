#pragma once

#include "common/GameServices.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct MissionRowLayout;

// Builds one mission's row (layouts' MissionRowLayout) for the mission screens and the main
// menu's panel.
class MissionRowBuilder {
public:
    struct Parts {
        engine::Text* text = nullptr;
        engine::Image* fill = nullptr;
        engine::Text* reward = nullptr;
        engine::Text* progress = nullptr;
        // Null without the offers.
        engine::Button* replace = nullptr;
        engine::Button* replaceDebug = nullptr;
        // The bar, the reward and the offers; and the finished view (null without it).
        engine::GameObject* active = nullptr;
        engine::GameObject* finished = nullptr;
    };

    struct Options {
        // The offers to replace the mission.
        bool replace = false;
        // A finished view instead of the bar.
        bool finished = false;
    };

    // Row `index` (0 the Easy mission, 1 the Medium, 2 the Hard) under `parent`.
    static Parts Build(engine::GameObject& parent, const MissionRowLayout& layout, int index,
                       Options options, const GameServices& services);
};

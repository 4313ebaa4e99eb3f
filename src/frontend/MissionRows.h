#pragma once

#include <array>
#include <string>

class Mission;

namespace engine {
class Image;
class Text;
}  // namespace engine

// How the mission screens and the main menu's panel draw one mission: its description, its
// bar (the completion share), the reward line and the progress written on the bar.
class MissionRows {
public:
    // The parts of one row a screen shows; any may be null.
    struct Row {
        engine::Text* text = nullptr;
        engine::Image* fill = nullptr;
        engine::Text* reward = nullptr;
        engine::Text* progress = nullptr;
    };

    // "Reward: +75".
    static std::string RewardLine(const Mission& mission);
    // "12/40", the progress held at the goal once reached.
    static std::string ProgressLine(int progress, int goal);
    // Description, bar, reward line and progress of `mission`.
    static void Fill(const Row& row, const Mission& mission);
};

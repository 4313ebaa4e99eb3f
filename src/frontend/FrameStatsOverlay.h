#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The frame statistics of a development build, over every screen: the frame time (mean and
// worst of the last half second, with the rate it makes), the engine's own work in a frame,
// the draw commands of the last frame and the objects alive. F3 shows and hides it, and so
// does the developer panel's switch (a phone has no F3).
//
// One per run, made by the first scene in development builds only (a release build has
// none, so F3 does nothing there); it survives every scene change, and one made later
// removes its own object. It counts frames while hidden too, so it shows the right numbers
// as soon as it opens.
class FrameStatsOverlay : public engine::Component {
public:
    static constexpr const char* resourcePath = "DevTools/FrameStats";
    // How often the numbers are written, in real seconds.
    static constexpr float refreshSeconds = 0.5f;

    // The overlay of the run, or null (always in a release build).
    static FrameStatsOverlay* Instance();

    // What shows and hides, and the text on it.
    engine::GameObject* panel = nullptr;
    engine::Text* statsText = nullptr;

    bool shown() const;
    void SetShown(bool show);
    void Toggle() { SetShown(!shown()); }

    // The numbers as the overlay writes them.
    static std::string StatsText(double meanFrameSeconds, double worstFrameSeconds,
                                 double workSeconds, size_t drawCommands, size_t liveObjects);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    bool duplicate_ = false;
    // The frames since the last refresh.
    int frames_ = 0;
    double frameSeconds_ = 0.0;
    double worstFrame_ = 0.0;
    double workSeconds_ = 0.0;
};

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Front.h"
#include "platform/sdl/PhoneCutouts.h"

// The front of a run without a window (`--headless`): no display, no sound device, no
// input devices. It steps the fixed frame time as fast as it can until the run is over.
// Drawing is switched off but for the last frame of a run that takes a screenshot, which
// SDL's software renderer draws into the PNG at the engine's screen size (1080 x 1920),
// the same pixels a window of that size shows; no display is needed. A replay (`replaying`)
// brings the screen's size and safe area with it: the front leaves them alone and only draws
// the cut-outs over the screenshot.
class HeadlessFront final : public Front {
public:
    HeadlessFront(double frameTime, std::optional<std::filesystem::path> screenshot,
                  std::optional<PhoneCutouts> cutouts, bool replaying = false)
        : frameTime_(frameTime),
          screenshot_(std::move(screenshot)),
          cutouts_(cutouts),
          replaying_(replaying) {}

    // The font, when a screenshot is asked for.
    std::optional<std::string> Check() override;
    std::optional<std::string> Run(FrameCore& core) override;

private:
    double frameTime_;
    std::optional<std::filesystem::path> screenshot_;
    // A simulated phone's notch and corners (--safe-area): the safe area it leaves, and
    // drawn over the screenshot.
    std::optional<PhoneCutouts> cutouts_;
    bool replaying_;
    std::filesystem::path font_;
};

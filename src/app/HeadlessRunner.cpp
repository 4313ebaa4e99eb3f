#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/GameBoot.h"
#include "app/WindowRunner.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlContext.h"

int64_t HeadlessRunner::FramesToRun(const RunOptions& options) {
    if (options.frames) {
        return *options.frames;
    }
    double seconds = options.seconds.value_or(RunOptions::defaultSeconds);
    double frames = seconds / options.fixedDeltaTime;
    if (!(frames < 9.0e18)) {
        return INT64_MAX;
    }
    // 2 s of 1/60 s frames is 120 frames, not 121 for a rounding error.
    double nearest = std::round(frames);
    if (std::abs(frames - nearest) < 1e-6 * std::max(1.0, nearest)) {
        return std::max<int64_t>(1, static_cast<int64_t>(nearest));
    }
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(frames)));
}

int HeadlessRunner::Run(std::ostream& err) {
    // A screenshot needs the font: a missing one fails the run before it starts.
    std::optional<std::filesystem::path> font;
    if (options_.screenshot) {
        engine::Result<std::filesystem::path> found = FontLocator::Find();
        if (!found) {
            err << "bellhop: " << found.Error() << "\n";
            return failed;
        }
        font = found.Value();
    }
    std::unique_ptr<GameBoot> boot = GameBoot::Start(options_, err);
    if (!boot) {
        return failed;
    }
    engine::Engine& engine = boot->engine();
    engine.SetDrawEnabled(false);

    std::optional<AutoPlayer> player;
    if (options_.autoplay) {
        player.emplace(engine);
    }
    int64_t frames = FramesToRun(options_);
    for (int64_t i = 0; i < frames; ++i) {
        bool stepped = boot->RunFrame(
            [&] {
                // Only the frame a screenshot shows is drawn.
                engine.SetDrawEnabled(font && i + 1 == frames);
                engine.Step();
                // The built-in player presses play on the menu, as the window does while
                // the menu has no screen of its own: a tutorial that ends leads into a match.
                if (player) {
                    WindowRunner::StartMatchIfMenuIsEmpty(engine);
                }
            },
            err);
        if (!stepped) {
            return failed;
        }
    }
    if (font) {
        engine::Result<std::unique_ptr<SdlContext>> sdl = SdlContext::Open(0);
        if (!sdl) {
            err << "bellhop: " << sdl.Error() << "\n";
            return failed;
        }
        const engine::Screen& screen = engine.screen();
        if (std::optional<std::string> error = Screenshot::Take(
                engine.drawList(),
                {static_cast<float>(screen.width()), static_cast<float>(screen.height())},
                screen.width(), screen.height(), *font, *options_.screenshot, boot->cutouts())) {
            err << "bellhop: " << *error << "\n";
            return failed;
        }
    }
    return boot->Finish(frames, static_cast<double>(frames) * options_.fixedDeltaTime, err);
}

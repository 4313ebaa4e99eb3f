/*
 * Runs the core's frames back to back with a fixed time step and, if asked, saves the last one as
 * a picture. Check must succeed before Run when a screenshot is wanted, because it finds the font
 * Run uses.
 */
#include "platform/sdl/HeadlessFront.h"

#include <memory>

#include "engine/core/Engine.h"
#include "platform/FrameCore.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlContext.h"

std::optional<std::string> HeadlessFront::Check() {
    if (!screenshot_) {
        return std::nullopt;
    }
    engine::Result<std::filesystem::path> found = FontLocator::Find();
    if (!found) {
        return found.Error();
    }
    font_ = found.Value();
    return std::nullopt;
}

std::optional<std::string> HeadlessFront::Run(FrameCore& core) {
    engine::Engine& engine = core.engine();
    // In a replay the engine's safe area is left as it is.
    if (cutouts_ && !replaying_) {
        engine::Screen& screen = engine.screen();
        screen.SetSafeArea(cutouts_->SafeArea(screen.width(), screen.height()));
    }
    bool more = true;
    while (more) {
        // Only the frame a screenshot shows is drawn.
        engine.SetDrawEnabled(screenshot_ && core.IsLastFrame(frameTime_));
        more = core.Frame(frameTime_);
    }
    if (!screenshot_) {
        return std::nullopt;
    }
    // SDL is opened only once the frames are done, and the context stays alive until the
    // screenshot is taken.
    engine::Result<std::unique_ptr<SdlContext>> sdl = SdlContext::Open(0);
    if (!sdl) {
        return sdl.Error();
    }
    const engine::Screen& screen = engine.screen();
    return Screenshot::Take(
        engine.drawList(),
        {static_cast<float>(screen.width()), static_cast<float>(screen.height())}, screen.width(),
        screen.height(), font_, *screenshot_, cutouts_);
}

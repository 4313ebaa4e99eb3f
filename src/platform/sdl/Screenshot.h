#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/math/Vec2.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/PhoneCutouts.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace engine {
class DrawList;
}

// Frames drawn through SDL's software renderer into PNG files, the same pixels whatever
// the display (or none at all): the play area only, at the size the camera was opened
// with. Kept open, it keeps its textures, so a series of screenshots is quick.
class Screenshot {
    struct Opened {};

public:
    // One line naming the font when it cannot be opened.
    static engine::Result<std::unique_ptr<Screenshot>> Open(int width, int height,
                                                            const std::filesystem::path& fontFile);
    Screenshot(Opened, std::unique_ptr<SoftwareCanvas> canvas,
               std::unique_ptr<DrawListRenderer> renderer);

    int width() const { return canvas_->width(); }
    int height() const { return canvas_->height(); }
    // Simulated cut-outs drawn over every screenshot; none by default.
    void SetCutouts(std::optional<PhoneCutouts> cutouts) { cutouts_ = cutouts; }

    // `screenSize` is the screen the list was laid out for. One line naming what failed
    // (a picture, the file), or none.
    std::optional<std::string> Take(const engine::DrawList& list, engine::Vec2 screenSize,
                                    const std::filesystem::path& file);

    // One screenshot at once.
    static std::optional<std::string> Take(const engine::DrawList& list, engine::Vec2 screenSize,
                                           int width, int height,
                                           const std::filesystem::path& fontFile,
                                           const std::filesystem::path& file,
                                           std::optional<PhoneCutouts> cutouts = std::nullopt);

private:
    // Declared first, so it goes last: the renderer's textures go before the canvas.
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<DrawListRenderer> renderer_;
    std::optional<PhoneCutouts> cutouts_;
};

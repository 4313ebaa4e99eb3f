/*
 * Draws a laid-out frame on a software canvas and saves it as a PNG. Open builds the canvas first
 * and a renderer on top of it; Take then draws the list, adds the cut-outs and saves, stopping at
 * the first error.
 */
#include "platform/sdl/Screenshot.h"

#include "engine/render/DrawList.h"
#include "platform/sdl/Letterbox.h"

engine::Result<std::unique_ptr<Screenshot>> Screenshot::Open(
    int width, int height, const std::filesystem::path& fontFile) {
    using Failure = engine::Result<std::unique_ptr<Screenshot>>;
    engine::Result<std::unique_ptr<SoftwareCanvas>> canvas = SoftwareCanvas::Open(width, height);
    if (!canvas) {
        return Failure::Failure(canvas.Error());
    }
    // The renderer draws through the canvas's own SDL renderer, so the canvas must outlive it.
    engine::Result<std::unique_ptr<DrawListRenderer>> renderer =
        DrawListRenderer::Open(canvas.Value()->renderer(), fontFile);
    if (!renderer) {
        return Failure::Failure(renderer.Error());
    }
    // make_unique needs a public constructor; the private Opened tag keeps outside code from
    // calling it that way.
    return std::make_unique<Screenshot>(Opened{}, std::move(canvas).Value(),
                                        std::move(renderer).Value());
}

Screenshot::Screenshot(Opened, std::unique_ptr<SoftwareCanvas> canvas,
                       std::unique_ptr<DrawListRenderer> renderer)
    : canvas_(std::move(canvas)), renderer_(std::move(renderer)) {}

std::optional<std::string> Screenshot::Take(const engine::DrawList& list, engine::Vec2 screenSize,
                                            const std::filesystem::path& file) {
    Letterbox box = Letterbox::Fit(width(), height());
    if (std::optional<std::string> error = renderer_->Draw(list, box, screenSize)) {
        return error;
    }
    if (cutouts_) {
        // Drawn after the list and with the same box, so the cut-outs lie on top of the picture.
        cutouts_->Draw(canvas_->renderer(), box);
    }
    return canvas_->SavePng(file);
}

std::optional<std::string> Screenshot::Take(const engine::DrawList& list, engine::Vec2 screenSize,
                                            int width, int height,
                                            const std::filesystem::path& fontFile,
                                            const std::filesystem::path& file,
                                            std::optional<PhoneCutouts> cutouts) {
    // Opens canvas and font for this one picture and drops them on return.
    engine::Result<std::unique_ptr<Screenshot>> camera = Open(width, height, fontFile);
    if (!camera) {
        return camera.Error();
    }
    camera.Value()->SetCutouts(cutouts);
    return camera.Value()->Take(list, screenSize, file);
}

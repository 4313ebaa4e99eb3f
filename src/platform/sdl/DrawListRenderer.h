#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawCommand.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"

namespace engine {
class DrawList;
}

// Turns the engine's draw list into pixels on one SDL renderer: the bars around the play
// area, the camera's background, the world layer through the orthographic camera, then
// the interface layer, each in the list's order, with tint and alpha, rotation, scale and
// mirroring, and the part of a picture a filled image shows.
//
// An upright box is copied as a rectangle (the fast path of every renderer); a turned one
// is drawn as two textured triangles.
class DrawListRenderer {
    struct Opened {};

public:
    static constexpr engine::Color barColor{0.05f, 0.06f, 0.10f, 1.0f};

    // One line naming the font when it cannot be opened. With a `cache`, pictures are kept
    // on disk between runs.
    static engine::Result<std::unique_ptr<DrawListRenderer>> Open(
        SDL_Renderer& renderer, const std::filesystem::path& fontFile,
        std::unique_ptr<RasterCache> cache = nullptr);
    DrawListRenderer(Opened, SDL_Renderer& renderer, std::unique_ptr<TextTextures> texts,
                     std::unique_ptr<RasterCache> cache);

    // Draws the frame into `box` of the renderer's output. `screenSize` is the screen the
    // list was laid out for (the engine's Screen), whose pixels the interface layer is in.
    // Gives the first thing that could not be drawn (an unreadable picture), or none.
    std::optional<std::string> Draw(const engine::DrawList& list, const Letterbox& box,
                                    engine::Vec2 screenSize);
    // Forgets every texture, so pictures are rasterised again at their new size.
    void ClearCaches();

    const SpriteTextures& sprites() const { return sprites_; }

private:
    // From a layer's units to output pixels: x' = originX + x * scaleX,
    // y' = originY - y * scaleY.
    struct Mapping {
        float originX = 0.0f;
        float originY = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        engine::Vec2 Apply(engine::Vec2 p) const {
            return {originX + p.x * scaleX, originY - p.y * scaleY};
        }
    };

    // A box in output pixels: its corners (lower-left, lower-right, upper-right, upper-left
    // of the unturned box) and, when it stands upright, the whole pixels it covers and how
    // it is mirrored.
    struct Placed {
        std::array<engine::Vec2, 4> corners;
        bool upright = false;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool mirrorX = false;
        bool mirrorY = false;
    };
    static Placed Place(const engine::DrawCommand& command, const Mapping& mapping);

    void DrawLayer(const engine::DrawList& list, const std::vector<engine::DrawCommand>& layer,
                   const Mapping& mapping);
    void DrawSprite(const engine::DrawCommand& command, const Mapping& mapping);
    void DrawText(const engine::DrawList& list, const engine::DrawCommand& command,
                  const Mapping& mapping);
    // The placed box showing `source` of `texture` (texels), or filled.
    void DrawQuad(const Placed& placed, const SdlTexture* texture,
                  const std::array<float, 4>& source, engine::Color color);

    SDL_Renderer& renderer_;
    // Before the sprites, which use it.
    std::unique_ptr<RasterCache> cache_;
    SpriteTextures sprites_;
    std::unique_ptr<TextTextures> texts_;
    std::string error_;
};

#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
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
// is drawn as two textured triangles. What lies under the last picture that covers the
// whole play area with opaque pixels (the sky, a full-screen panel) is not drawn at all,
// the background fill included: it would be painted over.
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

    // One call to SDL's renderer, as drawing made it: for the benchmark that makes the same
    // calls with bare SDL.
    struct Call {
        enum class Kind { Fill, Copy, Triangles };
        Kind kind = Kind::Fill;
        // The texture drawn from and its size (Copy, Triangles with a texture).
        SDL_Texture* texture = nullptr;
        int textureWidth = 0;
        int textureHeight = 0;
        SDL_Rect from{};
        SDL_Rect to{};
        bool blend = false;
        bool flipped = false;
        SDL_Color color{};
        std::array<SDL_Vertex, 4> vertices{};
    };
    // Every call of the frames drawn from now on goes into `calls` (null: none).
    void RecordCalls(std::vector<Call>* calls) { calls_ = calls; }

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
    // The index of the layer's last command that covers `area` with opaque pixels, or the
    // layer's size when none does.
    size_t LastCovering(const std::vector<engine::DrawCommand>& layer, const Mapping& mapping,
                        const SDL_Rect& area);
    // The layer's commands from `first` on.
    void DrawLayer(const engine::DrawList& list, const std::vector<engine::DrawCommand>& layer,
                   const Mapping& mapping, size_t first = 0);
    void Fill(const SDL_Rect& rect, SDL_Color color, bool blend);
    // The size in pixels of the whole picture a sprite command shows part of; none when
    // nothing of it is drawn.
    static std::optional<engine::Vec2> PictureSize(const engine::DrawCommand& command,
                                                   const Placed& placed);
    // Hands the sprites the pictures of the layer shown for the first time, to rasterise
    // together before any is drawn.
    void PrepareLayer(const std::vector<engine::DrawCommand>& layer, const Mapping& mapping);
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
    std::vector<Call>* calls_ = nullptr;
    uint64_t frames_ = 0;
};

/*
 * Paints a draw list into the letterboxed part of an SDL renderer. Draw works out how world and UI
 * units map to pixels, has new sprites prepared, looks for the last opaque item that hides what
 * lies before it, and draws the layers from there, world first. Sprites and texts both go through
 * Place, which finds their pixels, and DrawQuad, which draws them. The first error of a frame is
 * kept in error_ while the rest is still drawn. When calls_ is set, the fills, copies and
 * triangles are also recorded there.
 */
#include "platform/sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextAnchor.h"
#include "platform/sdl/ScratchBlocks.h"

namespace {

// Clamped before scaling, so values outside 0 to 1 cannot wrap around: 0.5 gives 127.5 and rounds
// to 128, 1.7 gives 255.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return (b - a).Length();
}

// A hundredth of a pixel absorbs the float error left in corners that should line up.
bool Near(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

TextTextures::Align HorizontalAlign(engine::TextAnchor anchor) {
    float x = engine::TextAnchorPivot(anchor).x;
    if (x < 0.25f) {
        return TextTextures::Align::Left;
    }
    return x > 0.75f ? TextTextures::Align::Right : TextTextures::Align::Center;
}

// One axis of CropToVisible: `from` and `to` are a copy's source and target spans, `seen`
// the visible span; false when none of the target is seen.
bool CropSpan(int& from, int& fromLength, int& to, int& toLength, int seen, int seenLength,
              bool mirrored) {
    // The overlap of the target with the visible span, as [low, high).
    int low = std::max(to, seen);
    int high = std::min(to + toLength, seen + seenLength);
    if (high <= low) {
        return false;
    }
    // A target seen whole keeps its exact source, with no rounding.
    if (low == to && high == to + toLength) {
        return true;
    }
    // The visible part as fractions of the target. A target from -100, 400 long, seen through 0 to
    // 200 gives 0.25 and 0.75; a source of 100 pixels is then cut to 25 to 75.
    double first = static_cast<double>(low - to) / toLength;
    double last = static_cast<double>(high - to) / toLength;
    if (mirrored) {
        // A mirrored copy shows its source from the far end, so the fractions swap and count from
        // there: 0.25 and 0.5 become 0.5 and 0.75.
        first = 1.0 - std::exchange(last, 1.0 - first);
    }
    // The source rounded outwards: the target then shows every pixel it showed, each within
    // a fraction of a pixel of where it was.
    int begin = from + static_cast<int>(std::floor(first * fromLength));
    int end = from + static_cast<int>(std::ceil(last * fromLength));
    from = begin;
    // SDL needs at least one source pixel to copy from.
    fromLength = std::max(1, end - begin);
    to = low;
    toLength = high - low;
    return true;
}

// Narrows a scaled copy to the part of its target inside `visible`, and its source to the
// pixels that part shows. SDL's software renderer scales a copy that reaches past the
// window through a temporary picture of the whole target, made and cleared at every copy
// (the sky of the opening zoom paid it every frame). False when none of it is visible.
bool CropToVisible(SDL_Rect& from, SDL_Rect& target, const SDL_Rect& visible, bool mirrorX,
                   bool mirrorY) {
    // When the second axis fails, the first has already been narrowed, so after false the
    // rectangles are not to be used.
    return CropSpan(from.x, from.w, target.x, target.w, visible.x, visible.w, mirrorX) &&
           CropSpan(from.y, from.h, target.y, target.h, visible.y, visible.h, mirrorY);
}

}  // namespace

engine::Result<std::unique_ptr<DrawListRenderer>> DrawListRenderer::Open(
    SDL_Renderer& renderer, const std::filesystem::path& fontFile,
    std::unique_ptr<RasterCache> cache) {
    // The font is the one thing that can fail here, so it is opened before the renderer is built
    // around it.
    engine::Result<std::unique_ptr<TextTextures>> texts = TextTextures::Open(renderer, fontFile);
    if (!texts) {
        return engine::Result<std::unique_ptr<DrawListRenderer>>::Failure(texts.Error());
    }
    return std::make_unique<DrawListRenderer>(Opened{}, renderer, std::move(texts).Value(),
                                              std::move(cache));
}

// Members are initialised in the order the class declares them, and sprites_ takes the pointer
// held by cache_, so cache_ has to be declared before it.
DrawListRenderer::DrawListRenderer(Opened, SDL_Renderer& renderer,
                                   std::unique_ptr<TextTextures> texts,
                                   std::unique_ptr<RasterCache> cache)
    : renderer_(renderer),
      cache_(std::move(cache)),
      sprites_(renderer, cache_.get()),
      texts_(std::move(texts)) {}

void DrawListRenderer::ClearCaches() {
    sprites_.Clear();
    texts_->Clear();
}

std::optional<std::string> DrawListRenderer::Draw(const engine::DrawList& list,
                                                  const Letterbox& box, engine::Vec2 screenSize) {
    // The scratch blocks SDL's copies stopped using go back once a second.
    if (++frames_ % 60 == 0) {
        ScratchBlocks::Trim();
    }
    error_.clear();
    // A clip left set would cut off the bars, which lie outside the play area.
    SDL_RenderSetClipRect(&renderer_, nullptr);
    // The bars, when the play area leaves any: it is filled over in any case.
    if (box.width() < box.outputWidth() || box.height() < box.outputHeight()) {
        Fill({0, 0, box.outputWidth(), box.outputHeight()},
             {Channel(barColor.r), Channel(barColor.g), Channel(barColor.b), 255}, false);
    }

    // This clip keeps both layers out of the bars, and DrawQuad reads it back to crop scaled
    // copies.
    SDL_Rect area{box.x(), box.y(), box.width(), box.height()};
    SDL_RenderSetClipRect(&renderer_, &area);
    const std::optional<engine::DrawList::View>& view = list.view();
    float width = static_cast<float>(box.width());
    float height = static_cast<float>(box.height());
    bool worldShown = view && view->orthographicSize > 0.0f;
    bool uiShown = screenSize.x > 0.0f && screenSize.y > 0.0f;
    Mapping world;
    if (worldShown) {
        // orthographicSize is half the height seen: 1080 pixels at size 5 make 108 pixels a unit.
        float ppu = height / (2.0f * view->orthographicSize);
        // The position of the world's origin in pixels, chosen so that the view's centre falls in
        // the middle of the box. World y runs up and pixel y down, hence the opposite signs. In a
        // 1920 by 1080 box at 0, 0, with 108 pixels a unit and the centre at (2, 1), it is (744,
        // 648).
        world = {static_cast<float>(box.x()) + width * 0.5f - view->center.x * ppu,
                 static_cast<float>(box.y()) + height * 0.5f + view->center.y * ppu, ppu, ppu};
    }
    Mapping ui;
    if (uiShown) {
        // The UI's origin is the lower left corner of the box, and each axis has its own scale:
        // 1920 pixels over 960 units make 2.
        ui = {static_cast<float>(box.x()), static_cast<float>(box.y()) + height,
              width / screenSize.x, height / screenSize.y};
    }
    // Both layers are prepared before LastCovering and DrawLayer, which ask sprites_ for the
    // finished pictures.
    if (uiShown) {
        PrepareLayer(list.ui(), ui);
    }
    if (worldShown) {
        PrepareLayer(list.world(), world);
    }
    sprites_.FinishPreparing();
    // What the last opaque picture over the whole area hides is left out.
    size_t uiFrom = uiShown ? LastCovering(list.ui(), ui, area) : list.ui().size();
    // LastCovering answers the layer's size when it finds nothing, so a smaller index means a hit.
    // A covering UI item hides the world as well, which is then neither searched nor drawn.
    bool uiCovers = uiFrom < list.ui().size();
    size_t worldFrom =
        worldShown && !uiCovers ? LastCovering(list.world(), world, area) : list.world().size();
    bool worldCovers = worldFrom < list.world().size();
    // The background is needed only when nothing opaque fills the area; without a view it is
    // black.
    if (!uiCovers && !worldCovers) {
        engine::Color background = view ? view->background : engine::Color::Black();
        Fill(area, {Channel(background.r), Channel(background.g), Channel(background.b), 255},
             false);
    }
    if (worldShown && !uiCovers) {
        DrawLayer(list, list.world(), world, worldCovers ? worldFrom : 0);
    }
    if (uiShown) {
        DrawLayer(list, list.ui(), ui, uiCovers ? uiFrom : 0);
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
    sprites_.EndFrame();
    texts_->EndFrame();
    if (error_.empty()) {
        return std::nullopt;
    }
    return error_;
}

void DrawListRenderer::Fill(const SDL_Rect& rect, SDL_Color color, bool blend) {
    // The blend mode and the colour stay set on the renderer, so both are given anew for each
    // fill.
    SDL_SetRenderDrawBlendMode(&renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(&renderer_, &rect);
    if (calls_ != nullptr) {
        Call call;
        call.kind = Call::Kind::Fill;
        call.to = rect;
        call.blend = blend;
        call.color = color;
        calls_->push_back(call);
    }
}

size_t DrawListRenderer::LastCovering(const std::vector<engine::DrawCommand>& layer,
                                      const Mapping& mapping, const SDL_Rect& area) {
    // Searched from the end, since later commands lie on top. The test comes before the decrement,
    // so an empty layer ends at once and the unsigned index never goes below 0.
    for (size_t i = layer.size(); i-- > 0;) {
        const engine::DrawCommand& command = layer[i];
        // Tested after rounding, as DrawQuad does: an alpha of 0.999 becomes 255 and counts as
        // opaque. A text leaves gaps between its letters and cannot cover.
        if (Channel(command.color.a) != 255 || command.kind == engine::DrawKind::Text) {
            continue;
        }
        bool picture = command.kind == engine::DrawKind::Sprite && command.sprite != nullptr;
        // Only a picture shown whole is considered. PictureSize then divides by 1, so the placed
        // size used below is the same one DrawSprite asks for.
        if (picture && (command.uvMin != engine::Vec2{0.0f, 0.0f} ||
                        command.uvMax != engine::Vec2{1.0f, 1.0f})) {
            continue;
        }
        Placed placed = Place(command, mapping);
        // The item must be upright and reach all four edges of the area; one missing pixel row
        // would let what is beneath show.
        if (!placed.upright || placed.x > area.x || placed.y > area.y ||
            placed.x + placed.width < area.x + area.w ||
            placed.y + placed.height < area.y + area.h) {
            continue;
        }
        // A plain rectangle at full alpha hides everything, and so does a sprite command without a
        // sprite, which DrawLayer paints as a rectangle.
        if (!picture) {
            return i;
        }
        // The very texture the picture is drawn from, as DrawSprite asks for it.
        std::string error;
        // The error stays local: a picture that fails here covers nothing, and DrawSprite reports
        // the failure if it comes to draw it.
        TintedCopies::Tint tint{Channel(command.color.r), Channel(command.color.g),
                                Channel(command.color.b), 255};
        SpriteTextures::Picture shown =
            sprites_.Get(*command.sprite, static_cast<float>(placed.width),
                         static_cast<float>(placed.height), tint, error);
        if (shown.texture != nullptr && shown.texture->opaque()) {
            return i;
        }
    }
    return layer.size();
}

void DrawListRenderer::DrawLayer(const engine::DrawList& list,
                                 const std::vector<engine::DrawCommand>& layer,
                                 const Mapping& mapping, size_t first) {
    for (size_t i = first; i < layer.size(); ++i) {
        const engine::DrawCommand& command = layer[i];
        // Skipped before any placing or texture lookup, so invisible items cost next to nothing.
        if (command.color.a <= 0.0f) {
            continue;
        }
        switch (command.kind) {
            case engine::DrawKind::Sprite:
                if (command.sprite != nullptr) {
                    DrawSprite(command, mapping);
                    break;
                }
                // A sprite command without a sprite is drawn as a rectangle in its colour.
                [[fallthrough]];
            case engine::DrawKind::Rect:
                DrawQuad(Place(command, mapping), nullptr, {}, command.color);
                break;
            case engine::DrawKind::Text:
                DrawText(list, command, mapping);
                break;
        }
    }
}

// Turns a command's corners into pixels. For an upright box it also gives a whole-pixel rectangle
// and its mirroring; for a turned one only the corners are set, and callers must test `upright`
// before they use the rest.
DrawListRenderer::Placed DrawListRenderer::Place(const engine::DrawCommand& command,
                                                 const Mapping& mapping) {
    Placed placed;
    placed.corners = engine::DrawList::Corners(command);
    for (engine::Vec2& corner : placed.corners) {
        corner = mapping.Apply(corner);
    }
    // The corners run from the lower left by way of the lower right and upper right to the upper
    // left.
    const engine::Vec2& ll = placed.corners[0];
    const engine::Vec2& lr = placed.corners[1];
    const engine::Vec2& ur = placed.corners[2];
    const engine::Vec2& ul = placed.corners[3];
    // Upright means vertical sides and level edges. A half turn still qualifies and comes out as
    // mirrored on both axes, while a quarter turn does not.
    placed.upright = Near(ll.x, ul.x) && Near(lr.x, ur.x) && Near(ll.y, lr.y) && Near(ul.y, ur.y);
    if (placed.upright) {
        // Whole pixels, edges rounded, so that boxes side by side neither gap nor overlap.
        int x0 = static_cast<int>(std::lround(std::min(ll.x, lr.x)));
        // The size comes from the rounded edges, not from rounding the width: 10.4 to 20.6 gives
        // 10 to 21, so 11 wide, and a neighbour that begins at 20.6 starts at 21 too.
        int x1 = static_cast<int>(std::lround(std::max(ll.x, lr.x)));
        int y0 = static_cast<int>(std::lround(std::min(ll.y, ul.y)));
        int y1 = static_cast<int>(std::lround(std::max(ll.y, ul.y)));
        placed.x = x0;
        placed.y = y0;
        placed.width = x1 - x0;
        placed.height = y1 - y0;
        // Pixel y grows downwards, so an upper corner with the larger y means the box is upside
        // down.
        placed.mirrorX = lr.x < ll.x;
        placed.mirrorY = ul.y > ll.y;
    }
    return placed;
}

// The size in pixels the whole picture would have at the scale its visible part is drawn at. Half
// of the picture's width drawn 100 pixels wide asks for a picture of 200. None when there is
// nothing to draw.
std::optional<engine::Vec2> DrawListRenderer::PictureSize(const engine::DrawCommand& command,
                                                          const Placed& placed) {
    float uSpan = command.uvMax.x - command.uvMin.x;
    float vSpan = command.uvMax.y - command.uvMin.y;
    // An empty or reversed part of the picture would lead to a division by zero or a negative
    // size.
    if (uSpan <= 0.0f || vSpan <= 0.0f) {
        return std::nullopt;
    }
    // A turned box has no rectangle, so its edge lengths are measured between the corners.
    float drawnWidth = placed.upright ? static_cast<float>(placed.width)
                                      : Distance(placed.corners[0], placed.corners[1]);
    float drawnHeight = placed.upright ? static_cast<float>(placed.height)
                                       : Distance(placed.corners[0], placed.corners[3]);
    if (drawnWidth < 0.5f || drawnHeight < 0.5f) {
        return std::nullopt;
    }
    return engine::Vec2{drawnWidth / uSpan, drawnHeight / vSpan};
}

void DrawListRenderer::PrepareLayer(const std::vector<engine::DrawCommand>& layer,
                                    const Mapping& mapping) {
    for (const engine::DrawCommand& command : layer) {
        // Leaves out what DrawSprite would not draw, and sprites that sprites_ no longer counts as
        // new.
        if (command.kind != engine::DrawKind::Sprite || command.sprite == nullptr ||
            command.color.a <= 0.0f || !sprites_.IsNew(*command.sprite)) {
            continue;
        }
        if (std::optional<engine::Vec2> size = PictureSize(command, Place(command, mapping))) {
            sprites_.Prepare(*command.sprite, size->x, size->y);
        }
    }
}

void DrawListRenderer::DrawSprite(const engine::DrawCommand& command, const Mapping& mapping) {
    Placed placed = Place(command, mapping);
    std::optional<engine::Vec2> size = PictureSize(command, placed);
    if (!size) {
        return;
    }
    std::string error;
    TintedCopies::Tint tint{Channel(command.color.r), Channel(command.color.g),
                            Channel(command.color.b), Channel(command.color.a)};
    SpriteTextures::Picture picture = sprites_.Get(*command.sprite, size->x, size->y, tint, error);
    if (picture.texture == nullptr) {
        // The first error of the frame wins; a later one does not overwrite it.
        if (error_.empty()) {
            error_ = error;
        }
        return;
    }
    const SdlTexture* texture = picture.texture;
    // Converts the command's fractions into texture pixels. For the upper half, from 0.5 to 1, of
    // a texture 100 pixels high, the source starts at row 0 and is 50 rows high.
    float w = static_cast<float>(texture->width());
    float h = static_cast<float>(texture->height());
    // Texture rows run top down; the command's fractions run bottom up.
    std::array<float, 4> source{command.uvMin.x * w, (1.0f - command.uvMax.y) * h,
                                (command.uvMax.x - command.uvMin.x) * w,
                                (command.uvMax.y - command.uvMin.y) * h};
    // A tinted picture already carries the command's colour, so drawing it in white keeps the
    // colour from being applied twice.
    DrawQuad(placed, texture, source, picture.tinted ? engine::Color::White() : command.color);
}

void DrawListRenderer::DrawText(const engine::DrawList& list, const engine::DrawCommand& command,
                                const Mapping& mapping) {
    std::string_view text = list.TextOf(command);
    // The magnitude sets the text's size; the sign still reaches Place through the copied command
    // and mirrors the result there.
    float scaleX = std::abs(command.scale.x);
    float scaleY = std::abs(command.scale.y);
    if (text.empty() || command.fontSize <= 0.0f || scaleX == 0.0f || scaleY == 0.0f) {
        return;
    }
    // The text is rendered at the size it is shown: a font size of 24 at scale 1, with 1.5 pixels
    // a unit, gives lines of 36 pixels.
    int lineHeight = static_cast<int>(std::lround(command.fontSize * scaleY * mapping.scaleY));
    if (lineHeight < 1) {
        return;
    }
    bool boxed = command.size.x > 0.0f && command.size.y > 0.0f;
    // Words wrap inside a box; a single word or a text mesh keeps to its line.
    int wrapWidth = 0;
    if (boxed && text.find(' ') != std::string_view::npos) {
        // At least 1, because 0 is what a text that does not wrap passes.
        wrapWidth =
            std::max(1, static_cast<int>(std::floor(command.size.x * scaleX * mapping.scaleX)));
    }
    std::string error;
    const SdlTexture* texture =
        texts_->Get(text, lineHeight, wrapWidth, HorizontalAlign(command.alignment), error);
    // No texture and no error means there is nothing to draw, so it is not reported.
    if (texture == nullptr) {
        if (!error.empty() && error_.empty()) {
            error_ = error;
        }
        return;
    }
    // The text's extent in the command's own units: the font size is one line.
    float unitsPerPixel = command.fontSize / static_cast<float>(lineHeight);
    // With a font size of 24 and lines of 36 pixels, a texture 180 pixels wide is 120 units wide.
    float textWidth = static_cast<float>(texture->width()) * unitsPerPixel;
    float textHeight = static_cast<float>(texture->height()) * unitsPerPixel;
    engine::Vec2 lower;
    // Finds the text's lower left corner relative to the command's position. In a box, the room
    // left over is shared out by the alignment: a box 200 wide with pivot 0.5 holding a centred
    // text of 120 gives -100 + 40 = -60. Without a box, the pivot applies to the text itself.
    if (boxed) {
        engine::Vec2 align = engine::TextAnchorPivot(command.alignment);
        lower = {-command.pivot.x * command.size.x + (command.size.x - textWidth) * align.x,
                 -command.pivot.y * command.size.y + (command.size.y - textHeight) * align.y};
    } else {
        lower = {-command.pivot.x * textWidth, -command.pivot.y * textHeight};
    }
    // The text gets a box of its own: a copy of the command with the text's size and the pivot
    // that puts its corner at `lower`. A corner at -60 with a width of 120 gives a pivot of 0.5.
    // Place can then handle it like any other box.
    engine::DrawCommand box = command;
    box.size = {textWidth, textHeight};
    box.pivot = {-lower.x / textWidth, -lower.y / textHeight};
    Placed placed = Place(box, mapping);
    // A text drawn at its own size is copied pixel for pixel.
    if (placed.upright && std::abs(placed.width - texture->width()) <= 1 &&
        std::abs(placed.height - texture->height()) <= 1) {
        // Rounding the edges can make the box a pixel larger or smaller than the texture, and SDL
        // would then scale the text and blur or break its strokes.
        placed.width = texture->width();
        placed.height = texture->height();
    }
    DrawQuad(
        placed, texture,
        {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        command.color);
}

// Draws a placed box, with a texture or in a plain colour. Upright boxes become a rectangle fill
// or copy, turned ones two triangles. `source` is in texture pixels from the top left and is not
// read when there is no texture.
void DrawListRenderer::DrawQuad(const Placed& placed, const SdlTexture* texture,
                                const std::array<float, 4>& source, engine::Color color) {
    Uint8 r = Channel(color.r);
    Uint8 g = Channel(color.g);
    Uint8 b = Channel(color.b);
    Uint8 a = Channel(color.a);
    // An alpha just above 0 can still round to 0, which the earlier tests on the float let
    // through.
    if (a == 0) {
        return;
    }
    if (placed.upright) {
        if (placed.width <= 0 || placed.height <= 0) {
            return;
        }
        SDL_Rect target{placed.x, placed.y, placed.width, placed.height};
        if (texture == nullptr) {
            // Blending is needed only when the colour lets something through.
            Fill(target, {r, g, b, a}, a != 255);
            return;
        }
        SDL_Texture* t = texture->get();
        // Colour, alpha and blend mode stay on the texture after a draw, and a texture may be
        // shared by several commands, so they are set again for each copy.
        SDL_SetTextureColorMod(t, r, g, b);
        SDL_SetTextureAlphaMod(t, a);
        bool blend = !texture->opaque() || a != 255;
        SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // A very thin part of a picture can round to no pixels at all; one is kept so that there
        // is something to copy.
        SDL_Rect from{static_cast<int>(std::lround(source[0])),
                      static_cast<int>(std::lround(source[1])),
                      std::max(1, static_cast<int>(std::lround(source[2]))),
                      std::max(1, static_cast<int>(std::lround(source[3])))};
        SDL_Rect visible;
        // SDL gives an empty rectangle when no clip is set, and the copy then goes ahead
        // uncropped.
        SDL_RenderGetClipRect(&renderer_, &visible);
        // Only a copy that changes size is cropped here; one at its own size is left to SDL's
        // clipping. A crop that finds nothing visible ends the draw.
        if ((from.w != target.w || from.h != target.h) && !SDL_RectEmpty(&visible) &&
            !CropToVisible(from, target, visible, placed.mirrorX, placed.mirrorY)) {
            return;
        }
        int flip =
            (placed.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (placed.mirrorY ? SDL_FLIP_VERTICAL : 0);
        // The plain copy does without the flip handling of SDL_RenderCopyEx.
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(&renderer_, t, &from, &target);
        } else {
            SDL_RenderCopyEx(&renderer_, t, &from, &target, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        if (calls_ != nullptr) {
            Call call;
            call.kind = Call::Kind::Copy;
            call.texture = t;
            call.textureWidth = texture->width();
            call.textureHeight = texture->height();
            // The record holds the rectangles after cropping, as they were passed to SDL.
            call.from = from;
            call.to = target;
            call.blend = blend;
            call.flipped = flip != SDL_FLIP_NONE;
            call.color = {r, g, b, a};
            calls_->push_back(call);
        }
        return;
    }

    // Turned: two triangles. Texture coordinates are fractions of the texture, top down.
    const std::array<engine::Vec2, 4>& corners = placed.corners;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    SDL_Texture* t = nullptr;
    if (texture != nullptr) {
        t = texture->get();
        float w = static_cast<float>(texture->width());
        float h = static_cast<float>(texture->height());
        u0 = source[0] / w;
        v0 = source[1] / h;
        u1 = (source[0] + source[2]) / w;
        v1 = (source[1] + source[3]) / h;
        // The vertices carry the colour here, so a tint left from an earlier upright copy must be
        // reset or it would multiply with theirs.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else {
        // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer.
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_Color tint{r, g, b, a};
    // The lower corners take v1 and the upper ones v0, since texture rows run downwards.
    const SDL_Vertex vertices[4] = {
        {{corners[0].x, corners[0].y}, tint, {u0, v1}},
        {{corners[1].x, corners[1].y}, tint, {u1, v1}},
        {{corners[2].x, corners[2].y}, tint, {u1, v0}},
        {{corners[3].x, corners[3].y}, tint, {u0, v0}},
    };
    // The two triangles share the diagonal from the lower left to the upper right corner.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer_, t, vertices, 4, indices, 6);
    if (calls_ != nullptr) {
        Call call;
        call.kind = Call::Kind::Triangles;
        call.texture = t;
        // A quad without a texture is recorded with a texture size of 0.
        call.textureWidth = texture != nullptr ? texture->width() : 0;
        call.textureHeight = texture != nullptr ? texture->height() : 0;
        call.blend = true;
        call.color = tint;
        std::copy(std::begin(vertices), std::end(vertices), call.vertices.begin());
        calls_->push_back(call);
    }
}

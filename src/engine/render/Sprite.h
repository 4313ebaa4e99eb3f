#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/math/Vec2.h"

namespace engine {

// A picture the game draws: a reference to an SVG art file under assets/ with its size and
// pivot in world units. The engine never decodes the picture; the platform rasterises the
// file at the size it is drawn and caches the pixels.
//
// The rule that turns an SVG into world units:
// - 100 SVG pixels make one world unit (`pixelsPerUnit`). The size is the root <svg>'s
//   `width` and `height` (plain numbers or "px"), else the width and height of its
//   `viewBox`. A guest's parts, drawn 133 px tall, stand 0.7 units tall at the guests'
//   authored scale of 0.525.
// - The pivot is the point the sprite is placed and rotated by, as fractions of the size
//   with (0, 0) the bottom-left corner and (1, 1) the top-right (world y points up). It is
//   the centre, unless the root carries `data-pivot="x y"` with both numbers in 0..1:
//   `data-pivot="0.5 0"` puts it at the middle of the bottom edge, where a guest's feet are.
class Sprite {
public:
    static constexpr float pixelsPerUnit = 100.0f;

    // Reads the root <svg> element of `svgText`. `path` is the sprite's resource path and
    // `file` the file it came from, for the platform and for errors.
    static Result<Sprite> FromSvg(std::string path, std::string file, std::string_view svgText);

    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    // Size in SVG pixels, as authored.
    Vec2 PixelSize() const { return pixelSize_; }
    // Size in world units.
    Vec2 Size() const { return pixelSize_ * (1.0f / pixelsPerUnit); }
    Vec2 Pivot() const { return pivot_; }

private:
    Sprite() = default;

    std::string path_;
    std::string file_;
    Vec2 pixelSize_;
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine

#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {
class DrawList;
class Sprite;
class Screen;
}  // namespace engine

// A frame's draw list as the browser's front reads it straight out of the module's memory:
// one row of `rowFloats` floats a command (the Column layout, mirrored by the front's
// web/src/DrawRows.ts), the world layer's rows first and the interface's after them, the
// texts in one UTF-8 store, and the view. Pictures are numbered in the order they are first
// drawn; SpriteFile gives a number's art file, which the front loads itself.
class DrawListExport {
public:
    enum Column {
        Kind,  // 0 picture, 1 rectangle, 2 text (engine::DrawKind)
        SpriteNumber,
        PositionX,
        PositionY,
        SizeX,
        SizeY,
        PivotX,
        PivotY,
        ScaleX,
        ScaleY,
        Rotation,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        UvMinX,
        UvMinY,
        UvMaxX,
        UvMaxY,
        FontSize,
        Alignment,   // engine::TextAnchor
        TextOffset,  // bytes into the text store
        TextLength,
        rowFloats
    };
    // The view: whether the world is shown, the camera's centre and orthographic size, the
    // background colour, and the screen size the list was laid out for.
    enum ViewField {
        HasView,
        CenterX,
        CenterY,
        OrthographicSize,
        BackgroundR,
        BackgroundG,
        BackgroundB,
        ScreenWidth,
        ScreenHeight,
        viewFloats
    };

    void Take(const engine::DrawList& list, const engine::Screen& screen);

    const float* rows() const { return rows_.data(); }
    int worldCount() const { return worldCount_; }
    int uiCount() const { return uiCount_; }
    const std::string& texts() const { return texts_; }
    const float* view() const { return view_.data(); }

    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    // The art file of a picture number, empty when there is no such number.
    const std::string& SpriteFile(int number) const;

private:
    void AddRows(const engine::DrawList& list, const std::vector<engine::DrawCommand>& layer);
    int NumberOf(const engine::Sprite& sprite);

    std::vector<float> rows_;
    int worldCount_ = 0;
    int uiCount_ = 0;
    std::string texts_;
    std::array<float, viewFloats> view_{};
    std::vector<const engine::Sprite*> sprites_;
    std::unordered_map<const engine::Sprite*, int> numbers_;
};

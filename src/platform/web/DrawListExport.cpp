/*
 * Flattens one frame's draw commands into plain float arrays and one text store that a reader
 * outside can walk by offset. Take rebuilds rows, texts and view on every call, so pointers got
 * from the accessors must be fetched again after it. Sprite numbers are the exception: they last
 * from call to call, and the sprites behind them are kept by address, not owned.
 */
#include "platform/web/DrawListExport.h"

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

void DrawListExport::Take(const engine::DrawList& list, const engine::Screen& screen) {
    rows_.clear();
    texts_.clear();
    AddRows(list, list.world());
    AddRows(list, list.ui());
    worldCount_ = static_cast<int>(list.world().size());
    uiCount_ = static_cast<int>(list.ui().size());
    // Without a view the zeros stay, so HasView reads 0; the screen size is filled in either way.
    view_.fill(0.0f);
    if (const std::optional<engine::DrawList::View>& view = list.view()) {
        view_[HasView] = 1.0f;
        view_[CenterX] = view->center.x;
        view_[CenterY] = view->center.y;
        view_[OrthographicSize] = view->orthographicSize;
        view_[BackgroundR] = view->background.r;
        view_[BackgroundG] = view->background.g;
        view_[BackgroundB] = view->background.b;
    }
    view_[ScreenWidth] = static_cast<float>(screen.width());
    view_[ScreenHeight] = static_cast<float>(screen.height());
}

const std::string& DrawListExport::SpriteFile(int number) const {
    static const std::string none;
    if (number < 0 || number >= SpriteCount()) {
        return none;
    }
    return sprites_[static_cast<size_t>(number)]->File();
}

void DrawListExport::AddRows(const engine::DrawList& list,
                             const std::vector<engine::DrawCommand>& layer) {
    for (const engine::DrawCommand& command : layer) {
        std::array<float, rowFloats> row{};
        row[Kind] = static_cast<float>(command.kind);
        // -1 marks a command without a sprite, since 0 is the first real number.
        row[SpriteNumber] =
            command.sprite != nullptr ? static_cast<float>(NumberOf(*command.sprite)) : -1.0f;
        row[PositionX] = command.position.x;
        row[PositionY] = command.position.y;
        row[SizeX] = command.size.x;
        row[SizeY] = command.size.y;
        row[PivotX] = command.pivot.x;
        row[PivotY] = command.pivot.y;
        row[ScaleX] = command.scale.x;
        row[ScaleY] = command.scale.y;
        row[Rotation] = command.rotation;
        row[ColorR] = command.color.r;
        row[ColorG] = command.color.g;
        row[ColorB] = command.color.b;
        row[ColorA] = command.color.a;
        row[UvMinX] = command.uvMin.x;
        row[UvMinY] = command.uvMin.y;
        row[UvMaxX] = command.uvMax.x;
        row[UvMaxY] = command.uvMax.y;
        row[FontSize] = command.fontSize;
        row[Alignment] = static_cast<float>(command.alignment);
        // Other kinds keep offset and length 0. Offsets run on across both layers: after "Hi" at
        // offset 0, the text "Coins" gets offset 2 and length 5.
        if (command.kind == engine::DrawKind::Text) {
            std::string_view text = list.TextOf(command);
            row[TextOffset] = static_cast<float>(texts_.size());
            row[TextLength] = static_cast<float>(text.size());
            texts_.append(text);
        }
        rows_.insert(rows_.end(), row.begin(), row.end());
    }
}

int DrawListExport::NumberOf(const engine::Sprite& sprite) {
    // The count before the insertion is the next free index of sprites_, so the first sprite gets
    // 0 and each number indexes its own slot.
    auto [found, added] = numbers_.try_emplace(&sprite, SpriteCount());
    if (added) {
        sprites_.push_back(&sprite);
    }
    return found->second;
}

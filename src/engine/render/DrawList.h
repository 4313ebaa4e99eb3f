#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawCommand.h"

namespace engine {

enum class DrawLayer : uint8_t {
    World,  // through the orthographic camera, drawn first
    Ui,     // screen-space interface, drawn over the world
};

// What one frame draws, for the platform to turn into pixels: the camera's view, the world
// layer, then the UI layer, each sorted by drawing order with ties kept in submission
// (hierarchy) order. The engine clears it at the start of the draw step and sorts it at the
// end. Texts are copied into one store that keeps its capacity, like the command lists, so
// a warm list draws a frame without allocating.
class DrawList {
public:
    // How the world layer is seen: the camera's position and orthographic size (half the
    // visible height in world units) and the colour behind everything.
    struct View {
        Vec2 center;
        float orthographicSize = 5.0f;
        Color background = Color::Black();
    };

    void Clear();
    void Sort();

    void Add(DrawLayer layer, const DrawCommand& command);
    // A text command; the text is copied, so the list stays valid after the frame.
    void AddText(DrawLayer layer, DrawCommand command, std::string_view text);

    const std::vector<DrawCommand>& world() const { return world_; }
    const std::vector<DrawCommand>& ui() const { return ui_; }
    std::string_view TextOf(const DrawCommand& command) const;

    // The first camera drawn in a frame sets the view; without one the world is not shown.
    const std::optional<View>& view() const { return view_; }
    void SetView(const View& view) { view_ = view; }

    // The corners of a command's box in layer units: lower-left, lower-right, upper-right,
    // upper-left (before any mirroring).
    static std::array<Vec2, 4> Corners(const DrawCommand& command);

private:
    std::vector<DrawCommand>& Layer(DrawLayer layer) {
        return layer == DrawLayer::World ? world_ : ui_;
    }

    std::vector<DrawCommand> world_;
    std::vector<DrawCommand> ui_;
    std::string text_;
    std::optional<View> view_;
    uint32_t nextSequence_ = 0;
};

}  // namespace engine

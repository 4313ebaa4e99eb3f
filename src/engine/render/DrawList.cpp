/*
 * Collects a frame's draw commands in two layers, with their texts in one shared string. Add
 * numbers the commands as they arrive, and Sort uses those numbers to settle equal orders, so it
 * belongs after the last Add. Clear empties everything, the view and the numbering included, and
 * must come before the next frame's commands.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

struct DrawsBefore {
    bool operator()(const DrawCommand& a, const DrawCommand& b) const {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    }
};

}  // namespace

void DrawList::Clear() {
    world_.clear();
    ui_.clear();
    text_.clear();
    view_.reset();
    nextSequence_ = 0;
}

void DrawList::Sort() {
    // Sequences are unique, so a plain sort is stable and needs no buffer.
    std::sort(world_.begin(), world_.end(), DrawsBefore{});
    std::sort(ui_.begin(), ui_.end(), DrawsBefore{});
}

void DrawList::Add(DrawLayer layer, const DrawCommand& command) {
    std::vector<DrawCommand>& list = Layer(layer);
    list.push_back(command);
    // One counter serves both layers; the numbers within a layer may have gaps but still rise in
    // submission order.
    list.back().sequence = nextSequence_++;
}

void DrawList::AddText(DrawLayer layer, DrawCommand command, std::string_view text) {
    command.kind = DrawKind::Text;
    // An offset stays valid when text_ grows and moves its buffer, where a pointer or view would
    // not.
    command.textOffset = static_cast<uint32_t>(text_.size());
    command.textLength = static_cast<uint32_t>(text.size());
    text_.append(text);
    Add(layer, command);
}

std::string_view DrawList::TextOf(const DrawCommand& command) const {
    if (command.kind != DrawKind::Text || command.textOffset + command.textLength > text_.size()) {
        return {};
    }
    // The view points into text_, so it holds only until the next AddText or Clear.
    return std::string_view(text_).substr(command.textOffset, command.textLength);
}

std::array<Vec2, 4> DrawList::Corners(const DrawCommand& command) {
    // The box is laid out with its pivot at (0, 0), so scaling and turning leave the pivot in
    // place: size (2, 1) with pivot (0.5, 0) runs from (-1, 0) to (1, 1).
    Vec2 lo{-command.pivot.x * command.size.x, -command.pivot.y * command.size.y};
    Vec2 hi{lo.x + command.size.x, lo.y + command.size.y};
    std::array<Vec2, 4> corners{Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y},
                                Vec2{lo.x, hi.y}};
    float c = std::cos(command.rotation * kDegToRad);
    float s = std::sin(command.rotation * kDegToRad);
    for (Vec2& p : corners) {
        // Scaling comes before turning, so it follows the box's own axes. At 90 degrees the corner
        // (1, 0) goes to (0, 1), and the position is added last.
        Vec2 scaled{p.x * command.scale.x, p.y * command.scale.y};
        p = Vec2{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c} + command.position;
    }
    return corners;
}

}  // namespace engine

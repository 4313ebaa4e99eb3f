#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class DrawList;

// A text in the world (a guest's floor number, the match score): drawn at its object's
// position, rotation and scale, with `anchor` saying which point of the text sits there.
// `fontSize` is the height of a line in world units. Sorted with the world's sprites.
class TextMesh : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void Draw(DrawList& list) const override;

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 0.5f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    int sortingOrder_ = 0;
};

}  // namespace engine

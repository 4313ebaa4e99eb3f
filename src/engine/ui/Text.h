#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class DrawList;

// An interface text laid out in its element's rectangle by `alignment`; `fontSize` is the
// height of a line in design units.
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

    void Draw(DrawList& list) const override;

private:
    std::string text_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
};

}  // namespace engine

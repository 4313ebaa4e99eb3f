/*
 * Draws a text by filling a draw command with the placement and colour from PlaceForDraw() and
 * adding it to the interface layer.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace engine {

void Text::Draw(DrawList& list) const {
    if (text_.empty()) {
        return;
    }
    Color drawn;
    std::optional<UiPlacement> place = PlaceForDraw(drawn);
    if (!place) {
        return;
    }
    DrawCommand command;
    command.order = place->sortingOrder;
    command.position = place->origin;
    command.size = place->rect.size();
    command.pivot = place->pivot;
    command.scale = place->scale;
    command.rotation = place->rotation;
    command.color = drawn;
    // Only the font size passes through the presentation; the box and scale come straight from the
    // placement.
    command.fontSize = engine().presentation().InterfaceTextSize(fontSize_);
    command.alignment = alignment_;
    list.AddText(DrawLayer::Ui, command, text_);
}

}  // namespace engine

/*
 * Queues a world text as one draw command, placed from the transform and handed to the list
 * together with the string, unless it is empty, fully transparent or scaled to zero.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

void TextMesh::Draw(DrawList& list) const {
    if (text_.empty() || color_.a <= 0.0f) {
        return;
    }
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    Vec3 position = t.position();
    DrawCommand command;
    command.order = sortingOrder_;
    command.position = {position.x, position.y};
    command.pivot = TextAnchorPivot(anchor_);
    command.scale = {scale.x, scale.y};
    command.rotation = t.eulerAngles().z;
    command.color = color_;
    // The presentation's text scale is applied at each draw: 0.5 at a scale of 1.2 gives 0.6.
    command.fontSize = fontSize_ * engine().presentation().textScale();
    command.alignment = anchor_;
    list.AddText(DrawLayer::World, command, text_);
}

}  // namespace engine

/*
 * Gathers the sprites below the guest's art once, with their drawing orders, and then sets every
 * order as the remembered one plus a raise.
 */
#include "guests/special/CharacterArtOrder.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "guests/Character_Ctl.h"

namespace {

// Depth first through all descendants; a sprite on the starting object itself is not taken.
void CollectSprites(const engine::GameObject& object, std::vector<engine::SpriteRenderer*>& out) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject& child = object.GetChild(i);
        if (auto* sprite = child.GetComponent<engine::SpriteRenderer>()) {
            out.push_back(sprite);
        }
        CollectSprites(child, out);
    }
}

}  // namespace

void SpecialCharacterArtOrder::Start() {
    Collect();
}

void SpecialCharacterArtOrder::Collect() {
    if (collected_ || character_Ctl == nullptr || character_Ctl->art == nullptr) {
        return;
    }
    // A second collection would list sprites twice and could record raised orders as starting
    // ones.
    collected_ = true;
    CollectSprites(*character_Ctl->art, artSprites);
    for (engine::SpriteRenderer* sprite : artSprites) {
        startingOrder.push_back(sprite->sortingOrder());
    }
}

void SpecialCharacterArtOrder::MoveArtFront() {
    Apply(Character_Ctl::walkingOrderRaise);
}

void SpecialCharacterArtOrder::MoveArtBack() {
    Apply(0);
}

void SpecialCharacterArtOrder::Apply(int raise) {
    // The guest may start walking in the frame it is set up, before Start has run.
    Collect();
    for (size_t i = 0; i < artSprites.size(); ++i) {
        // Counted from the starting order, so repeated calls do not add up: 3 raised by 5 is 8
        // each time.
        artSprites[i]->SetSortingOrder(startingOrder[i] + raise);
    }
}

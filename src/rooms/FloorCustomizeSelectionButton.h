#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/tweens/SequenceHandle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct FloorSO;

// One room slot of the chooser: the room's picture and name, and its state for the floor
// being customized: on this floor (frame and tick), on another floor (shaded, "In Use
// (floor 3)"), or free. Rooms never placed before blink a "new" mark. A slot whose room is
// on any floor ignores clicks; clicking a free one puts its room on the floor and closes the
// chooser.
class FloorCustomizeSelectionButton : public engine::Component {
public:
    engine::Image* floorArt = nullptr;
    engine::Image* selectedFrame = nullptr;
    engine::GameObject* selectedTick = nullptr;
    engine::Text* inUseText = nullptr;
    engine::Image* inUseFadeImage = nullptr;
    // Optional.
    engine::Text* floorNameText = nullptr;
    engine::Image* newExclamationImage = nullptr;
    // The blink of the "new" mark while it shows.
    engine::SequenceHandle exclamationSeq;
    const FloorSO* floorSO = nullptr;
    // The room is on some floor.
    bool inUse = false;
    // On this object.
    engine::Button* button = nullptr;

    // Seconds of each half of the blink.
    static constexpr float blinkTime = 0.5f;

    // Shows the room and its state.
    void SetUp(const FloorSO& floor);
    // Hides the slot: a page with fewer rooms than slots.
    void Disable();
    // The room is on no floor any more: no frame, tick, shade or label.
    void Deselect();
    // A click.
    void FloorSelected();

    void Awake() override;

private:
    void ShowNewMark(bool show);

    engine::Subscription click_;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
}  // namespace engine

struct FloorSO;

// One floor of the customization scene: a world button over the floor that shows the room
// on it. Letting go of a press on it opens the room chooser for this floor
// (Customize_Ctl::FloorToCustomizePressed); a press alone does nothing.
class CustomizableFloorButton : public engine::Component {
public:
    // 0-based, bottom floor first: its index in the controller's floorButtons and in the
    // hotel layout.
    int floorNumber = 0;
    const FloorSO* floorSO = nullptr;
    // The room's art, made from its record's template.
    engine::GameObject* floorArt = nullptr;
    // The click; null in a run without sound.
    engine::AudioSource* audioSource = nullptr;
    // On this object.
    engine::Button* button = nullptr;

    // Shows this room on the floor, in place of the one shown before.
    void Setup(const FloorSO& floor);

    void Awake() override;

private:
    engine::Subscription click_;
};

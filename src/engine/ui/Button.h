#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/LifeToken.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic;

// A pressable interface element. A press that lands on the button (on its own rectangle
// or on a graphic of it or of its children, and not under anything drawn above) makes it
// pressed and raises OnPointerDown; letting go, or sliding off while held, raises
// OnPointerUp; letting go over the same button is a click and raises onClick. So a hold
// button reads `pressed()` or listens to down and up, a screen button listens to clicks.
// A button outside a canvas is pressed through the box collider on its object, seen
// through the main camera, below every interface element.
//
// A button that is not interactable (its own flag, or a canvas group above it) still
// catches presses but does nothing with them. Its target graphic (by default the graphic
// on its object, looked up when the button starts) is tinted to show the pressed and disabled
// looks.
class Button : public Component {
public:
    struct Tints {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, active and enabled, and under no canvas group that turns interaction
    // off.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // The number of the pointer that holds it (Input), while pressed.
    int pressingPointer() const { return pressingPointer_; }

    Events<>& onClick() { return onClick_; }
    Events<>& OnPointerDown() { return onPointerDown_; }
    Events<>& OnPointerUp() { return onPointerUp_; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const Tints& tints() const { return tints_; }
    void SetTints(const Tints& tints) { tints_ = tints; }

    // Takes the graphic on its object as target when none was given.
    void Start() override;
    void OnEnable() override;
    // A button switched off while held is let go (OnPointerUp, no click).
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class EventSystem;
    void Press(int pointer);
    void Release();
    void Click();

    // What the canvas groups above allowed, and the versions of the tree and of the groups'
    // flags it was worked out at.
    struct GroupsChecked {
        uint64_t hierarchy = 0;
        uint64_t groups = 0;
        bool allow = true;
    };
    mutable GroupsChecked groupsChecked_;
    bool interactable_ = true;
    bool pressed_ = false;
    int pressingPointer_ = 0;
    Tints tints_;
    Ref<Component> targetGraphic_;
    Events<> onClick_;
    Events<> onPointerDown_;
    Events<> onPointerUp_;
};

}  // namespace engine

/*
 * Holds the player's display choices; the setters share Change, which raises one common event
 * after storing a value that differs.
 */
#include "engine/core/Presentation.h"

#include <algorithm>

namespace engine {

namespace {

// Raises only on a real change, so that listeners do not redo layouts for nothing.
template <typename T>
void Change(T& field, T value, Events<>& changed) {
    if (field == value) {
        return;
    }
    field = value;
    changed.Raise();
}

}  // namespace

float Presentation::InterfaceTextSize(float size) const {
    float grown = size * textScale_;
    if (textScale_ <= 1.0f) {
        return grown;
    }
    // A text of 60 at scale 2 would be 120 and stops at 96, while one of 120 stays at 120.
    return std::min(grown, std::max(size, largestGrownText));
}

void Presentation::SetTextScale(float scale) {
    // NaN fails this test too.
    if (scale > 0.0f) {
        Change(textScale_, scale, onChanged_);
    }
}

void Presentation::SetReducedMotion(bool reduced) {
    Change(reducedMotion_, reduced, onChanged_);
}

void Presentation::SetHighContrast(bool high) {
    Change(highContrast_, high, onChanged_);
}

void Presentation::SetMirroredControls(bool mirrored) {
    Change(mirroredControls_, mirrored, onChanged_);
}

}  // namespace engine

#pragma once

#include "engine/core/Events.h"

namespace engine {

// How the player asked to be shown the game, for every part that draws or animates: the
// platform's or the game's accessibility options land here. The engine itself applies two:
// `textScale` multiplies the size of every text it draws (interface texts, see
// InterfaceTextSize, and world texts),
// and `reducedMotion` keeps the animators' moves still (an animator then shows each state's
// moved, scaled and turned parts at rest, see Animator). The others are for the game to read.
// Every change raises OnChanged, so that what was laid out for the old choice is redone at
// once.
class Presentation {
public:
    // Interface texts at or above this size (design units: a title, a logo's name) are large
    // already and do not grow.
    static constexpr float largestGrownText = 96.0f;

    float textScale() const { return textScale_; }
    // The size an interface text of `size` is drawn at: grown by the text scale, but not past
    // largestGrownText unless it was larger already.
    float InterfaceTextSize(float size) const;
    bool reducedMotion() const { return reducedMotion_; }
    bool highContrast() const { return highContrast_; }
    // The controls a player holds with one hand are mirrored to the other side.
    bool mirroredControls() const { return mirroredControls_; }

    // A scale at or below 0 is refused (kept as it was).
    void SetTextScale(float scale);
    void SetReducedMotion(bool reduced);
    void SetHighContrast(bool high);
    void SetMirroredControls(bool mirrored);

    Events<>& OnChanged() { return onChanged_; }

private:
    float textScale_ = 1.0f;
    bool reducedMotion_ = false;
    bool highContrast_ = false;
    bool mirroredControls_ = false;
    Events<> onChanged_;
};

}  // namespace engine

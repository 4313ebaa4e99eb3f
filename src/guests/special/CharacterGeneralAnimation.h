#pragma once

#include "engine/core/Component.h"

namespace engine {
struct Template;
}

// The riding animation of a special guest kind: one shared animation per kind runs on the
// elevator while at least one guest of the kind is aboard. The elevator counts the riders
// with ModifyActiveSpecialCharNumber as they board and leave, and Disables the animation
// when the count is back at 0; the object then goes back to the pool, to be handed out for
// the next rider of its kind.
//
// Each kind keeps its own shared instance: the first object of the kind to be created; an
// extra one removes itself.
class SpecialCharacterGeneralAnimation : public engine::Component {
public:
    // Ends the animation.
    virtual void Disable() = 0;
    // The kind's shared instance, whichever object of the kind it is asked of.
    virtual SpecialCharacterGeneralAnimation* GetInstance() const = 0;
    // Riders of the kind counted aboard.
    virtual int GetActiveSpecialCharNumber() const = 0;
    virtual void ModifyActiveSpecialCharNumber(int change) = 0;

    // The shared instance of the kind whose objects are made from `animationTemplate` (a
    // special guest kind's specialCharGeneralAnim), or null while there is none.
    static SpecialCharacterGeneralAnimation* SharedInstanceOf(
        const engine::Template& animationTemplate);
};

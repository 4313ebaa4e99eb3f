/*
 * Finds a guest kind's shared animation by the template it was made from.
 */
#include "guests/special/CharacterGeneralAnimation.h"

#include "engine/core/GameObject.h"
#include "guests/special/RepairmanGeneralAnimation.h"
#include "guests/special/ScientistGeneralAnimation.h"

SpecialCharacterGeneralAnimation* SpecialCharacterGeneralAnimation::SharedInstanceOf(
    const engine::Template& animationTemplate) {
    // A new kind has to be listed here to be found. Templates are compared by address, so an
    // identical copy does not match.
    SpecialCharacterGeneralAnimation* kinds[] = {ScientistGeneralAnimation::Instance(),
                                                 RepairmanGeneralAnimation::Instance()};
    for (SpecialCharacterGeneralAnimation* instance : kinds) {
        if (instance != nullptr && instance->gameObject().sourceTemplate() == &animationTemplate) {
            return instance;
        }
    }
    return nullptr;
}

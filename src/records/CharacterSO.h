#pragma once

#include <string>
#include <vector>

#include "records/CharacterArtSO.h"
#include "records/CharacterBaseStatsSO.h"

namespace engine {
class Sprite;
struct Template;
}  // namespace engine

// A kind of guest. Normal kinds come with the rooms (FloorSO::floorCharacter); the special
// kinds ("Scientist", "RepairMan", "Hauler", "Newlyweds") are the game manager's list.
struct CharacterSO {
    // Walking speed and scores. Required.
    const CharacterBaseStatsSO* baseStatsSO = nullptr;
    // Special guests keep their template's art and feed the special counters and combos.
    bool isSpecialChar = false;
    // Guests of one class form a family; the guest object is named after it. Required.
    std::string charClass;
    // The guest's object template; the pool is filled with it. Required.
    const engine::Template* objectTemplate = nullptr;
    // Adjacent slots taken in a queue and in the cabin: 1 or 2.
    int positions = 1;
    // Weight added to the elevator while aboard.
    float weightMod = 0.0f;
    // Factor on the elevator's direction while aboard; -1 reverses the controls.
    float elevatorDirectionMod = 1.0f;
    // Without a destination the guest is given no floor to go to.
    bool hasDestination = true;
    // Looks of a normal guest, one chosen at random at set-up.
    std::vector<const CharacterArtSO*> charsArtList;
    // Shown on the heads-up display when a special guest first boards.
    const engine::Template* specialCharIntroAnimTemplate = nullptr;
    // Icon on the elevator while this guest rides; none when unset.
    const engine::Sprite* elevatorStatusSprite = nullptr;
    // The riding animation shared by the guests of this kind while they are aboard, named
    // by the path of its object template ("SpecialAnims/ScientistElectricity"); empty for
    // none. The special-guest animation work turns it into the behaviour; the loader checks
    // that the template exists.
    std::string specialCharGeneralAnim;

    template <class V>
    void VisitFields(V& v) {
        v("baseStatsSO", baseStatsSO);
        v("isSpecialChar", isSpecialChar);
        v("charClass", charClass);
        v("objectTemplate", objectTemplate);
        v("positions", positions);
        v("weightMod", weightMod);
        v("elevatorDirectionMod", elevatorDirectionMod);
        v("hasDestination", hasDestination);
        v("charsArtList", charsArtList);
        v("specialCharIntroAnimTemplate", specialCharIntroAnimTemplate);
        v("elevatorStatusSprite", elevatorStatusSprite);
        v("specialCharGeneralAnim", specialCharGeneralAnim);
    }
};

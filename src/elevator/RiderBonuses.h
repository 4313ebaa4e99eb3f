#pragma once

#include <vector>

#include "engine/core/Events.h"
#include "engine/math/Vec3.h"

namespace engine {
class Sprite;
class SpriteRenderer;
struct Template;
}  // namespace engine

class CabinSlots;
class Character_Ctl;
struct GameplaySession;

// What the riders earn together: the combos of a full cabin (one family, one
// destination), the special guests' counters and pairs, the streaks of time with special
// guests aboard, the status icons of riding guests, and the riding animation that riders
// of one special kind share. The elevator owns one and calls it on each boarding and
// leaving and every frame of play; it reads the cabin's slots and writes the statistics
// record it is handed (none outside a match: the checks then only set the flags).
//
// The status icon holders are the elevator's authored ones, filled by the scene builder;
// SetUpIcons takes their resting places once they exist.
class RiderBonuses {
public:
    RiderBonuses(const CabinSlots& slots, const std::vector<engine::SpriteRenderer*>& statusIcons)
        : slots_(slots), statusIcons_(statusIcons) {}
    RiderBonuses(const RiderBonuses&) = delete;
    RiderBonuses& operator=(const RiderBonuses&) = delete;

    // Special-rider flags and streaks.
    bool twoSpecialsAtElevator = false;
    float currentTimeWith2SpecialsAtElevator = 0.0f;
    bool specialAtElevator = false;
    float currentTimeWithSpecialAtElevator = 0.0f;

    // A same-destination or family combo is made.
    engine::Events<>& OnComboDone() { return onComboDone_; }

    // Notes each holder's resting place and hides it: a holder shows only while its
    // guest rides.
    void SetUpIcons();

    // The checks of a boarding, in the design's order, and of a leaving.
    void CharacterGotIn(Character_Ctl& character, GameplaySession* session);
    void CharacterGotOut(Character_Ctl& character, GameplaySession* session);
    // Hides the status icon of a guest about to leave.
    void GuestLeaving(const Character_Ctl& character);
    // Grows or closes the special-rider streaks by a frame of play.
    void UpdateSpecialRiderStreaks(float scaledDeltaTime, GameplaySession* session);
    // Closes the streak with a special guest aboard into the match statistics.
    void TimeWithSpecialCharChech(GameplaySession* session) const;

    void SpecialCharDelivered(const Character_Ctl& character, GameplaySession* session);
    void AddStatusIcon(engine::Vec3 start, const engine::Sprite& sprite);
    void DisableStatusIcon(const engine::Sprite& sprite);
    void CheckSameGroupCharacters(GameplaySession* session);
    void CheckSameDestinationCharacters(GameplaySession* session);
    void CheckSpecialCharCouplesAtElevator(const Character_Ctl& character,
                                           GameplaySession* session);
    void CheckNumberOfSpecialCharEqualOrBiggerThan(int number);
    void CheckElevatorFilledWithSpecialChars(GameplaySession* session);
    void CheckSpecialCharacterGeneralAnimInstantiation(Character_Ctl& character);
    void CheckSpecialCharacterGeneralAnimInstantiationDisable(Character_Ctl& character);

private:
    // The riding animation of the guest's kind, if it has one.
    static const engine::Template* RidingAnimationTemplate(const Character_Ctl& character);

    const CabinSlots& slots_;
    const std::vector<engine::SpriteRenderer*>& statusIcons_;
    // Authored local places of the status icon holders, where a shown icon flies to.
    std::vector<engine::Vec3> statusIconRestingPlaces_;
    engine::Events<> onComboDone_;
};

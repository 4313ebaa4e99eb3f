/*
 * Reacts to guests entering and leaving the cabin: it tests the slots for combos, pairs and
 * special riders, and updates bonuses, icons, a shared animation and match counters. A boarding or
 * a leaving refreshes two flags, and the per-frame streak update reads those flags instead of
 * looking at the slots again. SetUpIcons has to run before the first boarding, since an icon needs
 * a recorded resting place to be shown. Without a session the counters and streaks stand still,
 * while icons, guest bonuses and combo events still work.
 */
#include "elevator/RiderBonuses.h"

#include <algorithm>
#include <string>

#include "common/GameplaySession.h"
#include "common/PoolManager.h"
#include "elevator/CabinSlots.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/TweenTargets.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "guests/special/CharacterGeneralAnimation.h"
#include "records/CharacterSO.h"

namespace {

// A status icon flies from this far above its guest to its holder's place.
constexpr engine::Vec3 statusIconRaise{0.0f, 0.2f, 0.0f};
constexpr float statusIconFlight = 0.3f;

// A guest without a record counts as ordinary, so a true result also promises that the record can
// be dereferenced.
bool IsSpecial(const Character_Ctl& character) {
    return character.character != nullptr && character.character->isSpecialChar;
}

const engine::Sprite* StatusSprite(const Character_Ctl& character) {
    return character.character != nullptr ? character.character->elevatorStatusSprite : nullptr;
}

// A streak grows while its condition holds; when it breaks, its whole seconds become the
// record if they beat it.
void CountStreak(bool holds, float& streak, int& record, float scaledDeltaTime) {
    if (holds) {
        streak += scaledDeltaTime;
        return;
    }
    // The cast drops the fraction: with a record of 7, a streak of 7.9 changes nothing and one of
    // 8.0 stores 8. While the condition stays false the streak is 0, which cannot beat a record of
    // 0 or more.
    if (static_cast<int>(streak) > record) {
        record = static_cast<int>(streak);
    }
    streak = 0.0f;
}

}  // namespace

void RiderBonuses::SetUpIcons() {
    for (engine::SpriteRenderer* icon : statusIcons_) {
        // An empty holder still gets a placeholder, because AddStatusIcon pairs holders and places
        // by index; skipping it would shift the places of the holders after it.
        statusIconRestingPlaces_.push_back(icon != nullptr ? icon->transform().localPosition()
                                                           : engine::Vec3::Zero());
        if (icon != nullptr) {
            icon->gameObject().SetActive(false);
        }
    }
}

void RiderBonuses::CharacterGotIn(Character_Ctl& character, GameplaySession* session) {
    if (const engine::Sprite* icon = StatusSprite(character)) {
        AddStatusIcon(character.transform().position() + statusIconRaise, *icon);
    }
    // Both combo checks run on the same boarding, so a cabin that shares family and destination
    // gives both bonuses and raises OnComboDone twice.
    CheckSameGroupCharacters(session);
    CheckSameDestinationCharacters(session);
    // The flag is read before GotIntoElevator is called below, so it shows the guest's state from
    // before this boarding. CharacterGotOut tests the same flag before it takes the guest off the
    // animation's count.
    if (IsSpecial(character) && !character.gotIntoElevator) {
        CheckSpecialCharacterGeneralAnimInstantiation(character);
    }
    character.GotIntoElevator();
    CheckSpecialCharCouplesAtElevator(character, session);
    CheckNumberOfSpecialCharEqualOrBiggerThan(2);
    CheckElevatorFilledWithSpecialChars(session);
}

void RiderBonuses::CharacterGotOut(Character_Ctl& character, GameplaySession* session) {
    if (IsSpecial(character)) {
        SpecialCharDelivered(character, session);
        if (character.animator != nullptr) {
            character.animator->SetBool("InElevator", false);
        }
        if (character.gotIntoElevator) {
            CheckSpecialCharacterGeneralAnimInstantiationDisable(character);
        }
    }
    CheckNumberOfSpecialCharEqualOrBiggerThan(2);
}

void RiderBonuses::GuestLeaving(const Character_Ctl& character) {
    if (const engine::Sprite* icon = StatusSprite(character)) {
        DisableStatusIcon(*icon);
    }
}

void RiderBonuses::UpdateSpecialRiderStreaks(float scaledDeltaTime, GameplaySession* session) {
    if (session == nullptr) {
        return;
    }
    // Despite its name, this session field receives the longest streak in whole seconds, not a
    // number of occurrences.
    CountStreak(twoSpecialsAtElevator, currentTimeWith2SpecialsAtElevator,
                session->twoSpecialCharactersElevartorAtSameTimeCounter, scaledDeltaTime);
    CountStreak(specialAtElevator, currentTimeWithSpecialAtElevator,
                session->maxTimeWithSpecialCharInElevator, scaledDeltaTime);
}

// CountStreak writes a record only when the condition breaks, so a streak still running is written
// here instead. The comparison keeps the fraction: 7.5 passes against a record of 7, but the cast
// stores 7 again. The streak itself is left as it is.
void RiderBonuses::TimeWithSpecialCharChech(GameplaySession* session) const {
    if (session != nullptr && currentTimeWithSpecialAtElevator >
                                  static_cast<float>(session->maxTimeWithSpecialCharInElevator)) {
        session->maxTimeWithSpecialCharInElevator =
            static_cast<int>(currentTimeWithSpecialAtElevator);
    }
}

// The guest must have a record, as it is read unchecked; CharacterGotOut ensures this by testing
// IsSpecial first. A kind other than the four named adds to the total only.
void RiderBonuses::SpecialCharDelivered(const Character_Ctl& character, GameplaySession* session) {
    if (session == nullptr) {
        return;
    }
    ++session->specialCharactersDelivered;
    const std::string& kind = character.character->charClass;
    if (kind == "Newlyweds") {
        ++session->specialDoubleSpaceDelivered;
    } else if (kind == "RepairMan") {
        ++session->specialRepairmenDelivered;
    } else if (kind == "Scientist") {
        ++session->specialScientistsDelivered;
    } else if (kind == "Hauler") {
        ++session->specialHeavyDelivered;
    }
}

void RiderBonuses::AddStatusIcon(engine::Vec3 start, const engine::Sprite& sprite) {
    for (size_t k = 0; k < statusIcons_.size() && k < statusIconRestingPlaces_.size(); ++k) {
        engine::SpriteRenderer* icon = statusIcons_[k];
        // An active holder is taken, so the first inactive one is used; when none is free the
        // guest simply gets no icon.
        if (icon == nullptr || icon->gameObject().activeSelf()) {
            continue;
        }
        icon->SetSprite(&sprite);
        // The start is a world position, while the flight ends at a place local to the holder's
        // parent, so the icon lands correctly even if the car has moved.
        icon->transform().SetPosition(start);
        icon->gameObject().SetActive(true);
        // Reduced motion: the icon is at its place at once instead of flying there.
        float flight = icon->engine().presentation().reducedMotion() ? 0.0f : statusIconFlight;
        engine::LocalMoveTo(icon->transform(), statusIconRestingPlaces_[k], flight);
        return;
    }
}

void RiderBonuses::DisableStatusIcon(const engine::Sprite& sprite) {
    for (engine::SpriteRenderer* icon : statusIcons_) {
        if (icon != nullptr && icon->sprite() == &sprite) {
            // Clearing the picture matters for later searches: a hidden holder that kept it would
            // match first, and the visible icon of another guest with the same picture would stay
            // on. Guests sharing a picture are interchangeable here, so one holder is released per
            // call.
            icon->SetSprite(nullptr);
            icon->gameObject().SetActive(false);
            return;
        }
    }
}

void RiderBonuses::CheckSameGroupCharacters(GameplaySession* session) {
    // The loops below dereference the guest of each slot without a check, so they rely on a full
    // cabin having no empty slot.
    if (!slots_.Full()) {
        return;
    }
    const std::vector<PositionAndChar>& positions = slots_.slots();
    const std::string& family = positions.front().character->charClass;
    for (size_t k = 1; k < positions.size(); ++k) {
        if (positions[k].character->charClass != family) {
            return;
        }
    }
    // A two-slot guest is cheered once per slot it takes.
    for (const PositionAndChar& slot : positions) {
        slot.character->SetFamilyBonus();
    }
    if (session != nullptr) {
        ++session->sameFamilyDelivered;
    }
    onComboDone_.Raise();
}

void RiderBonuses::CheckSameDestinationCharacters(GameplaySession* session) {
    if (!slots_.Full()) {
        return;
    }
    const std::vector<PositionAndChar>& positions = slots_.slots();
    // Riders without a destination go along with any floor, except in slot 0: then the
    // combo is a cabin of guests that all have none.
    const Floor_Ctl* shared = positions.front().character->destinationFloor;
    for (size_t k = 1; k < positions.size(); ++k) {
        const Floor_Ctl* wanted = positions[k].character->destinationFloor;
        // With slots wanting A, none, A the shared floor is A and the combo is made. With none, A,
        // A the shared floor is null, so the first A differs and ends the check.
        if (wanted != nullptr && wanted != shared) {
            return;
        }
    }
    for (const PositionAndChar& slot : positions) {
        slot.character->SetGroupBonus();
    }
    if (session != nullptr) {
        ++session->sameFloorDelivered;
    }
    onComboDone_.Raise();
}

void RiderBonuses::CheckSpecialCharCouplesAtElevator(const Character_Ctl& character,
                                                     GameplaySession* session) {
    if (session == nullptr) {
        return;
    }
    const std::string& boarding = character.charClass;
    // A partner on two slots is met twice.
    for (const PositionAndChar& slot : slots_.slots()) {
        const Character_Ctl* partner = slot.character;
        // The boarding guest may already stand in a slot, so it is skipped by address and never
        // pairs with itself.
        if (partner == nullptr || partner == &character || !IsSpecial(*partner)) {
            continue;
        }
        const std::string& riding = partner->charClass;
        // Either order of boarding counts. A Hauler entering with two one-slot Scientists aboard
        // adds 2, one for each matching slot.
        if ((riding == "Hauler" && boarding == "Scientist") ||
            (riding == "Scientist" && boarding == "Hauler")) {
            ++session->scientistAndHaulerSameTimeAtElevator;
        } else if ((riding == "Newlyweds" && boarding == "RepairMan") ||
                   (riding == "RepairMan" && boarding == "Newlyweds")) {
            ++session->newlywedsAndRepairmanSameTimeAtElevator;
        }
    }
}

void RiderBonuses::CheckNumberOfSpecialCharEqualOrBiggerThan(int number) {
    // Slots, not guests: a two-slot special counts twice.
    int specialSlots = slots_.SpecialSlots();
    // With a number of 2, one special guest on a single slot sets only the second flag; the same
    // guest on two slots sets both.
    twoSpecialsAtElevator = specialSlots >= number;
    specialAtElevator = specialSlots > 0;
}

void RiderBonuses::CheckElevatorFilledWithSpecialChars(GameplaySession* session) {
    if (!slots_.Full()) {
        return;
    }
    const std::vector<PositionAndChar>& positions = slots_.slots();
    bool allSpecial =
        std::all_of(positions.begin(), positions.end(),
                    [](const PositionAndChar& slot) { return IsSpecial(*slot.character); });
    // Counted per boarding that finds the cabin full of special guests, not per guest.
    if (allSpecial && session != nullptr) {
        ++session->elevatorFilledWithSpecialChars;
    }
}

const engine::Template* RiderBonuses::RidingAnimationTemplate(const Character_Ctl& character) {
    if (character.character == nullptr || character.character->specialCharGeneralAnim.empty()) {
        return nullptr;
    }
    return character.engine().templates().Find(character.character->specialCharGeneralAnim);
}

void RiderBonuses::CheckSpecialCharacterGeneralAnimInstantiation(Character_Ctl& character) {
    const engine::Template* animation = RidingAnimationTemplate(character);
    if (animation == nullptr) {
        return;
    }
    SpecialCharacterGeneralAnimation* shared =
        SpecialCharacterGeneralAnimation::SharedInstanceOf(*animation);
    // A shared instance is joined only while it is active in the scene; otherwise a copy is taken
    // from the pool. Without a pool the guest's pointer stays as it was, hence the null test that
    // follows.
    if (shared != nullptr && shared->gameObject().ActiveInHierarchy()) {
        character.specialCharacterGeneralAnimation = shared;
    } else if (PoolManager* pool = PoolManager::Instance()) {
        // Handed out active, the copy makes itself the kind's shared instance.
        engine::GameObject& copy =
            pool->InstantiatePooled(*animation, engine::Vec3::Zero(), engine::Vec3::Zero());
        character.specialCharacterGeneralAnimation =
            copy.GetComponent<SpecialCharacterGeneralAnimation>();
    }
    if (character.specialCharacterGeneralAnimation == nullptr) {
        return;
    }
    // The count goes to the instance GetInstance returns, not directly to the guest's pointer, and
    // the leaving side resolves it the same way, so that both change one count.
    if (SpecialCharacterGeneralAnimation* instance =
            character.specialCharacterGeneralAnimation->GetInstance()) {
        instance->ModifyActiveSpecialCharNumber(1);
    }
}

void RiderBonuses::CheckSpecialCharacterGeneralAnimInstantiationDisable(Character_Ctl& character) {
    const engine::Template* animation = RidingAnimationTemplate(character);
    if (animation == nullptr) {
        return;
    }
    // A guest that holds no pointer falls back on the shared instance of its kind.
    SpecialCharacterGeneralAnimation* instance =
        character.specialCharacterGeneralAnimation != nullptr
            ? character.specialCharacterGeneralAnimation->GetInstance()
            : SpecialCharacterGeneralAnimation::SharedInstanceOf(*animation);
    if (instance == nullptr) {
        return;
    }
    // Riders of one kind share the animation; the last one out ends it.
    instance->ModifyActiveSpecialCharNumber(-1);
    // Two riders bring the count to 2; the first leaving makes it 1 and the second 0, which ends
    // the animation. The test is for exactly 0, so each decrement needs its earlier increment: a
    // count pushed below 0 would not end it.
    if (instance->GetActiveSpecialCharNumber() == 0) {
        instance->Disable();
    }
}

/*
 * Pins down the member names, their order and the starting values of the tuning records, before
 * any content is read into them. The names are gathered by letting a collector visit a new record,
 * while the numbers, references, texts and lists are read straight from new records. A visited
 * member that is renamed, added, dropped or moved fails the first test, and a changed default
 * among the listed fields fails one of the other two, so such a change has to be made here as
 * well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "records/BoosterSO.h"
#include "records/CharacterArtSO.h"
#include "records/CharacterBaseStatsSO.h"
#include "records/CharacterSO.h"
#include "records/ElevatorSO.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"
#include "records/HotelEventSO.h"

namespace {

using ::testing::ElementsAre;

// Collects the member names a record visits, in order.
struct NameCollector {
    // Filled in visiting order, which is what lets the tests compare the order as well as the
    // spelling.
    std::vector<std::string> names;

    // Accepts a member of whatever type and leaves the value unread, so this one operator serves
    // numbers, texts, lists and references alike.
    template <class T>
    void operator()(std::string_view name, T&) {
        // Builds an owned string from the view, so the names remain valid after the record is
        // gone.
        names.emplace_back(name);
    }
};

// T needs a default constructor and a VisitFields that accepts the collector. A new record is
// enough, since its values are not looked at.
template <class T>
std::vector<std::string> MemberNames() {
    T record;
    NameCollector collector;
    record.VisitFields(collector);
    return collector.names;
}

// ElementsAre compares the count, the order and the exact spelling, so two swapped members fail
// just as a misspelt one does.
TEST(RecordDefaults, MembersInDeclaredOrderWithTheirExactNames) {
    EXPECT_THAT(MemberNames<GameVars>(),
                ElementsAre("spawnCurve", "specialCharProb", "maxCharsWithoutSpecial",
                            "perfectSnapMultiplier", "goodSnapMultiplier", "minTimeForEvent",
                            "maxTimeForEvent", "positionsPerFloor", "numberOfCharsForFastMusic",
                            "floorHardCurrencyPrice", "gatchaPrice",
                            "hardCurrencyRewardForAllMissionsCompleted", "hoursForNewMission"));
    EXPECT_THAT(MemberNames<ElevatorSO>(),
                ElementsAre("currentGapOfPositions", "speed", "accelerationTime", "autoAdjustSpeed",
                            "positions", "doorSpeed", "weight", "perfectSnap", "goodSnap",
                            "weightMinClamp", "weightMaxClamp"));
    EXPECT_THAT(MemberNames<CharacterSO>(),
                ElementsAre("baseStatsSO", "isSpecialChar", "charClass", "objectTemplate",
                            "positions", "weightMod", "elevatorDirectionMod", "hasDestination",
                            "charsArtList", "specialCharIntroAnimTemplate", "elevatorStatusSprite",
                            "specialCharGeneralAnim"));
    EXPECT_THAT(MemberNames<CharacterBaseStatsSO>(),
                ElementsAre("speed", "baseScore", "matchedScore", "familyScore"));
    // The third name is spelt legRigth in the JSON records too, so the record and its content have
    // to change together.
    EXPECT_THAT(MemberNames<CharacterArtSO>(), ElementsAre("body", "legLeft", "legRigth"));
    EXPECT_THAT(MemberNames<FloorSO>(),
                ElementsAre("floorName", "speed", "positions", "gap", "floorPoints", "floorArt",
                            "floorSprite", "floorCharacter", "char1", "char2", "char3",
                            "displayName", "displayDesc", "neverEquipped", "isSecret"));
    EXPECT_THAT(MemberNames<BoosterSO>(),
                ElementsAre("boosterNumber", "effectTime", "cooldownTime",
                            "scriptableObjReplacement", "animationTemplate"));
    EXPECT_THAT(MemberNames<HotelEventSO>(), ElementsAre("minTime", "maxTime", "minTaps", "maxTaps",
                                                         "tapImage", "objectTemplate"));
}

TEST(RecordDefaults, NumbersOfANewRecord) {
    const GameVars g;
    const ElevatorSO e;
    const CharacterSO c;
    const CharacterBaseStatsSO s;
    const FloorSO f;
    const BoosterSO b;
    const HotelEventSO h;
    // Everything is held as a double so that one table can mix floats, whole numbers and flags. A
    // flag turns into 0 or 1: hasDestination starts as true and is listed with 1, isSecret starts
    // as false and is listed with 0.
    struct Case {
        const char* field;
        double actual;
        double expected;
    };
    // The double(...) around whole numbers and flags is needed because brace initialisation
    // rejects a narrowing conversion, and turning a non-constant integer into a double counts as
    // one. A float widens to double without loss and needs no cast.
    const Case cases[] = {
        {"GameVars.specialCharProb", g.specialCharProb, 5},
        {"GameVars.maxCharsWithoutSpecial", double(g.maxCharsWithoutSpecial), 30},
        {"GameVars.perfectSnapMultiplier", g.perfectSnapMultiplier, 3},
        {"GameVars.goodSnapMultiplier", g.goodSnapMultiplier, 2},
        {"GameVars.minTimeForEvent", g.minTimeForEvent, 45},
        {"GameVars.maxTimeForEvent", g.maxTimeForEvent, 60},
        {"GameVars.positionsPerFloor", double(g.positionsPerFloor), 7},
        {"GameVars.numberOfCharsForFastMusic", double(g.numberOfCharsForFastMusic), 5},
        {"GameVars.floorHardCurrencyPrice", double(g.floorHardCurrencyPrice), 200},
        {"GameVars.gatchaPrice", double(g.gatchaPrice), 1000},
        {"GameVars.hardCurrencyRewardForAllMissionsCompleted",
         double(g.hardCurrencyRewardForAllMissionsCompleted), 5},
        {"GameVars.hoursForNewMission", double(g.hoursForNewMission), 3},
        {"ElevatorSO.currentGapOfPositions", e.currentGapOfPositions, 0.28},
        {"ElevatorSO.speed", e.speed, 0},
        {"ElevatorSO.accelerationTime", e.accelerationTime, 0.1},
        {"ElevatorSO.autoAdjustSpeed", e.autoAdjustSpeed, 0},
        {"ElevatorSO.positions", double(e.positions), 3},
        {"ElevatorSO.doorSpeed", e.doorSpeed, 0},
        {"ElevatorSO.weight", e.weight, 1},
        {"ElevatorSO.perfectSnap", e.perfectSnap, 0.05},
        {"ElevatorSO.goodSnap", e.goodSnap, 0.25},
        {"ElevatorSO.weightMinClamp", e.weightMinClamp, 0.2},
        {"ElevatorSO.weightMaxClamp", e.weightMaxClamp, 3.5},
        {"CharacterSO.isSpecialChar", double(c.isSpecialChar), 0},
        {"CharacterSO.positions", double(c.positions), 1},
        {"CharacterSO.weightMod", c.weightMod, 0},
        {"CharacterSO.elevatorDirectionMod", c.elevatorDirectionMod, 1},
        {"CharacterSO.hasDestination", double(c.hasDestination), 1},
        {"CharacterBaseStatsSO.speed", s.speed, 2},
        {"CharacterBaseStatsSO.baseScore", double(s.baseScore), 1},
        {"CharacterBaseStatsSO.matchedScore", double(s.matchedScore), 5},
        {"CharacterBaseStatsSO.familyScore", double(s.familyScore), 10},
        {"FloorSO.speed", f.speed, 3},
        {"FloorSO.positions", double(f.positions), 10},
        {"FloorSO.gap", f.gap, 0.48},
        {"FloorSO.floorPoints", double(f.floorPoints), 1},
        {"FloorSO.neverEquipped", double(f.neverEquipped), 1},
        {"FloorSO.isSecret", double(f.isSecret), 0},
        {"BoosterSO.boosterNumber", double(b.boosterNumber), 0},
        {"BoosterSO.effectTime", b.effectTime, 5},
        {"BoosterSO.cooldownTime", b.cooldownTime, 30},
        {"HotelEventSO.minTime", h.minTime, 0},
        {"HotelEventSO.maxTime", h.maxTime, 0},
        {"HotelEventSO.minTaps", double(h.minTaps), 0},
        {"HotelEventSO.maxTaps", double(h.maxTaps), 0},
    };
    for (const Case& c : cases) {
        // Both sides are brought to float before comparing. A float set to 0.28 and widened is not
        // the same number as the double 0.28, but rounding the double to float gives the same
        // value again. The field name is printed on failure, as the numbers alone would not tell
        // which row went wrong.
        EXPECT_FLOAT_EQ(static_cast<float>(c.actual), static_cast<float>(c.expected)) << c.field;
    }
}

TEST(RecordDefaults, ReferencesTextsAndListsOfANewRecordAreEmpty) {
    const GameVars g;
    const CharacterSO c;
    const CharacterArtSO a;
    const FloorSO f;
    const BoosterSO b;
    const HotelEventSO h;
    // A new curve has no keys, whereas the loader refuses a GameVars whose key list is empty. A
    // default GameVars is therefore a starting point for loading and not a usable set of values.
    EXPECT_TRUE(g.spawnCurve.keys.empty());
    // Null marks a reference that has not been filled in. For this one the loader insists on a
    // value and reports a character file that leaves it out.
    EXPECT_EQ(c.baseStatsSO, nullptr);
    EXPECT_EQ(c.charClass, "");
    EXPECT_EQ(c.objectTemplate, nullptr);
    EXPECT_TRUE(c.charsArtList.empty());
    EXPECT_EQ(c.specialCharIntroAnimTemplate, nullptr);
    EXPECT_EQ(c.elevatorStatusSprite, nullptr);
    // Empty text where its neighbours are null pointers, because this member holds the name of a
    // template and not the template itself.
    EXPECT_EQ(c.specialCharGeneralAnim, "");
    EXPECT_EQ(a.body, nullptr);
    EXPECT_EQ(a.legLeft, nullptr);
    EXPECT_EQ(a.legRigth, nullptr);
    EXPECT_EQ(f.floorName, "");
    EXPECT_EQ(f.floorArt, nullptr);
    EXPECT_EQ(f.floorSprite, nullptr);
    EXPECT_EQ(f.floorCharacter, nullptr);
    EXPECT_EQ(f.char1, nullptr);
    EXPECT_EQ(f.char2, nullptr);
    EXPECT_EQ(f.char3, nullptr);
    EXPECT_EQ(f.displayName, "");
    EXPECT_EQ(f.displayDesc, "");
    EXPECT_EQ(b.scriptableObjReplacement, nullptr);
    EXPECT_EQ(b.animationTemplate, nullptr);
    EXPECT_EQ(h.tapImage, nullptr);
    EXPECT_EQ(h.objectTemplate, nullptr);
}

}  // namespace

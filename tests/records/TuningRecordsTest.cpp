/*
 * Checks the loading of tuning records from two sides. RealContent loads the game's own asset
 * folder once and tests the shared result for balance rules, ordering and references that must
 * point at the same object. BrokenRecords writes a small valid folder to a temporary place, spoils
 * one file per case and expects loading to fail with a single line that says where the fault lies.
 * Both fixtures register the placeholder templates before they load, because template names in the
 * records are looked up among them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "records/TuningRecords.h"
#include "scenes/TemplateCatalog.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// ---------------------------------------------------------------- the game's own content

class RealContent : public ::testing::Test {
protected:
    // Runs once for the whole suite, which works because the tests only read the result. The
    // templates come first: a record naming a template that is not registered, as with
    // 'Guests/Nobody' further down, makes the load fail.
    static void SetUpTestSuite() {
        TemplateCatalog::RegisterPlaceholders(templates_);
        resources_ = std::make_unique<engine::Resources>(BELLHOP_ASSETS_DIR);
        auto loaded = TuningRecords::Load(*resources_, templates_);
        if (loaded) {
            records_ = std::make_unique<TuningRecords>(std::move(loaded).Value());
        } else {
            // Kept as text instead of being asserted here, so that SetUp can show it in front of
            // each test. The records pointer stays null in this case.
            error_ = loaded.Error();
        }
    }
    // A failed fatal check in SetUp keeps the test body from running, so the bodies can use the
    // records without checking for null.
    void SetUp() override { ASSERT_TRUE(records_) << error_; }

    // Starting rooms first, then the unlockable ones. The first list is copied before the second
    // is appended, so the list inside the records does not grow; the pointers still refer to rooms
    // held by the records.
    static std::vector<const FloorSO*> AllRooms() {
        std::vector<const FloorSO*> rooms = records_->Rooms(TuningRecords::startingSet);
        const auto& unlockable = records_->Rooms(TuningRecords::unlockableSet);
        rooms.insert(rooms.end(), unlockable.begin(), unlockable.end());
        return rooms;
    }

    // Shared by all tests of the suite, so a test must not change them. Statics go away in reverse
    // order of declaration, which means the records are destroyed before the resources and
    // templates they were loaded with.
    static inline engine::Templates templates_;
    static inline std::unique_ptr<engine::Resources> resources_;
    static inline std::unique_ptr<TuningRecords> records_;
    static inline std::string error_;
};

TEST_F(RealContent, FiveStartingRoomsInNameOrder) {
    std::vector<std::string> names;
    for (const FloorSO* room : records_->Rooms(TuningRecords::startingSet)) {
        names.push_back(room->floorName);
        EXPECT_EQ(room->floorPoints, 1) << room->floorName;
        EXPECT_FALSE(room->isSecret) << room->floorName;
    }
    // The order matters beyond this test: others below take element 0 of the starting set to be
    // the Casino.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Casino", "Dojo", "Graveyard", "SpaceStation", "Theater"}));
}

TEST_F(RealContent, UnlockableRoomsWithTinkerdenTheOneSecretAndRichest) {
    const auto& unlockable = records_->Rooms(TuningRecords::unlockableSet);
    // A lower bound, so further rooms can be added to the content without touching this test.
    EXPECT_GE(unlockable.size(), 9u);
    // Equal neighbours count as sorted, so this proves the order of the names and not that they
    // differ.
    EXPECT_TRUE(std::is_sorted(
        unlockable.begin(), unlockable.end(),
        [](const FloorSO* a, const FloorSO* b) { return a->floorName < b->floorName; }));
    // Holds the secret room found so far. A second one meets a pointer that is no longer null and
    // is reported by name.
    const FloorSO* secret = nullptr;
    for (const FloorSO* room : unlockable) {
        if (room->isSecret) {
            EXPECT_EQ(secret, nullptr) << "a second secret room: " << room->floorName;
            secret = room;
        }
        EXPECT_GE(room->floorPoints, 1) << room->floorName;
        EXPECT_LE(room->floorPoints, 3) << room->floorName;
    }
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->floorName, "Tinkerden");
    // The comparison is strict, so a tie with the secret room fails. As other rooms give at least
    // 1 point and unlockable rooms at most 3, the secret room must give 2 or 3; at 2, the others
    // would all have to give 1.
    for (const FloorSO* room : AllRooms()) {
        if (room != secret) {
            EXPECT_LT(room->floorPoints, secret->floorPoints) << room->floorName;
        }
    }
}

TEST_F(RealContent, EveryRoomIsCompleteWithItsOwnGuestAndPicture) {
    // Both sets find repeats across the starting and unlockable rooms together: insert reports
    // false in its second part when the value is already there, so the later of two rooms sharing
    // a class or picture is the one named.
    std::set<std::string> classes;
    std::set<const engine::Sprite*> pictures;
    for (const FloorSO* room : AllRooms()) {
        SCOPED_TRACE(room->floorName);
        // Fatal, because the next line dereferences the guest.
        ASSERT_NE(room->floorCharacter, nullptr);
        const CharacterSO& guest = *room->floorCharacter;
        EXPECT_FALSE(guest.isSpecialChar);
        EXPECT_TRUE(classes.insert(guest.charClass).second) << "shared class " << guest.charClass;
        EXPECT_EQ(guest.positions, 1);
        EXPECT_EQ(guest.elevatorDirectionMod, 1.0f);
        EXPECT_LE(std::abs(guest.weightMod), 0.2f);
        EXPECT_GE(guest.charsArtList.size(), 3u);
        ASSERT_NE(guest.baseStatsSO, nullptr);
        // The three scores must rise strictly, as the record's defaults of 1, 5 and 10 do.
        EXPECT_LT(guest.baseStatsSO->baseScore, guest.baseStatsSO->matchedScore);
        EXPECT_LT(guest.baseStatsSO->matchedScore, guest.baseStatsSO->familyScore);
        // The class and the room name double as template names, so they cannot be renamed alone:
        // class Gambler needs 'Guests/Gambler' and room Casino needs 'Rooms/Casino'.
        EXPECT_EQ(guest.objectTemplate, templates_.Find("Guests/" + guest.charClass));
        EXPECT_EQ(room->floorArt, templates_.Find("Rooms/" + room->floorName));
        EXPECT_NE(room->floorSprite, nullptr);
        EXPECT_TRUE(pictures.insert(room->floorSprite).second) << "shared room picture";
        EXPECT_NE(room->char1, nullptr);
        EXPECT_NE(room->char2, nullptr);
        EXPECT_NE(room->char3, nullptr);
        EXPECT_FALSE(room->displayName.empty());
        EXPECT_FALSE(room->displayDesc.empty());
        // Lets a room vary from 0.43 to 0.53 around the default gap.
        EXPECT_NEAR(room->gap, 0.48f, 0.05f);
        // The starting rooms stand in the hotel from the first start; the others are new when
        // won.
        const std::vector<const FloorSO*>& starting = records_->Rooms(TuningRecords::startingSet);
        // AllRooms mixes the two sets, so the room's origin is recovered by searching the starting
        // list for the same pointer.
        bool startsInTheHotel = std::find(starting.begin(), starting.end(), room) != starting.end();
        EXPECT_EQ(room->neverEquipped, !startsInTheHotel);
    }
}

TEST_F(RealContent, GuestsPartsAreAboutSevenTenthsOfAUnitTallAtTheirScale) {
    const CharacterArtSO& look =
        *records_->Rooms(TuningRecords::startingSet)[0]->floorCharacter->charsArtList[0];
    // The body and one leg are stacked and then scaled. To reach 0.7 at a scale of 0.525 the two
    // heights must add up to about 1.33 units; sums from roughly 1.24 to 1.43 stay within the
    // tolerance.
    float height = (look.body->Size().y + look.legLeft->Size().y) * 0.525f;
    EXPECT_NEAR(height, 0.7f, 0.05f);
    // The body is anchored at the middle of one edge and the leg at the middle of the opposite
    // edge. Placed at the same point they therefore meet without overlapping, which is why the
    // heights above can simply be added.
    EXPECT_EQ(look.body->Pivot(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(look.legLeft->Pivot(), engine::Vec2(0.5f, 1.0f));
}

TEST_F(RealContent, SharedReferencesAreTheSameObject) {
    const auto& starting = records_->Rooms(TuningRecords::startingSet);
    // One entry per class is enough here, since the test above requires each room's guest to have
    // a class of its own.
    std::map<std::string, const CharacterSO*> byClass;
    for (const FloorSO* room : AllRooms()) {
        byClass[room->floorCharacter->charClass] = room->floorCharacter;
    }
    // The Gambler and the Astronaut both walk at the standard pace.
    EXPECT_EQ(byClass.at("Gambler")->baseStatsSO, byClass.at("Astronaut")->baseStatsSO);
    // These comparisons are between pointers, not between pictures that look alike: one sprite
    // object has to serve both legs, and another both the body and the room's char1.
    const CharacterArtSO& look = *starting[0]->floorCharacter->charsArtList[0];
    EXPECT_EQ(look.legLeft, look.legRigth);
    EXPECT_EQ(starting[0]->char1, look.body);
}

TEST_F(RealContent, FourSpecialGuestKinds) {
    std::map<std::string, const CharacterSO*> specials;
    for (const CharacterSO* kind : records_->GameManager().unlockedSpecialCharacters) {
        ASSERT_NE(kind, nullptr);
        specials[kind->charClass] = kind;
        SCOPED_TRACE(kind->charClass);
        EXPECT_TRUE(kind->isSpecialChar);
        EXPECT_NE(kind->elevatorStatusSprite, nullptr);
        EXPECT_EQ(kind->specialCharIntroAnimTemplate,
                  templates_.Find("SpecialIntros/" + kind->charClass));
        EXPECT_EQ(kind->objectTemplate, templates_.Find("Guests/" + kind->charClass));
        // This animation is optional. An empty name is passed over, but a name that is given must
        // belong to a registered template.
        if (!kind->specialCharGeneralAnim.empty()) {
            EXPECT_NE(templates_.Find(kind->specialCharGeneralAnim), nullptr);
        }
    }
    // Kinds with the same class would share one map entry, so the size counts distinct classes and
    // not list entries.
    ASSERT_EQ(specials.size(), 4u);
    // Has to be fatal and come before the lookups below: the index operator of a map inserts a
    // null pointer for a missing class, and the next lines would dereference it.
    ASSERT_TRUE(specials.count("Scientist") && specials.count("Hauler") &&
                specials.count("Newlyweds") && specials.count("RepairMan"));
    // Room guests are held to exactly 1 in the test above; the Scientist has the opposite sign.
    EXPECT_EQ(specials["Scientist"]->elevatorDirectionMod, -1.0f);
    EXPECT_FALSE(specials["Scientist"]->specialCharGeneralAnim.empty());
    // Accepts a weightMod from 1.25 to 1.75, far beyond the 0.2 allowed for room guests.
    EXPECT_NEAR(specials["Hauler"]->weightMod, 1.5f, 0.25f);
    const CharacterSO* casinoGuest = records_->Rooms(TuningRecords::startingSet)[0]->floorCharacter;
    EXPECT_LT(specials["Hauler"]->baseStatsSO->speed, casinoGuest->baseStatsSO->speed);
    EXPECT_EQ(specials["Newlyweds"]->positions, 2);
    EXPECT_LT(specials["RepairMan"]->weightMod, 0.0f);
    EXPECT_FALSE(specials["RepairMan"]->specialCharGeneralAnim.empty());
    // Even a cabin full of the lightest riders keeps a positive weight.
    const ElevatorSO& elevator = *records_->GameManager().elevatorStats;
    // Takes the case where the RepairMan fills each place. With a weight of 1 and three places,
    // for example, his weightMod would have to stay above minus one third. The loader applies a
    // similar check to the folders it reads.
    EXPECT_GT(elevator.weight + elevator.positions * specials["RepairMan"]->weightMod, 0.0f);
}

TEST_F(RealContent, SpawnWaitTightensOverMinutesAndTheTutorialIsGentler) {
    const GameVars& normal = *records_->GameManager().gameVars;
    const GameVars& tutorial = *records_->GameManager().tutorialGameVars;
    // The loader accepts one record in both roles, as the small folder below shows, so the game's
    // own content is checked for using two.
    EXPECT_NE(&normal, &tutorial);
    float previous = normal.spawnCurve.Evaluate(0.0f);
    EXPECT_NEAR(previous, 3.2f, 0.5f);
    // Takes a sample each 5 seconds up to and including 600; the step is exact in float, so the
    // last sample is not lost to rounding. Each wait must be strictly below the one before it, so
    // a curve that levels off before the ten minutes are over fails, as does one that drops to
    // half a second or less.
    for (float t = 5.0f; t <= 600.0f; t += 5.0f) {
        float wait = normal.spawnCurve.Evaluate(t);
        EXPECT_LT(wait, previous) << "at " << t << " s";
        EXPECT_GT(wait, 0.5f) << "at " << t << " s";
        previous = wait;
    }
    // Together with the first sample this fixes both ends: from 2.7 to 3.7 seconds at the start,
    // and from 0.7 to 1.1 after ten minutes.
    EXPECT_NEAR(normal.spawnCurve.Evaluate(600.0f), 0.9f, 0.2f);
    // The tutorial curve is compared at these four times and is left unchecked after two minutes.
    for (float t : {0.0f, 30.0f, 60.0f, 120.0f}) {
        EXPECT_GT(tutorial.spawnCurve.Evaluate(t), normal.spawnCurve.Evaluate(t)) << t;
    }
    EXPECT_EQ(normal.positionsPerFloor, 7);
}

TEST_F(RealContent, ElevatorBoostersAndEvents) {
    const ElevatorSO& elevator = *records_->GameManager().elevatorStats;
    EXPECT_GE(elevator.speed, 4.0f);
    EXPECT_LE(elevator.speed, 5.0f);
    EXPECT_GE(elevator.accelerationTime, 0.2f);
    EXPECT_LE(elevator.accelerationTime, 0.3f);
    EXPECT_GT(elevator.autoAdjustSpeed, 0.0f);
    EXPECT_GT(elevator.doorSpeed, 0.0f);
    EXPECT_EQ(elevator.positions, 3);

    const BoosterSO* stopSpawn = records_->Booster("StopSpawn");
    const BoosterSO* cleanFloor = records_->Booster("CleanFloor");
    ASSERT_NE(stopSpawn, nullptr);
    ASSERT_NE(cleanFloor, nullptr);
    EXPECT_EQ(stopSpawn->animationTemplate, templates_.Find("Boosters/StopSpawnEffect"));
    EXPECT_EQ(cleanFloor->animationTemplate, templates_.Find("Boosters/CleanFloorEffect"));
    // The effect has to be over before the booster's cooldown is.
    EXPECT_LT(stopSpawn->effectTime, stopSpawn->cooldownTime);
    // Asking for an unknown booster gives null and not a failure, so callers have to check the
    // pointer.
    EXPECT_EQ(records_->Booster("Nothing"), nullptr);

    const auto& events = records_->GameManager().avariableWildCardEvents;
    ASSERT_EQ(events.size(), 3u);
    // Collects the templates as a set. The three events must match three different templates, so
    // two events sharing one would leave an expected template without a match.
    std::set<const engine::Template*> objects;
    for (const HotelEventSO* event : events) {
        EXPECT_GT(event->minTime, 0.0f);
        // The two bounds may be equal, which leaves no spread, but the shortest time must be above
        // zero. The tap counts below follow the same pattern with a minimum of 1.
        EXPECT_LE(event->minTime, event->maxTime);
        EXPECT_GE(event->minTaps, 1);
        EXPECT_LE(event->minTaps, event->maxTaps);
        EXPECT_NE(event->tapImage, nullptr);
        objects.insert(event->objectTemplate);
    }
    EXPECT_THAT(objects, UnorderedElementsAre(templates_.Find("Events/Thief"),
                                              templates_.Find("Events/CoinSucker"),
                                              templates_.Find("Events/PowerOutage")));
}

TEST_F(RealContent, OtherFoldersHaveNoRooms) {
    // FloorsSO is the parent of the two set folders. Asking for it gives an empty list and not the
    // rooms found beneath it.
    EXPECT_TRUE(records_->Rooms("FloorsSO").empty());
}

// ---------------------------------------------------------------- broken records

// The smallest asset folder that loads; each case then breaks one file of it.
class BrokenRecords : public ::testing::Test {
protected:
    // The test framework makes a new fixture object for each test, so each one starts with its own
    // templates and file map.
    BrokenRecords() { TemplateCatalog::RegisterPlaceholders(templates_); }

    // Assigns the whole map afresh, which undoes whatever an earlier case did to it. Call it
    // before changing an entry, or the change is lost.
    void WriteValidFolder() {
        // Paths such as 'records/Stats' lead to other files in this map, while names such as
        // 'Guests/Gambler' are looked up among the registered templates. The GameManager record
        // names the same GameVars once without and once with its extension, and Stats is an empty
        // object so that its defaults show.
        files_ = {
            {"records/GameManager.json",
             R"({"gameVars": "records/GameVars", "tutorialGameVars": "records/GameVars.json",
                 "elevatorStats": "records/Elevator",
                 "unlockedSpecialCharacters": ["records/Characters/Scientist"],
                 "avariableWildCardEvents": ["records/HotelEvents/Thief",
                                             "records/HotelEvents/Outage"]})"},
            {"records/GameVars.json", R"({"spawnCurve": {"keys": [{"time": 0, "value": 3}]}})"},
            {"records/Elevator.json", R"({"speed": 4.5})"},
            {"records/Stats.json", "{}"},
            {"records/Characters/Scientist.json",
             R"({"baseStatsSO": "records/Stats", "isSpecialChar": true, "charClass": "Scientist",
                 "objectTemplate": "Guests/Scientist", "elevatorDirectionMod": -1})"},
            {"records/Characters/Gambler.json",
             R"({"baseStatsSO": "records/Stats", "charClass": "Gambler",
                 "objectTemplate": "Guests/Gambler",
                 "charsArtList": [{"body": "art/a", "legLeft": "art/a", "legRigth": "art/a"}]})"},
            {"records/HotelEvents/Thief.json",
             R"({"minTime": 8, "maxTime": 12, "minTaps": 3, "maxTaps": 5,
                 "tapImage": "Events/ThiefBubble", "objectTemplate": "Events/Thief"})"},
            {"records/HotelEvents/Outage.json",
             R"({"minTime": 8, "maxTime": 12, "minTaps": 3, "maxTaps": 5,
                 "tapImage": "Events/PowerOutageBubble", "objectTemplate": "Events/PowerOutage"})"},
            {"records/Boosters/StopSpawn.json",
             R"({"animationTemplate": "Boosters/StopSpawnEffect"})"},
            {"records/Boosters/CleanFloor.json",
             R"({"animationTemplate": "Boosters/CleanFloorEffect"})"},
            {"FloorsSO/StartingSet/Casino.json",
             R"({"floorName": "Casino", "floorArt": "Rooms/Casino", "floorSprite": "art/a",
                 "floorCharacter": "records/Characters/Gambler"})"},
            {"FloorsSO/UnlockableSet/Tinkerden.json",
             R"({"floorName": "Tinkerden", "floorArt": "Rooms/Tinkerden",
                 "floorCharacter": "records/Characters/Gambler", "isSecret": true})"},
            {"art/a.svg", R"(<svg width="76" height="100"></svg>)"},
            {"TextRawData/Missions.csv", "missionName,tier"},
        };
        // The rest of the default hotel.
        for (std::string room : {"Dojo", "Graveyard", "SpaceStation", "Theater"}) {
            // The raw strings are closed and reopened around the name, so Dojo becomes a file with
            // the floorName 'Dojo' and the floorArt 'Rooms/Dojo'. All the rooms here share the
            // Gambler as their guest: the loader accepts that, although the game's own content is
            // held to one guest class per room.
            files_["FloorsSO/StartingSet/" + room + ".json"] =
                R"({"floorName": ")" + room + R"(", "floorArt": "Rooms/)" + room +
                R"(", "floorCharacter": "records/Characters/Gambler"})";
        }
    }

    // Writes the current map below root and loads it. The Resources object ends with this call, so
    // callers read records that have outlived it.
    engine::Result<TuningRecords> LoadFolder(const std::filesystem::path& root) {
        for (const auto& [relative, text] : files_) {
            if (text) {
                // An output stream creates a file but not its folders, so these have to exist
                // first.
                std::filesystem::create_directories((root / relative).parent_path());
                // The temporary stream is closed at the end of this statement, so the text is
                // fully on disk before the loader reads it.
                std::ofstream(root / relative) << *text;
            }
        }
        engine::Resources resources(root.string());
        return TuningRecords::Load(resources, templates_);
    }

    engine::Templates templates_;
    // Keyed by the path below the root folder. An entry without a value stands for a file that is
    // not written, which is how a missing file is tested.
    std::map<std::string, std::optional<std::string>> files_;
};

TEST_F(BrokenRecords, TheValidFolderLoadsAndKeepsDefaultsOfLeftOutFields) {
    WriteValidFolder();
    engine::test::TempFolder folder;
    auto records = LoadFolder(folder.Path());
    ASSERT_TRUE(records) << records.Error();
    // The file gives the speed alone, so 4.5 comes from the file while the 3 positions and the
    // accelerationTime of 0.1 are the record's defaults.
    const ElevatorSO& elevator = *records.Value().GameManager().elevatorStats;
    EXPECT_EQ(elevator.speed, 4.5f);
    EXPECT_EQ(elevator.positions, 3);
    EXPECT_EQ(elevator.accelerationTime, 0.1f);
    // Casino comes first because the rooms are in name order. Its file leaves out the gap and the
    // Stats file is empty, so 0.48 and 2 are defaults too.
    const FloorSO& casino = *records.Value().Rooms(TuningRecords::startingSet).at(0);
    EXPECT_EQ(casino.gap, 0.48f);
    EXPECT_EQ(casino.floorCharacter->baseStatsSO->speed, 2.0f);
    EXPECT_EQ(records.Value().GameManager().gameVars->positionsPerFloor, 7);
    // Named with and without its extension, it is still one record.
    EXPECT_EQ(records.Value().GameManager().gameVars,
              records.Value().GameManager().tutorialGameVars);
}

TEST_F(BrokenRecords, OneLineNamingTheFileAndTheField) {
    struct Case {
        // Has to match a key of the file map exactly; a different spelling would add a file beside
        // the valid one instead of spoiling it.
        const char* file;
        std::optional<std::string> text;  // none: the file is left out
        // Parts of the message, not the whole of it, since the temporary folder's own path comes
        // before them. Each part must be found, in no particular order.
        std::vector<std::string> expected;
    };
    // Each row replaces the whole text of one file, so the rest of the new text has to stay valid
    // or another fault could be reported first. Some faults are expected under a different file: a
    // Scientist with a weightMod of -0.5 is reported against the elevator, because three of them
    // in a cabin of default weight 1 give 1 - 1.5 = -0.5. The broken art/a.svg is named by both
    // Casino and the Gambler, and the expected message picks Casino's floorSprite, so that row
    // depends on the order in which references are resolved.
    const Case cases[] = {
        // A value of the wrong type.
        {"records/Elevator.json",
         R"({"speed": "fast"})",
         {"/records/Elevator.json: speed: expected a number, found a string"}},
        {"records/GameManager.json",
         R"({"gameVars": "records/GameVars", "tutorialGameVars": "records/GameVars",
             "elevatorStats": "records/Elevator", "unlockedSpecialCharacters": [5]})",
         {"/records/GameManager.json: unlockedSpecialCharacters[0]: expected a string"}},
        // An unknown member: a typo.
        {"FloorsSO/StartingSet/Casino.json",
         R"({"floorName": "Casino", "floorArt": "Rooms/Casino", "gapp": 0.5,
             "floorCharacter": "records/Characters/Gambler"})",
         {"/FloorsSO/StartingSet/Casino.json: gapp: unknown member"}},
        // References that resolve to nothing.
        {"FloorsSO/StartingSet/Casino.json",
         R"({"floorName": "Casino", "floorArt": "Rooms/Casino",
             "floorCharacter": "records/Characters/Nobody"})",
         {"/FloorsSO/StartingSet/Casino.json: floorCharacter: unknown record "
          "'records/Characters/Nobody'",
          "/records/Characters/Nobody.json"}},
        {"records/Characters/Gambler.json",
         R"({"baseStatsSO": "records/Stats", "charClass": "Gambler",
             "objectTemplate": "Guests/Nobody"})",
         {"/records/Characters/Gambler.json: objectTemplate: unknown template 'Guests/Nobody'"}},
        {"FloorsSO/StartingSet/Casino.json",
         R"({"floorName": "Casino", "floorArt": "Rooms/Casino", "floorSprite": "art/nothing",
             "floorCharacter": "records/Characters/Gambler"})",
         {"/FloorsSO/StartingSet/Casino.json: floorSprite: missing file", "/art/nothing.svg"}},
        {"records/Characters/Scientist.json",
         R"({"baseStatsSO": "records/Stats", "isSpecialChar": true, "charClass": "Scientist",
             "objectTemplate": "Guests/Scientist", "specialCharGeneralAnim": "SpecialAnims/Nope"})",
         {"/records/Characters/Scientist.json: specialCharGeneralAnim: unknown template "
          "'SpecialAnims/Nope'"}},
        {"FloorsSO/StartingSet/Casino.json",
         R"({"floorName": "Casino", "floorArt": "Rooms/Casino", "floorCharacter": "../outside"})",
         {"/FloorsSO/StartingSet/Casino.json: floorCharacter: resource path '../outside' refused"}},
        // Required references left out.
        {"FloorsSO/StartingSet/Casino.json",
         R"({"floorName": "Casino", "floorArt": "Rooms/Casino"})",
         {"/FloorsSO/StartingSet/Casino.json: floorCharacter: required reference is missing"}},
        {"records/Characters/Gambler.json",
         R"({"charClass": "Gambler", "objectTemplate": "Guests/Gambler",
             "charsArtList": [{"body": "art/a", "legLeft": "art/a", "legRigth": "art/a"}]})",
         {"/records/Characters/Gambler.json: baseStatsSO: required reference is missing"}},
        {"records/Characters/Scientist.json",
         R"({"baseStatsSO": "records/Stats", "isSpecialChar": true, "charClass": "Scientist"})",
         {"/records/Characters/Scientist.json: objectTemplate: required reference is missing"}},
        {"records/Characters/Gambler.json",
         R"({"baseStatsSO": "records/Stats", "charClass": "Gambler",
             "objectTemplate": "Guests/Gambler",
             "charsArtList": [{"body": "art/a", "legLeft": "art/a"}]})",
         {"/records/Characters/Gambler.json: charsArtList[0].legRigth: required sprite is "
          "missing"}},
        // A fault inside a referred record names that record's file.
        {"records/Stats.json",
         R"({"speed": "quick"})",
         {"/records/Stats.json: speed: expected a number"}},
        // Malformed text, missing files.
        {"records/GameVars.json", "{\"spawnCurve\": ", {"/records/GameVars.json: malformed JSON"}},
        {"records/GameManager.json", std::nullopt, {"missing file", "/records/GameManager.json"}},
        {"records/Boosters/CleanFloor.json",
         std::nullopt,
         {"missing booster record", "/records/Boosters/CleanFloor.json"}},
        {"art/a.svg", "<svg>", {"/FloorsSO/StartingSet/Casino.json: floorSprite: ", "a.svg"}},
        {"TextRawData/Missions.csv",
         std::nullopt,
         {"missing text asset 'TextRawData/Missions'", "/TextRawData/Missions.txt, .csv"}},
        // Values the game cannot run with.
        {"records/GameVars.json",
         R"({"spawnCurve": {"keys": [{"time": 60, "value": 2}, {"time": 0, "value": 3}]}})",
         {"/records/GameVars.json: spawnCurve.keys: keys must be in time order"}},
        {"records/GameVars.json",
         R"({"spawnCurve": {"keys": []}})",
         {"/records/GameVars.json: spawnCurve: needs at least one key"}},
        {"records/GameVars.json",
         R"({"spawnCurve": {"keys": [{"time": 0, "value": 3}]}, "positionsPerFloor": 100000})",
         {"/records/GameVars.json: positionsPerFloor: a floor has 3 to 12 queue slots",
          "not 100000"}},
        {"records/GameVars.json",
         R"({"spawnCurve": {"keys": [{"time": 0, "value": 3}]}, "positionsPerFloor": 2})",
         {"/records/GameVars.json: positionsPerFloor: a floor has 3 to 12 queue slots"}},
        {"FloorsSO/StartingSet/Dojo.json",
         std::nullopt,
         {"/FloorsSO/StartingSet: floorName: no room has the key 'Dojo', which the default "
          "hotel has on a floor"}},
        {"FloorsSO/StartingSet/Theater.json",
         R"({"floorName": "Theatre", "floorArt": "Rooms/Theater",
             "floorCharacter": "records/Characters/Gambler"})",
         {"/FloorsSO/StartingSet: floorName: no room has the key 'Theater'"}},
        {"records/HotelEvents/Thief.json",
         R"({"minTime": 8, "maxTime": 12, "minTaps": 6, "maxTaps": 5,
             "tapImage": "Events/ThiefBubble", "objectTemplate": "Events/Thief"})",
         {"/records/HotelEvents/Thief.json: minTaps: is above maxTaps"}},
        {"FloorsSO/UnlockableSet/Tinkerden.json",
         R"({"floorName": "Casino", "floorArt": "Rooms/Tinkerden",
             "floorCharacter": "records/Characters/Gambler"})",
         {"/FloorsSO/UnlockableSet/Tinkerden.json: floorName: 'Casino' is the key of another "
          "room"}},
        {"records/Characters/Scientist.json",
         R"({"baseStatsSO": "records/Stats", "isSpecialChar": true, "charClass": "Scientist",
             "objectTemplate": "Guests/Scientist", "weightMod": -0.5})",
         {"/records/Elevator.json: weight: a cabin full of 'Scientist' guests"}},
    };
    for (const Case& c : cases) {
        WriteValidFolder();
        // A row without text empties the entry, and the file is then not written at all.
        files_[c.file] = c.text;
        // A new folder for each case, since a file left over from the case before would hide that
        // one is missing.
        engine::test::TempFolder folder;
        auto records = LoadFolder(folder.Path());
        // Fatal because the error is read next, which makes sense only for a failed load. It
        // prints the row itself, as the trace with the full message is not set up yet.
        ASSERT_FALSE(records) << c.file << ": " << c.expected[0];
        SCOPED_TRACE(records.Error());
        // The whole fault has to fit on one line, including those that list two paths.
        EXPECT_THAT(records.Error(), Not(HasSubstr("\n")));
        for (const std::string& part : c.expected) {
            EXPECT_THAT(records.Error(), HasSubstr(part));
        }
    }
}

}  // namespace

/*
 * Checks the player's saved record through the static PlayerDataManager, which is opened on an
 * in-memory settings store and keeps one record at a time. A test usually puts text under
 * playerDataKey, opens the manager, calls an operation and then compares both the record in memory
 * and the text in the store. Log lines are collected as well, since refusals and unreadable data
 * are reported there. Because the manager is static, it has to be closed before the next Open and
 * before the store it was given goes away. The last test swaps in a backend whose reads fail.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/storage/SettingsBackend.h"
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"

namespace {

using namespace std::chrono;

// Compared character by character with what Open saves, so the order of the members, the spelling
// of the keys and the indentation all count. A new member in the record has to be added here at
// the same place.
const char* const freshRecordText = R"({
    "highestScore": 0,
    "highestScoreCount": 0,
    "coins": 0,
    "total_coins": 0,
    "hardCurrency": 0,
    "total_hardCurrency": 0,
    "exp": 0,
    "hasDoubler": false,
    "unlockedFloorsCount": 0,
    "floorsToUnlock": [],
    "unlockedFloors": [],
    "neverEquippedFloors": [],
    "playersHotelLayout": [
        "Casino",
        "Dojo",
        "Graveyard",
        "SpaceStation",
        "Theater"
    ],
    "currentMissions": [],
    "lastDateChagedMission": "",
    "hardCurrencyGivenForMissionPack": false,
    "booster1Amount": 0,
    "booster2Amount": 0
})";

// Owns its text, because the log hands its listener a view that need not outlive the call.
struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// The order of the members matters: store is built with log, and logSubscription comes last so
// that it is destroyed before the lines its listener appends to.
class PlayerDataManagerTest : public ::testing::Test {
protected:
    PlayerDataManagerTest() {
        logSubscription =
            log.OnMessage().Subscribe([this](engine::LogLevel level, std::string_view text) {
                lines.push_back({level, std::string(text)});
            });
    }
    // Runs before the members are destroyed, so the static manager is closed while store and log
    // still exist. It also runs after tests that opened nothing, so Close has to accept that.
    ~PlayerDataManagerTest() override { PlayerDataManager::Close(); }

    // Reads the store and not the manager, so it shows what was really saved. The fallback makes a
    // missing key look different from an empty text.
    std::string StoredText() const {
        return store.GetString(PlayerDataManager::playerDataKey, "<absent>");
    }

    // Uses EXPECT because gtest's ASSERT macros cannot return from a function with a result. After
    // a parse error the test is marked as failed but still goes on with whatever was read.
    PlayerData Stored() const {
        PlayerData record;
        auto error = engine::FromJsonText(StoredText(), record, "test");
        EXPECT_FALSE(error) << error->ToString();
        return record;
    }

    // Opens the manager on a store that holds `record`.
    void OpenWith(const PlayerData& record) {
        // The record must be in the store before Open, which reads it. The second argument asks
        // for the indented form, the same one the manager saves, so texts can be compared
        // directly.
        store.SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
        PlayerDataManager::Open(store, log);
    }

    // Plain lines and warnings are not counted, so a test expecting zero here may still have
    // logged a refusal.
    int ErrorLines() const {
        int count = 0;
        for (const LogLine& line : lines) {
            count += line.level == engine::LogLevel::Error ? 1 : 0;
        }
        return count;
    }

    engine::Log log;
    engine::SettingsStore store{std::make_unique<engine::MemorySettingsBackend>(), log};
    std::vector<LogLine> lines;
    engine::Subscription logSubscription;
};

// A player some way into the game.
PlayerData Played() {
    // The values are picked to tell effects apart: balances differ from totals, Zoo is listed
    // twice among the never-equipped rooms to show that one entry goes at a time, and no room is
    // both locked and unlocked.
    PlayerData record;
    record.Init();
    record.highestScore = 800;
    record.highestScoreCount = 2;
    record.coins = 500;
    record.total_coins = 700;
    record.hardCurrency = 40;
    record.total_hardCurrency = 60;
    record.unlockedFloorsCount = 1;
    record.floorsToUnlock = {"Igloo", "Tinkerden"};
    record.unlockedFloors = {"Casino", "Dojo", "Graveyard", "SpaceStation", "Theater", "Zoo"};
    record.neverEquippedFloors = {"Zoo", "Bakery", "Zoo"};
    record.booster1Amount = 3;
    record.booster2Amount = 3;
    return record;
}

Mission SampleMission() {
    Mission mission;
    mission.missionName = "Busy";
    mission.tier = 2;
    mission.missionGroup = "Delivery";
    mission.type = "Single";
    mission.difficulty = "Medium";
    mission.description = "Deliver 20 guests to floor 3";
    mission.goal = 20;
    mission.objFloor = 3;
    mission.expRew = 5;
    mission.coinRew = 150;
    mission.progress = 7;
    // The date is filled in although it is not saved, so that it would show up in the text if it
    // were ever written.
    mission.missionDate = local_days{year{2024} / May / 31} + hours{14};
    mission.rewardsGiven = true;
    return mission;
}

// A name is enough here, since the lists in the record hold rooms by name.
FloorSO Room(std::string name) {
    FloorSO room;
    room.floorName = std::move(name);
    return room;
}

TEST_F(PlayerDataManagerTest, FirstStartSavesANewRecordWithEveryMemberInOrder) {
    PlayerDataManager::Open(store, log);

    EXPECT_EQ(StoredText(), freshRecordText);
    // The same record as above but in the compact form. The adjacent raw strings join into one
    // text without line breaks.
    EXPECT_EQ(PlayerDataManager::SerializeUserStats(),
              R"({"highestScore":0,"highestScoreCount":0,"coins":0,"total_coins":0,)"
              R"("hardCurrency":0,"total_hardCurrency":0,"exp":0,"hasDoubler":false,)"
              R"("unlockedFloorsCount":0,"floorsToUnlock":[],"unlockedFloors":[],)"
              R"("neverEquippedFloors":[],"playersHotelLayout":["Casino","Dojo","Graveyard",)"
              R"("SpaceStation","Theater"],"currentMissions":[],"lastDateChagedMission":"",)"
              R"("hardCurrencyGivenForMissionPack":false,"booster1Amount":0,"booster2Amount":0})");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerDataManagerTest, MissionsAreSavedMemberByMemberWithoutTheirDate) {
    PlayerDataManager::Open(store, log);
    PlayerDataManager::SetCurrentMissions({SampleMission()});

    std::string text = PlayerDataManager::SerializeUserStats();
    // progress is followed directly by rewardsGiven; a saved missionDate would break this match.
    // The check on Stored() below then shows that the text reads back as a mission.
    EXPECT_NE(text.find(R"("currentMissions":[{"missionName":"Busy","tier":2,)"
                        R"("missionGroup":"Delivery","type":"Single","difficulty":"Medium",)"
                        R"("description":"Deliver 20 guests to floor 3","goal":20,"objFloor":3,)"
                        R"("expRew":5,"coinRew":150,"progress":7,"rewardsGiven":true}])"),
              std::string::npos)
        << text;
    // ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(Stored().currentMissions.size(), 1u);
    EXPECT_EQ(Stored().currentMissions[0].coinRew, 150);
}

// Runs a table of operations, each on a newly opened Played() record. A case states the change it
// expects in the record and whether the store is written, so a new operation needs just one more
// entry.
TEST_F(PlayerDataManagerTest, EveryChangeIsSavedAtOnceAndRefusalsSaveNothing) {
    const FloorSO igloo = Room("Igloo");
    const FloorSO atlantis = Room("Atlantis");
    const FloorSO dojo = Room("Dojo");
    const FloorSO casino = Room("Casino");
    struct Case {
        const char* name;
        // std::function lets lambdas that capture the rooms sit in the same table as those that
        // capture nothing.
        std::function<void()> operation;
        // What the operation does to the played record.
        std::function<void(PlayerData&)> change;
        // Separate from change, because some operations save a record they did not alter, such as
        // adding 0 hard currency.
        bool saves;
    };
    const Case cases[] = {
        {"spending coins keeps the total", [] { PlayerDataManager::AddCoins(-1000, true); },
         [](PlayerData& d) { d.coins = -500; }, true},
        {"coins added quietly still count", [] { PlayerDataManager::AddCoins(50, false); },
         [](PlayerData& d) {
             // 500 + 50 and 700 + 50. The total follows coins that are added, while the case above
             // shows that a negative amount lowers the balance, even below zero, and leaves the
             // total at 700.
             d.coins = 550;
             d.total_coins = 750;
         },
         true},
        {"deducting coins", [] { PlayerDataManager::DeductCoins(200); },
         [](PlayerData& d) { d.coins = 300; }, true},
        {"hard currency", [] { PlayerDataManager::AddHardCurrency(30); },
         [](PlayerData& d) {
             // 40 + 30 and 60 + 30: earning raises the balance and the total, whereas deducting
             // lowers the balance alone.
             d.hardCurrency = 70;
             d.total_hardCurrency = 90;
         },
         true},
        {"no hard currency still saves", [] { PlayerDataManager::AddHardCurrency(0); },
         [](PlayerData&) {}, true},
        {"deducting hard currency", [] { PlayerDataManager::DeductHardCurrency(15); },
         [](PlayerData& d) { d.hardCurrency = 25; }, true},
        {"a better score is not counted", [] { PlayerDataManager::SetHighscore(801); },
         [](PlayerData& d) { d.highestScore = 801; }, true},
        {"an equal score is refused", [] { PlayerDataManager::SetHighscore(800); },
         [](PlayerData&) {}, false},
        {"a better score through the setter is counted", [] { PlayerDataManager::HighScore(900); },
         [](PlayerData& d) {
             // HighScore(900) raises the count from 2 to 3, while SetHighscore(801) stores the
             // better score and leaves the count at 2. Swapping one call for the other would
             // change the saved count.
             d.highestScore = 900;
             d.highestScoreCount = 3;
         },
         true},
        {"a lower score through the setter", [] { PlayerDataManager::HighScore(100); },
         [](PlayerData&) {}, false},
        {"doubler", [] { PlayerDataManager::SetHasDoubler(true); },
         [](PlayerData& d) { d.hasDoubler = true; }, true},
        {"booster 1", [] { PlayerDataManager::SetBooster1(5); },
         [](PlayerData& d) { d.booster1Amount = 5; }, true},
        {"booster 2", [] { PlayerDataManager::SetBooster2(0); },
         [](PlayerData& d) { d.booster2Amount = 0; }, true},
        {"new unlocked list", [] { PlayerDataManager::CreateUnlockedFloors(); },
         [](PlayerData& d) { d.unlockedFloors.clear(); }, true},
        {"new list of rooms to unlock", [] { PlayerDataManager::CreateFloorsToUnlock(); },
         [](PlayerData& d) { d.floorsToUnlock.clear(); }, true},
        {"hotel layout",
         [&] {
             // The layout is passed as pointers to rooms and saved as their names, in the order
             // given.
             PlayerDataManager::SavePlayersHotelLayout({&dojo, &casino, &igloo});
         },
         [](PlayerData& d) {
             d.playersHotelLayout = {"Dojo", "Casino", "Igloo"};
         },
         true},
        {"unlocking a locked room", [&] { PlayerDataManager::UnlockFloor(igloo); },
         [](PlayerData& d) {
             // Igloo leaves the locked list and goes to the end of the other two. Atlantis in the
             // next case is not in the locked list, so the lists stay as they are, yet the count
             // still goes from 1 to 2.
             d.floorsToUnlock = {"Tinkerden"};
             d.unlockedFloors.push_back("Igloo");
             d.neverEquippedFloors.push_back("Igloo");
             d.unlockedFloorsCount = 2;
         },
         true},
        {"unlocking a room that is not locked still counts",
         [&] { PlayerDataManager::UnlockFloor(atlantis); },
         [](PlayerData& d) { d.unlockedFloorsCount = 2; }, true},
        {"placing a never-equipped room removes its first entry",
         [] { PlayerDataManager::RemoveIfOnNeverEquipped("Zoo"); },
         [](PlayerData& d) {
             // The list was Zoo, Bakery, Zoo; the entry at the front goes and the later one stays.
             d.neverEquippedFloors = {"Bakery", "Zoo"};
         },
         true},
        {"placing another room saves the list as it is",
         [] { PlayerDataManager::RemoveIfOnNeverEquipped("Dojo"); }, [](PlayerData&) {}, true},
        {"missions", [] { PlayerDataManager::SetCurrentMissions({SampleMission()}); },
         [](PlayerData& d) { d.currentMissions = {SampleMission()}; }, true},
        {"mission pack flag", [] { PlayerDataManager::SetHardCurrencyGivenForMissionPack(true); },
         [](PlayerData& d) { d.hardCurrencyGivenForMissionPack = true; }, true},
        {"mission time",
         [] {
             // Saved as month/day/year with a 24-hour clock, so 15:04:09 stays 15 and the single
             // digits are padded with zeros.
             PlayerDataManager::SetLastMissionTime(local_days{year{2024} / May / 31} + hours{15} +
                                                   minutes{4} + seconds{9});
         },
         [](PlayerData& d) { d.lastDateChagedMission = "05/31/2024 15:04:09"; }, true},
        {"a list changed in place is kept by SaveData",
         [] {
             // The getter gives access to the record's own list, so push_back changes the record
             // but cannot save it. The SaveData call is what brings the mission into the store.
             PlayerDataManager::GetCurrentMissions().push_back(SampleMission());
             PlayerDataManager::SaveData();
         },
         [](PlayerData& d) { d.currentMissions = {SampleMission()}; }, true},
        {"clearing", [] { PlayerDataManager::ClearData(); },
         [](PlayerData& d) {
             // Clearing has to end in the same state as a new record, so Init is needed after the
             // plain construction.
             d = PlayerData{};
             d.Init();
         },
         true},
    };
    const std::string stale = "not saved yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is still open from the case before, so it is closed before the next record
        // goes in.
        PlayerDataManager::Close();
        OpenWith(Played());
        // Overwrites the saved text after Open has read it. An operation that saves must replace
        // this marker even when the record is unchanged; comparing with the old record text would
        // miss that.
        store.SetString(PlayerDataManager::playerDataKey, stale);

        c.operation();

        PlayerData expected = Played();
        c.change(expected);
        const std::string expectedText = engine::ToJsonText(expected, true);
        // Memory is checked as well as the store, so a refused operation that changed the record
        // without saving it would still fail.
        EXPECT_EQ(engine::ToJsonText(PlayerDataManager::GetPlayerData(), true), expectedText);
        EXPECT_EQ(StoredText(), c.saves ? expectedText : stale);
    }
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerDataManagerTest, RefusedHighscoreIsLogged) {
    OpenWith(Played());
    // Drops whatever opening logged, so the count below covers the refused call alone.
    lines.clear();

    PlayerDataManager::SetHighscore(800);

    ASSERT_EQ(lines.size(), 1u);
    // A refusal is logged as plain text, not as an error. 800 equals the current score, which
    // shows that a tie is refused too.
    EXPECT_EQ(lines[0].level, engine::LogLevel::Plain);
    EXPECT_EQ(lines[0].text,
              "Cannot save a highscore that is smaller than the current highscore of 800");
}

TEST_F(PlayerDataManagerTest, NeverEquippedRoomsEmptyListIsNotSaved) {
    PlayerData record = Played();
    record.neverEquippedFloors.clear();
    OpenWith(record);
    store.SetString(PlayerDataManager::playerDataKey, "not saved yet");

    // With an empty list the call returns without saving. With a filled list it saves even when
    // the room is not in it, as the table above shows for Dojo.
    PlayerDataManager::RemoveIfOnNeverEquipped("Zoo");

    EXPECT_EQ(StoredText(), "not saved yet");
    EXPECT_FALSE(PlayerDataManager::HasNeverEquippedFloors());
}

TEST_F(PlayerDataManagerTest, CurrencyEventsCarryTheAmountAndComeBeforeTheSave) {
    OpenWith(Played());
    std::vector<int> coinEvents;
    int hardCurrencyEvents = 0;
    // Records what the store holds at the moment of an event, which shows whether the save came
    // before or after it.
    std::vector<std::string> storedDuringEvents;
    engine::Subscription coins = PlayerDataManager::OnCoinChanged().Subscribe([&](int amount) {
        coinEvents.push_back(amount);
        storedDuringEvents.push_back(StoredText());
    });
    engine::Subscription hard = PlayerDataManager::OnHardCurrencyChanged().Subscribe([&] {
        ++hardCurrencyEvents;
        storedDuringEvents.push_back(StoredText());
    });
    store.SetString(PlayerDataManager::playerDataKey, "before");

    PlayerDataManager::AddCoins(-1000, true);
    PlayerDataManager::AddCoins(50, false);
    PlayerDataManager::DeductCoins(200);
    PlayerDataManager::AddHardCurrency(0);
    PlayerDataManager::DeductHardCurrency(10);

    // The 50 coins added with false raise no event, and a deduction of 200 is reported as -200.
    // Hard currency raises an event even for an amount of 0, hence two of them.
    EXPECT_EQ(coinEvents, (std::vector<int>{-1000, -200}));
    EXPECT_EQ(hardCurrencyEvents, 2);
    // The first event still sees the marker, so listeners run before the new balance is stored. A
    // listener that needs the amount has to ask the manager, not the store.
    EXPECT_EQ(storedDuringEvents[0], "before");
    EXPECT_EQ(PlayerDataManager::Coins(), 500 - 1000 + 50 - 200);
    EXPECT_EQ(PlayerDataManager::HardCurrency(), 30);
}

TEST_F(PlayerDataManagerTest, BalancesAndCountsOfAnExtremeRecordStopAtTheEndsOfAnInt) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    PlayerData record = Played();
    record.coins = most;
    record.total_coins = most;
    record.hardCurrency = least;
    record.total_hardCurrency = most;
    // One below the limit, so that exactly one better score is left and HighScore(most) is
    // accepted while the count is already full.
    record.highestScore = most - 1;
    record.highestScoreCount = most;
    record.unlockedFloorsCount = most;
    OpenWith(record);

    // Plain int sums would overflow here, which is undefined in C++, so the manager has to stop at
    // the limits. The order of the two hard currency calls matters: going below least first is
    // what makes the result -1.
    PlayerDataManager::AddCoins(25, true);
    PlayerDataManager::AddHardCurrency(-1);
    PlayerDataManager::AddHardCurrency(most);
    PlayerDataManager::HighScore(most);
    PlayerDataManager::UnlockFloor(Room("Igloo"));

    PlayerData stored = Stored();
    EXPECT_EQ(stored.coins, most);
    EXPECT_EQ(stored.total_coins, most);
    EXPECT_EQ(stored.hardCurrency, -1) << "least - 1 stops at least, then most is added";
    EXPECT_EQ(stored.total_hardCurrency, most);
    EXPECT_EQ(stored.highestScore, most);
    EXPECT_EQ(stored.highestScoreCount, most);
    EXPECT_EQ(stored.unlockedFloorsCount, most);
}

TEST_F(PlayerDataManagerTest, MembersMissingFromTheSavedTextReadAsZero) {
    store.SetString(PlayerDataManager::playerDataKey,
                    R"({"coins": 12, "playersHotelLayout": [], "unlockedFloors": ["Casino"]})");
    // A record from a save without some members still opens: the missing ones get zero, false or
    // an empty list, and no error is logged.
    PlayerDataManager::Open(store, log);

    PlayerData data = PlayerDataManager::GetPlayerData();
    EXPECT_EQ(data.coins, 12);
    EXPECT_EQ(data.highestScore, 0);
    EXPECT_FALSE(data.hasDoubler);
    EXPECT_TRUE(data.neverEquippedFloors.empty());
    EXPECT_TRUE(data.currentMissions.empty());
    EXPECT_EQ(data.unlockedFloors, (std::vector<std::string>{"Casino"}));
    EXPECT_EQ(ErrorLines(), 0);

    // The empty layout reads as the default hotel, without a save.
    EXPECT_EQ(PlayerDataManager::GetPlayersHotelLayout(), PlayerData::DefaultHotelLayout());
    EXPECT_TRUE(Stored().playersHotelLayout.empty());
}

TEST_F(PlayerDataManagerTest, UnreadableSavedTextIsKeptAndANewRecordStarts) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Four ways to be unreadable: text cut short, a member of the wrong type, a wrong type inside
    // a list, and a top level that is no object. For the nested one the reason gives the path with
    // its index.
    const Case cases[] = {
        {R"({"coins": 5,)", "malformed JSON"},
        {R"({"coins": "plenty"})", "coins: expected a whole number"},
        {R"({"currentMissions": [{"goal": "twenty"}]})", "currentMissions[0].goal"},
        {R"(["Casino"])", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerDataManager::Close();
        // Also removes the copy made by the previous case; otherwise this one would be numbered 2
        // and the check below would look at the wrong text.
        store.DeleteAll();
        lines.clear();
        store.SetString(PlayerDataManager::playerDataKey, c.text);

        PlayerDataManager::Open(store, log);

        // The old text is copied as it was before the new record takes its key, so the player's
        // data can still be recovered by hand.
        EXPECT_EQ(store.GetString("PlayerData.unreadable.1"), c.text);
        EXPECT_EQ(StoredText(), freshRecordText);
        ASSERT_EQ(ErrorLines(), 1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("'PlayerData.unreadable.1'"), std::string::npos)
            << lines[0].text;
        EXPECT_NE(lines[0].text.find("PlayerData: "), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
    }
}

TEST_F(PlayerDataManagerTest, ARecordStoredAsANumberIsKeptAsItIsAndNamedInTheMessage) {
    struct Case {
        engine::SettingsValue stored;
        const char* found;
    };
    const Case cases[] = {
        {engine::SettingsValue(42), "holds an int (42), not the record's text"},
        {engine::SettingsValue(2.5f), "holds a float (2.5), not the record's text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        PlayerDataManager::Close();
        store.DeleteAll();
        lines.clear();
        // Set stores a typed value, so the key holds a number where the manager expects text. This
        // is reported differently from text that does not parse.
        store.Set(PlayerDataManager::playerDataKey, c.stored);

        PlayerDataManager::Open(store, log);

        engine::SettingsValue kept;
        ASSERT_EQ(store.TryGet("PlayerData.unreadable.1", kept),
                  engine::SettingsStore::ReadResult::Found);
        // Copying through text would turn 42 into a string; comparing the settings values catches
        // that.
        EXPECT_EQ(kept, c.stored) << "the copy keeps the value and its type";
        EXPECT_EQ(StoredText(), freshRecordText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c.found), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("'PlayerData.unreadable.1'"), std::string::npos)
            << lines[0].text;
    }
}

TEST_F(PlayerDataManagerTest, SecondUnreadableTextDoesNotOverwriteTheFirstCopy) {
    store.SetString(PlayerDataManager::playerDataKey, "first}");
    PlayerDataManager::Open(store, log);
    // Saves a readable record over the key between the two failures, as a normal run would.
    PlayerDataManager::AddCoins(30, false);
    PlayerDataManager::Close();
    store.SetString(PlayerDataManager::playerDataKey, "second}");

    PlayerDataManager::Open(store, log);

    // The number 1 is taken, so the second copy goes to 2. Nothing is deleted between the two
    // opens, unlike in the tests above.
    EXPECT_EQ(store.GetString("PlayerData.unreadable.1"), "first}");
    EXPECT_EQ(store.GetString("PlayerData.unreadable.2"), "second}");
    EXPECT_EQ(StoredText(), freshRecordText);
    EXPECT_EQ(ErrorLines(), 2);
}

TEST_F(PlayerDataManagerTest, LastMissionTimeReadsBackAndDefaultsToTheEarliestTime) {
    PlayerDataManager::Open(store, log);
    // A new record has an empty time, which reads as the first day of year 1.
    EXPECT_EQ(PlayerDataManager::GetLastMissionTime(), PlayerDataManager::MinimumDateTime());
    EXPECT_EQ(PlayerDataManager::MinimumDateTime(), local_days{year{1} / January / 1});

    // A leap day, the last second of a year and the minimum itself, which has to survive being
    // written and read like any other time.
    const local_seconds times[] = {
        local_days{year{2024} / February / 29} + hours{21},
        local_days{year{1999} / December / 31} + hours{23} + minutes{59} + seconds{59},
        PlayerDataManager::MinimumDateTime(),
    };
    for (local_seconds time : times) {
        PlayerDataManager::SetLastMissionTime(time);
        EXPECT_EQ(PlayerDataManager::GetLastMissionTime(), time);
    }
    // The loop ended with the minimum, so that is what is stored; the year is padded to four
    // digits.
    EXPECT_EQ(Stored().lastDateChagedMission, "01/01/0001 00:00:00");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerDataManagerTest, MissionTimeThatIsNotADateReadsAsTheEarliestWithAWarning) {
    // Plain words, a day that February lacks, an hour past 23 and a month without its leading
    // zero. The last one shows that the format is strict and not just checked for a valid date.
    const char* texts[] = {"yesterday", "02/30/2024 10:00:00", "05/31/2024 24:00:00",
                           "5/31/2024 10:00:00"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        PlayerDataManager::Close();
        PlayerData record = Played();
        record.lastDateChagedMission = text;
        OpenWith(record);
        // Cleared after opening, so the single warning below belongs to GetLastMissionTime.
        lines.clear();

        EXPECT_EQ(PlayerDataManager::GetLastMissionTime(), PlayerDataManager::MinimumDateTime());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("lastDateChagedMission"), std::string::npos);
    }
}

TEST_F(PlayerDataManagerTest, UserStatsFromJsonReplaceTheRecordWithoutSaving) {
    OpenWith(Played());
    const std::string before = StoredText();

    // The whole record is replaced, not merged: the text names no score, so 800 becomes 0.
    EXPECT_TRUE(PlayerDataManager::SetUserStatsFromJson(R"({"coins": 3})"));
    EXPECT_EQ(PlayerDataManager::Coins(), 3);
    EXPECT_EQ(PlayerDataManager::HighScore(), 0);
    EXPECT_EQ(StoredText(), before);

    // A wrong type is refused as a whole and the record from the call before stays.
    EXPECT_FALSE(PlayerDataManager::SetUserStatsFromJson(R"({"coins": true})"));
    EXPECT_EQ(PlayerDataManager::Coins(), 3);
    EXPECT_EQ(ErrorLines(), 1);

    // The next ordinary save writes the full record, so the coins taken from the JSON reach the
    // store here.
    PlayerDataManager::SetBooster1(1);
    EXPECT_EQ(Stored().coins, 3);
}

TEST_F(PlayerDataManagerTest, RoomQueriesWithoutAGameManager) {
    OpenWith(Played());
    store.SetString(PlayerDataManager::playerDataKey, "not saved yet");

    EXPECT_TRUE(PlayerDataManager::IsUnlocked(Room("Casino")));
    // Atlantis is in neither list and still reads as unlocked, while Tinkerden does not: what
    // locks a room is its name in floorsToUnlock.
    EXPECT_TRUE(PlayerDataManager::IsUnlocked(Room("Atlantis")));
    EXPECT_FALSE(PlayerDataManager::IsUnlocked(Room("Tinkerden")));
    EXPECT_TRUE(PlayerDataManager::HasNeverEquippedFloors());
    EXPECT_FALSE(PlayerDataManager::CanPlayerUnlockRoom());

    // Igloo and Tinkerden are still locked, but without a game manager no room can be picked, so
    // the result is null and nothing is saved.
    EXPECT_EQ(PlayerDataManager::UnlockRandomFloor(), nullptr);
    EXPECT_EQ(lines.back().text, "No rooms to unlock");
    EXPECT_EQ(StoredText(), "not saved yet");
}

// Depends on the other tests closing the manager, since its state is shared by the whole process.
TEST_F(PlayerDataManagerTest, UseBeforeOpenIsRefused) {
    EXPECT_FALSE(PlayerDataManager::IsOpen());
    EXPECT_THROW(PlayerDataManager::Coins(), std::logic_error);
}

}  // namespace

// Storage that holds a saved record but cannot read it back (a locked or failing file).
class UnreadableBackend final : public engine::SettingsBackend {
public:
    // Returning false reports a failed read. That has to stay distinct from a missing record, for
    // which Open would save a new one.
    bool Read(std::string_view, std::optional<engine::SettingsValue>&) override { return false; }
    // Writes would succeed, so a count of 0 means the manager chose not to save. WriteAll counts
    // too, so a save by either path is noticed.
    bool Write(std::string_view, const engine::SettingsValue&) override {
        ++writes;
        return true;
    }
    bool WriteAll(std::span<const engine::SettingsEntry>) override {
        ++writes;
        return true;
    }
    bool Delete(std::string_view) override { return true; }
    bool DeleteAll() override { return true; }
    bool ReadAll(engine::SettingsEntries&) override { return false; }
    // Returns a reference, so the text has to be a member and not a local.
    const std::string& LastError() const override { return error; }

    int writes = 0;
    std::string error = "disk I/O error";
};

TEST(PlayerDataManagerReadFailure, AFailedReadNeverWritesANewRecordOverTheStoredOne) {
    engine::Log log;
    auto backend = std::make_unique<UnreadableBackend>();
    // Taken before the move, which leaves backend empty. The store owns the object from then on,
    // so this reference is good while store lives.
    UnreadableBackend& storage = *backend;
    engine::SettingsStore store(std::move(backend), log);
    int errors = 0;
    engine::Subscription count =
        log.OnMessage().Subscribe([&errors](engine::LogLevel level, std::string_view) {
            errors += level == engine::LogLevel::Error ? 1 : 0;
        });

    PlayerDataManager::Open(store, log);
    // AddCoins normally saves at once; after the failed read it changes the record in memory and
    // leaves the storage alone.
    PlayerDataManager::AddCoins(50, false);
    EXPECT_EQ(storage.writes, 0) << "the player's stored progress is left alone";
    EXPECT_GE(errors, 1);
    EXPECT_EQ(PlayerDataManager::Coins(), 50) << "the run still plays with a fresh record";

    // Exactly one write shows that clearing lifts the block and saves the new record once.
    PlayerDataManager::ClearData();
    EXPECT_EQ(storage.writes, 1) << "clearing is the player's choice and saves again";
    // There is no fixture here to close the manager, and store and log are locals that end with
    // this test.
    PlayerDataManager::Close();
}

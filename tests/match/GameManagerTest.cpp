/*
 * Tests how the game manager builds its room lists from the tuning records and the player's saved
 * record, and how unlocks, purchases and scene changes keep those lists and the store in
 * agreement. The fixture loads one set of records for the whole suite, then gives each test a new
 * in-memory store and engine. A test that needs an earlier run saves a record first and loads the
 * main menu afterwards, since the manager reads the store as it starts. Results are checked twice,
 * in the manager's live lists and in the record parsed back from the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/IAdvertising.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerDataManager.h"
#include "records/GameVars.h"
#include "records/TuningRecords.h"
#include "run/GameManager.h"
#include "scenes/TemplateCatalog.h"

namespace {

// In the order the manager is expected to list them; the comparisons below are between whole
// vectors, so order counts.
const std::vector<std::string> startingNames = {"Casino", "Dojo", "Graveyard", "SpaceStation",
                                                "Theater"};

// Keeps the order of the rooms, so that comparing names also compares order.
std::vector<std::string> Names(const std::vector<const FloorSO*>& rooms) {
    std::vector<std::string> names;
    for (const FloorSO* room : rooms) {
        names.push_back(room->floorName);
    }
    return names;
}

// Takes the names by value and returns the reduced copy; the names left keep their order, and a
// removed name that is not in the list changes nothing.
std::vector<std::string> Without(std::vector<std::string> names,
                                 const std::vector<std::string>& removed) {
    std::erase_if(names, [&](const std::string& name) {
        return std::find(removed.begin(), removed.end(), name) != removed.end();
    });
    return names;
}

// Memory settings that count the writes reaching them, each Write or WriteAll one durable
// change.
class CountingBackend final : public engine::SettingsBackend {
public:
    // The store owns the backend, so the count lives outside it, in an integer the test can read.
    // That integer must outlive the backend.
    explicit CountingBackend(int& writes) : writes_(writes) {}

    bool Read(std::string_view key, std::optional<engine::SettingsValue>& value) override {
        return inner_.Read(key, value);
    }
    bool Write(std::string_view key, const engine::SettingsValue& value) override {
        ++writes_;
        return inner_.Write(key, value);
    }
    bool WriteAll(std::span<const engine::SettingsEntry> entries) override {
        // A batch adds one however many entries it holds, which is what lets a test tell one
        // combined save from several single ones.
        ++writes_;
        return inner_.WriteAll(entries);
    }
    // Deletions pass through uncounted, so the count covers writes only.
    bool Delete(std::string_view key) override { return inner_.Delete(key); }
    bool DeleteAll() override { return inner_.DeleteAll(); }
    bool ReadAll(engine::SettingsEntries& entries) override { return inner_.ReadAll(entries); }
    const std::string& LastError() const override { return inner_.LastError(); }

private:
    int& writes_;
    engine::MemorySettingsBackend inner_;
};

// Keeps the close callback of every interstitial asked for.
class FakeAdvertising : public IAdvertising {
public:
    void ShowBanner() override {}
    void HideBanner() override {}
    // The callback is stored and not called: a test plays the closing of the advert itself by
    // calling the stored entry.
    void ShowInterstitial(std::function<void()> onClosed) override {
        interstitials.push_back(std::move(onClosed));
    }

    std::vector<std::function<void()>> interstitials;
};

// The game's own records, except that "Aquarium", the first unlockable room by name, is
// secret as well as "Tinkerden": so the locked list shows that secret rooms go last
// wherever they stand in the unlockable set.
class GameManagerTest : public ::testing::Test {
protected:
    // Runs once for the suite. The assets are copied to a temporary folder because one room file
    // is edited below, and the source assets must stay as they are.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<engine::test::TempFolder>();
        std::filesystem::copy(BELLHOP_ASSETS_DIR, folder_->Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::path aquarium = folder_->Path() / "FloorsSO/UnlockableSet/Aquarium.json";
        std::stringstream text;
        // The temporary input stream is gone at the end of this statement, before the same file is
        // opened for writing and emptied.
        text << std::ifstream(aquarium).rdbuf();
        std::string json = text.str();
        // Puts the new member before the last closing brace, which ends the outermost object. The
        // leading comma is needed because other members stand before it.
        json.insert(json.rfind('}'), ", \"isSecret\": true\n");
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // records are loaded.
        std::ofstream(aquarium) << json;

        TemplateCatalog::RegisterPlaceholders(templates_);
        resources_ = std::make_unique<engine::Resources>(folder_->Path().string());
        auto loaded = TuningRecords::Load(*resources_, templates_);
        if (loaded) {
            records_ = std::make_unique<TuningRecords>(std::move(loaded).Value());
        } else {
            // Only kept here; SetUp reports it, so that each test fails with the loading error
            // instead of reading missing records.
            error_ = loaded.Error();
        }
    }
    static void TearDownTestSuite() {
        // The reverse of the order of creation: the records go before the resources they were
        // loaded from, and the folder goes last.
        records_.reset();
        resources_.reset();
        folder_.reset();
    }

    GameManagerTest() {
        // Each load of this scene adds a new GameManager, even when one has survived from an
        // earlier visit. The test of returning to the menu depends on that.
        engine.scenes().Register("MainMenu", 0, [this](engine::Engine& e) {
            e.CreateGameObject("GameManager").AddComponent<GameManager>(Services());
        });
        engine.scenes().Register("Gameplay", 1,
                                 [](engine::Engine& e) { e.CreateGameObject("Match"); });
        logSubscription = engine.log().OnMessage().Subscribe(
            [this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
    }

    void SetUp() override { ASSERT_TRUE(records_) << error_; }

    // Each call passes the same store and adverts, so a manager made later in a test reads what an
    // earlier one saved.
    GameServices Services() { return GameServices{*records_, store, advertising}; }

    // Saves a record as a player's earlier run left it.
    void Save(const PlayerData& record) {
        store.SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
    }

    // The load takes effect within a frame, so the manager exists only after the Step. Anything
    // the manager should find in the store has to be saved before this call.
    GameManager& LoadMainMenu() {
        engine.scenes().LoadScene("MainMenu");
        engine.Step();
        EXPECT_NE(GameManager::Instance(), nullptr);
        return *GameManager::Instance();
    }

    // Parses the text in the store, so a change made in memory but not saved does not show up
    // here.
    PlayerData Stored() const {
        PlayerData record;
        auto error =
            engine::FromJsonText(store.GetString(PlayerDataManager::playerDataKey), record, "test");
        EXPECT_FALSE(error) << error->ToString();
        return record;
    }

    // Walks the whole tree from its roots, because Instance() gives one manager at most and would
    // hide a second.
    std::vector<GameManager*> AllGameManagers() const {
        std::vector<GameManager*> found;
        for (size_t i = 0; i < engine.RootCount(); ++i) {
            engine.GetRoot(i).GetComponentsInChildren(found, true);
        }
        return found;
    }

    // Looks in the starting set and then the unlockable one. An unknown name fails the test but
    // still returns a real room, so the caller's reference stays valid while the test runs on.
    const FloorSO& Room(const std::string& name) const {
        for (const auto* folder : {&TuningRecords::startingSet, &TuningRecords::unlockableSet}) {
            for (const FloorSO* room : records_->Rooms(*folder)) {
                if (room->floorName == name) {
                    return *room;
                }
            }
        }
        ADD_FAILURE() << "no room " << name;
        return *records_->Rooms(TuningRecords::startingSet).front();
    }

    static std::vector<std::string> UnlockableNames() {
        return Names(records_->Rooms(TuningRecords::unlockableSet));
    }

    // Static because loading is done once per suite; the tests share these records and reach them
    // through const references.
    static inline std::unique_ptr<engine::test::TempFolder> folder_;
    static inline engine::Templates templates_;
    static inline std::unique_ptr<engine::Resources> resources_;
    static inline std::unique_ptr<TuningRecords> records_;
    static inline std::string error_;

    // The store outlives the engine, whose teardown lets the player data go.
    engine::Log storeLog;
    // Durable changes made to the store so far.
    int writes = 0;
    // Declared after the counter and the log it refers to, as members are built in this order and
    // destroyed in reverse.
    engine::SettingsStore store{std::make_unique<CountingBackend>(writes), storeLog};
    FakeAdvertising advertising;
    std::vector<std::string> logLines;
    engine::Engine engine;
    // Declared last, so it is dropped first and the callback cannot run once the members it uses
    // are being destroyed.
    engine::Subscription logSubscription;
};

TEST_F(GameManagerTest, FirstRunOwnsTheStartingRoomsAndLocksTheRestSecretOnesLast) {
    GameManager& manager = LoadMainMenu();

    const std::vector<std::string> unlockable = UnlockableNames();
    std::vector<std::string> all = startingNames;
    all.insert(all.end(), unlockable.begin(), unlockable.end());
    EXPECT_EQ(Names(manager.allFloorsSO), all);
    EXPECT_EQ(Names(manager.unlockedFloors), startingNames);
    // Aquarium stands first by name but is expected near the end, followed by Tinkerden: secret
    // rooms move behind the others and keep their order among themselves.
    std::vector<std::string> locked = Without(UnlockableNames(), {"Aquarium", "Tinkerden"});
    locked.push_back("Aquarium");
    locked.push_back("Tinkerden");
    EXPECT_EQ(Names(manager.lockedFloors), locked);
    EXPECT_EQ(Names(manager.playersHotelLayout), startingNames);
    EXPECT_FALSE(manager.freeGachaUsed);
    EXPECT_FALSE(manager.firstMatchPlayed);

    PlayerData saved = Stored();
    EXPECT_EQ(saved.unlockedFloors, startingNames);
    // The stored list keeps the plain order of the set, with the secret rooms in their usual
    // places; only the manager's own list puts them last.
    EXPECT_EQ(saved.floorsToUnlock, UnlockableNames());
    EXPECT_EQ(saved.playersHotelLayout, startingNames);
    // Compares pointers: the manager uses the variables of the loaded records, not a copy of them.
    EXPECT_EQ(manager.gameVars, records_->GameManager().gameVars);
    EXPECT_EQ(manager.unlockedSpecialCharacters.size(), 4u);
    EXPECT_EQ(manager.mission_Ctl, nullptr);
}

TEST_F(GameManagerTest, SavedRoomsAreOwnedWhateverTheirPlaceAndUnknownNamesAreSkipped) {
    PlayerData record;
    record.Init();
    record.unlockedFloors = startingNames;
    // Aquarium is secret and Library is not, and both belong to the unlockable set; Atlantis names
    // no room in the records.
    record.unlockedFloors.insert(record.unlockedFloors.end(), {"Aquarium", "Library", "Atlantis"});
    record.playersHotelLayout = {"Dojo", "Library", "Casino", "Atlantis", "Theater"};
    Save(record);

    GameManager& manager = LoadMainMenu();

    std::vector<std::string> owned = startingNames;
    owned.insert(owned.end(), {"Aquarium", "Library"});
    EXPECT_EQ(Names(manager.unlockedFloors), owned);
    // Aquarium is owned here, so Tinkerden is the one secret room left to go last.
    std::vector<std::string> locked =
        Without(UnlockableNames(), {"Aquarium", "Library", "Tinkerden"});
    locked.push_back("Tinkerden");
    EXPECT_EQ(Names(manager.lockedFloors), locked);
    // Five saved names give four rooms: Atlantis drops out, the rest close up and the player's own
    // order stays.
    EXPECT_EQ(Names(manager.playersHotelLayout),
              (std::vector<std::string>{"Dojo", "Library", "Casino", "Theater"}));

    PlayerData saved = Stored();
    EXPECT_EQ(saved.floorsToUnlock, Without(UnlockableNames(), {"Aquarium", "Library"}));
    // The skipped name remains in the store. Loading leaves the player's own lists as they were
    // saved, even where the manager can't resolve an entry.
    EXPECT_EQ(saved.unlockedFloors, record.unlockedFloors);
    EXPECT_EQ(saved.playersHotelLayout, record.playersHotelLayout);
}

TEST_F(GameManagerTest, ReturningToTheMainMenuKeepsOneManagerWithItsLists) {
    GameManager& first = LoadMainMenu();
    // Only the manager knows of this unlock: a rebuild from the saved lists would undo it.
    ASSERT_NE(first.UnlockFloor("Library"), nullptr);
    // Copies, because the manager's lists could change during the visits and references would
    // change with them.
    const std::vector<const FloorSO*> unlocked = first.unlockedFloors;
    const std::vector<const FloorSO*> locked = first.lockedFloors;
    const std::vector<const FloorSO*> layout = first.playersHotelLayout;

    for (int visit = 0; visit < 3; ++visit) {
        first.ChangeScene("Gameplay");
        engine.Step();
        EXPECT_EQ(engine.scenes().activeSceneName(), "Gameplay");
        // The gameplay scene makes no manager of its own, so the one found is the menu's, carried
        // across the scene change.
        EXPECT_EQ(AllGameManagers().size(), 1u);
        first.ChangeScene("MainMenu");
        engine.Step();
        // The first step loads the menu, whose setup adds another manager; the second gives that
        // extra one a frame in which to go.
        engine.Step();
    }

    EXPECT_EQ(AllGameManagers(), std::vector<GameManager*>{&first});
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_EQ(first.unlockedFloors, unlocked);
    EXPECT_EQ(first.lockedFloors, locked);
    EXPECT_EQ(first.playersHotelLayout, layout);
    // The extra managers must not close the player data when they go, since the first one still
    // uses it.
    EXPECT_TRUE(PlayerDataManager::IsOpen());
}

TEST_F(GameManagerTest, ReplaceInLayoutOnlyReplacesARoomThatIsThere) {
    GameManager& manager = LoadMainMenu();
    const FloorSO& library = Room("Library");
    const FloorSO& arcade = Room("Arcade");

    // Library is not in the layout, so there is no place to put Arcade and the layout stays as it
    // was.
    manager.ReplaceInPlayersHotelLayout(library, arcade);
    EXPECT_EQ(Names(manager.playersHotelLayout), startingNames);

    manager.ReplaceInPlayersHotelLayout(Room("Graveyard"), library);
    EXPECT_EQ(Names(manager.playersHotelLayout),
              (std::vector<std::string>{"Casino", "Dojo", "Library", "SpaceStation", "Theater"}));
    // The replacement so far exists only in the manager's list; this call does not save it.
    EXPECT_EQ(Stored().playersHotelLayout, startingNames);
}

TEST_F(GameManagerTest, UnlockFloorMovesOnlyALockedRoom) {
    GameManager& manager = LoadMainMenu();
    const std::vector<const FloorSO*> unlocked = manager.unlockedFloors;
    const std::vector<const FloorSO*> locked = manager.lockedFloors;

    // Atlantis is no room and Casino is owned from the start. A refused name must leave both lists
    // exactly as they were.
    for (const char* name : {"Atlantis", "Casino", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager.UnlockFloor(name), nullptr);
        EXPECT_EQ(manager.unlockedFloors, unlocked);
        EXPECT_EQ(manager.lockedFloors, locked);
    }

    // Being secret does not stop an unlock by name; it only keeps a room out of the random draw.
    EXPECT_EQ(manager.UnlockFloor("Tinkerden"), &Room("Tinkerden"));
    EXPECT_EQ(manager.unlockedFloors.back(), &Room("Tinkerden"));
    EXPECT_EQ(manager.lockedFloors.size(), locked.size() - 1);
    // The same name now fails, because the room has left the locked list.
    EXPECT_EQ(manager.UnlockFloor("Tinkerden"), nullptr);
}

TEST_F(GameManagerTest, PlayerDataUnlocksKeepTheManagersListsInStep) {
    GameManager& manager = LoadMainMenu();

    // Library goes first, so that the draw after it has to leave out a room unlocked a moment ago.
    PlayerDataManager::UnlockFloor(Room("Library"));
    const FloorSO* won = PlayerDataManager::UnlockRandomFloor();

    ASSERT_NE(won, nullptr);
    EXPECT_FALSE(won->isSecret);
    EXPECT_NE(won, &Room("Library"));
    EXPECT_EQ(manager.unlockedFloors.size(), startingNames.size() + 2);
    // Unlocks are appended: the last entry is the drawn room and the one before it is Library.
    EXPECT_EQ(manager.unlockedFloors.end()[-2], &Room("Library"));
    EXPECT_EQ(manager.unlockedFloors.back(), won);
    EXPECT_EQ(std::count(manager.lockedFloors.begin(), manager.lockedFloors.end(), won), 0);
    EXPECT_EQ(Names(manager.lockedFloors).size(), UnlockableNames().size() - 2);

    PlayerData saved = Stored();
    EXPECT_EQ(saved.unlockedFloors, Names(manager.unlockedFloors));
    EXPECT_EQ(saved.floorsToUnlock, Without(UnlockableNames(), {"Library", won->floorName}));
    EXPECT_EQ(saved.neverEquippedFloors, (std::vector<std::string>{"Library", won->floorName}));
    // Counts the two rooms gained here and not the five starting ones.
    EXPECT_EQ(saved.unlockedFloorsCount, 2);
}

TEST_F(GameManagerTest, RandomUnlockWithOnlySecretRoomsLockedWinsNothing) {
    PlayerData record;
    record.Init();
    record.unlockedFloors = startingNames;
    for (const std::string& name : Without(UnlockableNames(), {"Aquarium", "Tinkerden"})) {
        record.unlockedFloors.push_back(name);
    }
    Save(record);
    GameManager& manager = LoadMainMenu();
    // The whole stored text, so that any change to the record would show, not just one in the
    // fields checked by name.
    const std::string before = store.GetString(PlayerDataManager::playerDataKey);

    EXPECT_EQ(PlayerDataManager::UnlockRandomFloor(), nullptr);

    EXPECT_EQ(logLines.back(), "No rooms to unlock");
    EXPECT_EQ(Names(manager.lockedFloors), (std::vector<std::string>{"Aquarium", "Tinkerden"}));
    EXPECT_EQ(store.GetString(PlayerDataManager::playerDataKey), before);
    // Still zero although the record owns many rooms: the count follows unlocks made in play, not
    // the length of the list.
    EXPECT_EQ(Stored().unlockedFloorsCount, 0);
}

TEST_F(GameManagerTest, GachaIsAffordableFromItsPriceWhileRoomsAreLocked) {
    GameManager& manager = LoadMainMenu();
    const int price = manager.gameVars->gatchaPrice;

    // One coin short, then exactly the price: the limit itself is enough.
    PlayerDataManager::AddCoins(price - 1, false);
    EXPECT_FALSE(PlayerDataManager::CanPlayerUnlockRoom());
    PlayerDataManager::AddCoins(1, false);
    EXPECT_TRUE(PlayerDataManager::CanPlayerUnlockRoom());
}

// The record of a player who owns every room but the two secret ones, and holds coins.
PlayerData OwnerOfEveryDrawableRoom(const std::vector<std::string>& unlockable, int coins) {
    PlayerData record;
    record.Init();
    record.coins = coins;
    record.unlockedFloors = startingNames;
    for (const std::string& name : Without(unlockable, {"Aquarium", "Tinkerden"})) {
        record.unlockedFloors.push_back(name);
    }
    return record;
}

TEST_F(GameManagerTest, WithOnlySecretRoomsLockedNoPullIsOfferedAndNoneTakesCoins) {
    // The rooms left are both secret, so it is the empty draw, before any question of coins, that
    // has to stop the paid and the free pull alike.
    Save(OwnerOfEveryDrawableRoom(UnlockableNames(), 5000));
    LoadMainMenu();
    const std::string before = store.GetString(PlayerDataManager::playerDataKey);
    const int writesBefore = writes;

    EXPECT_FALSE(PlayerDataManager::HasRoomsToDraw());
    EXPECT_FALSE(PlayerDataManager::CanPlayerUnlockRoom()) << "secret rooms are never drawn";
    EXPECT_EQ(PlayerDataManager::BuyRandomFloor(false), nullptr);
    EXPECT_EQ(PlayerDataManager::BuyRandomFloor(true), nullptr);

    EXPECT_EQ(PlayerDataManager::Coins(), 5000);
    EXPECT_EQ(writes, writesBefore) << "nothing paid, nothing saved";
    EXPECT_EQ(store.GetString(PlayerDataManager::playerDataKey), before);
    // A free pull that wins nothing must not use up the player's free one.
    EXPECT_FALSE(store.HasKey(PlayerDataManager::freeGachaUsedKey));
}

TEST_F(GameManagerTest, APaidPullTakesThePriceAndGivesTheRoomInOneWrite) {
    GameManager& manager = LoadMainMenu();
    const int price = manager.gameVars->gatchaPrice;
    PlayerDataManager::AddCoins(price, false);
    std::vector<int> coinEvents;
    // Subscribed after the coins are added, so the list holds only what the pull itself reports.
    // The write count below is taken late for the same reason.
    engine::Subscription coinChanged = PlayerDataManager::OnCoinChanged().Subscribe(
        [&coinEvents](int amount) { coinEvents.push_back(amount); });
    const int writesBefore = writes;

    const FloorSO* won = PlayerDataManager::BuyRandomFloor(false);

    ASSERT_NE(won, nullptr);
    EXPECT_FALSE(won->isSecret);
    EXPECT_EQ(writes, writesBefore + 1);
    // One event carrying the signed change, not the new balance.
    EXPECT_EQ(coinEvents, std::vector<int>{-price});
    PlayerData saved = Stored();
    EXPECT_EQ(saved.coins, 0) << "exactly the price leaves nothing";
    // The running total rose when the coins were added and does not fall when they are spent.
    EXPECT_EQ(saved.total_coins, price) << "spending is not earning";
    EXPECT_EQ(saved.unlockedFloors.back(), won->floorName);
    EXPECT_EQ(saved.neverEquippedFloors, std::vector<std::string>{won->floorName});
    EXPECT_EQ(saved.unlockedFloorsCount, 1);
    EXPECT_EQ(manager.unlockedFloors.back(), won);
    EXPECT_FALSE(store.HasKey(PlayerDataManager::freeGachaUsedKey));
}

TEST_F(GameManagerTest, TheFreePullStoresItsFlagWithTheRoomInOneWrite) {
    LoadMainMenu();
    const int writesBefore = writes;

    const FloorSO* won = PlayerDataManager::BuyRandomFloor(true);

    ASSERT_NE(won, nullptr);
    EXPECT_EQ(writes, writesBefore + 1);
    // The flag is a setting of its own beside the record, so one write for both means they went to
    // the backend as a batch.
    EXPECT_EQ(store.GetInt(PlayerDataManager::freeGachaUsedKey), 1);
    PlayerData saved = Stored();
    EXPECT_EQ(saved.coins, 0);
    EXPECT_EQ(saved.unlockedFloors.back(), won->floorName);
}

TEST_F(GameManagerTest, BuyingARoomTakesItsHardCurrencyPriceOnlyWhenThePlayerHasIt) {
    GameManager& manager = LoadMainMenu();
    const int price = manager.gameVars->floorHardCurrencyPrice;
    int hardCurrencyEvents = 0;
    engine::Subscription changed = PlayerDataManager::OnHardCurrencyChanged().Subscribe(
        [&hardCurrencyEvents] { ++hardCurrencyEvents; });

    PlayerDataManager::AddHardCurrency(price - 1);
    // Cleared after adding the currency, so that the checks see only the events of the purchase
    // attempt.
    hardCurrencyEvents = 0;
    int writesBefore = writes;
    EXPECT_FALSE(PlayerDataManager::BuyFloor(Room("Library"), price));
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(hardCurrencyEvents, 0);
    EXPECT_EQ(Stored().hardCurrency, price - 1);
    EXPECT_FALSE(PlayerDataManager::IsUnlocked(Room("Library")));

    // Brings the balance from one short to exactly the price, which the purchase then takes to
    // zero.
    PlayerDataManager::AddHardCurrency(1);
    hardCurrencyEvents = 0;
    writesBefore = writes;
    EXPECT_TRUE(PlayerDataManager::BuyFloor(Room("Library"), price));
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_EQ(hardCurrencyEvents, 1);
    PlayerData saved = Stored();
    EXPECT_EQ(saved.hardCurrency, 0);
    EXPECT_EQ(saved.unlockedFloors.back(), "Library");
    EXPECT_EQ(saved.neverEquippedFloors, std::vector<std::string>{"Library"});
    EXPECT_EQ(manager.unlockedFloors.back(), &Room("Library"));

    // The player can pay again, so the refusals below come from owning the rooms and not from a
    // lack of currency.
    PlayerDataManager::AddHardCurrency(price);
    EXPECT_FALSE(PlayerDataManager::BuyFloor(Room("Library"), price)) << "owned already";
    EXPECT_FALSE(PlayerDataManager::BuyFloor(Room("Casino"), price)) << "a starting room";
    EXPECT_EQ(PlayerDataManager::HardCurrency(), price);
}

TEST_F(GameManagerTest, FlagsMirrorTheStoredSettings) {
    struct Case {
        bool freeGachaUsed;
        bool firstMatchPlayed;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.freeGachaUsed << c.firstMatchPlayed);
        engine::Log log;
        // Declared before the engine, so that the manager is gone before the settings it was
        // given. Each case starts from an empty store.
        engine::SettingsStore settings{std::make_unique<engine::MemorySettingsBackend>(), log};
        if (c.freeGachaUsed) {
            settings.SetInt("freeGachaUsed", 1);
        }
        if (c.firstMatchPlayed) {
            settings.SetInt("firstMatchPlayed", 1);
        }
        engine::Engine run;
        GameManager& manager =
            run.CreateGameObject("GameManager")
                .AddComponent<GameManager>(GameServices{*records_, settings, advertising});
        EXPECT_EQ(manager.freeGachaUsed, c.freeGachaUsed);
        EXPECT_EQ(manager.firstMatchPlayed, c.firstMatchPlayed);
    }
}

TEST_F(GameManagerTest, GameOverTellsTheListenersThenShowsAnInterstitial) {
    GameManager& manager = LoadMainMenu();
    std::vector<std::string> order;
    engine::Subscription listener = manager.OnGameOver().Subscribe([&] {
        // Records how many adverts had been asked for when the listener ran; zero shows that
        // listeners are told first.
        order.push_back("game over, " + std::to_string(advertising.interstitials.size()) +
                        " adverts");
    });

    manager.GameOver();

    EXPECT_EQ(order, std::vector<std::string>{"game over, 0 adverts"});
    ASSERT_EQ(advertising.interstitials.size(), 1u);
    logLines.clear();
    advertising.interstitials[0]();
    EXPECT_EQ(logLines, std::vector<std::string>{"Interstitial Closed"});
}

TEST_F(GameManagerTest, ChangeSceneLoadsAtTheEndOfTheFrameAndRefusesUnknownScenes) {
    GameManager& manager = LoadMainMenu();

    manager.ChangeScene("Gameplay");
    // Asking does not switch at once: the old scene stays active until the frame is stepped.
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
    engine.Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Gameplay");
    EXPECT_EQ(GameManager::Instance(), &manager);

    logLines.clear();
    manager.ChangeScene("Lobby");
    engine.Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Gameplay");
    ASSERT_EQ(logLines.size(), 1u);
    // The single log line names the refused scene, and the scene that was active stays.
    EXPECT_NE(logLines[0].find("'Lobby'"), std::string::npos);
}

TEST_F(GameManagerTest, PlayerDataIsBoundForTheManagersLifetimeUnlessBoundBefore) {
    {
        engine::Engine run;
        run.CreateGameObject("GameManager").AddComponent<GameManager>(Services());
        EXPECT_TRUE(PlayerDataManager::IsOpen());
    }
    // The manager opened the player data here, so the end of its engine closes it again.
    EXPECT_FALSE(PlayerDataManager::IsOpen());
    EXPECT_EQ(GameManager::Instance(), nullptr);

    // Now the data is open before a manager exists. The manager must use it as it is and leave it
    // open, or the subscription made below would miss the coins.
    PlayerDataManager::Open(store, storeLog);
    int coinEvents = 0;
    engine::Subscription coins =
        PlayerDataManager::OnCoinChanged().Subscribe([&](int) { ++coinEvents; });
    {
        engine::Engine run;
        run.CreateGameObject("GameManager").AddComponent<GameManager>(Services());
        PlayerDataManager::AddCoins(5, true);
    }
    EXPECT_TRUE(PlayerDataManager::IsOpen());
    EXPECT_EQ(coinEvents, 1);
    // The binding is static and was made by the test, so the test has to end it, or it would reach
    // into the next one.
    PlayerDataManager::Close();
}

}  // namespace

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"
#include "platform/BellhopProcess.h"
#include "platform/desktop/SqliteSettingsBackend.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataManager.h"

namespace {

// The purchase loop (tests/helpers/PurchaseLoop.cpp) alternates gacha pulls and catalogue buys,
// the first pull being the free one; these are its balances before the first purchase: enough
// for every room, with a little over.
constexpr int startingCoins = 3 * 1000 + 5;
constexpr int startingHardCurrency = 4 * 200 + 3;
constexpr int startingRooms = 5;
constexpr int drawableRooms = 8;

std::unique_ptr<engine::SettingsStore> OpenStore(const std::filesystem::path& data,
                                                 engine::Log& log) {
    std::string error;
    std::unique_ptr<engine::SqliteSettingsBackend> backend =
        engine::SqliteSettingsBackend::Open(data, log, error);
    EXPECT_TRUE(backend) << error;
    return backend ? std::make_unique<engine::SettingsStore>(std::move(backend), log) : nullptr;
}

// A player who has played a real match and not yet pulled, with these balances.
void Prepare(const std::filesystem::path& data) {
    engine::Log log;
    std::unique_ptr<engine::SettingsStore> store = OpenStore(data, log);
    ASSERT_TRUE(store);
    PlayerData record;
    record.Init();
    record.coins = startingCoins;
    record.hardCurrency = startingHardCurrency;
    store->SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
    store->SetInt("TutorialDone", 1);
    store->SetInt("firstMatchPlayed", 1);
}

// The record the run left must be one the purchases reach one whole purchase at a time: n
// purchases done, each with its price paid, and nothing else.
void ExpectWholePurchases(const std::filesystem::path& data, int atLeast) {
    engine::Log log;
    std::unique_ptr<engine::SettingsStore> store = OpenStore(data, log);
    ASSERT_TRUE(store);
    PlayerData record;
    auto error = engine::FromJsonText(store->GetString(PlayerDataManager::playerDataKey), record,
                                      "the record left");
    ASSERT_FALSE(error) << error->ToString();
    int done = static_cast<int>(record.unlockedFloors.size()) - startingRooms;
    ASSERT_GE(done, atLeast);
    ASSERT_LE(done, drawableRooms);
    int pulls = (done + 1) / 2;
    int paidPulls = pulls > 0 ? pulls - 1 : 0;
    int buys = done / 2;
    EXPECT_EQ(record.coins, startingCoins - 1000 * paidPulls) << done << " purchases";
    EXPECT_EQ(record.hardCurrency, startingHardCurrency - 200 * buys) << done << " purchases";
    EXPECT_EQ(record.unlockedFloorsCount, done);
    EXPECT_EQ(static_cast<int>(record.neverEquippedFloors.size()), done);
    EXPECT_EQ(record.floorsToUnlock.size() + record.unlockedFloors.size(), 14u);
    EXPECT_EQ(store->HasKey(PlayerDataManager::freeGachaUsedKey), done >= 1)
        << "the free pull is used exactly when its room is won";
    EXPECT_FALSE(store->HasKey(std::string(PlayerDataManager::unreadableKeyPrefix) + "1"));
}

TEST(PurchaseKillTest, AGameKilledWhileBuyingKeepsWholePurchasesOnly) {
    std::mt19937 random(20241224);
    // Busy work between the line and the kill (up to about a purchase's save), so that kills
    // land in every part of a purchase.
    std::uniform_int_distribution<int> spinsBeforeKill(0, 400000);
    constexpr int rounds = 24;
    for (int round = 0; round < rounds; ++round) {
        int killAt = 1 + round % drawableRooms;
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after 'buying " +
                     std::to_string(killAt) + "'");
        engine::test::TempFolder folder;
        std::filesystem::path data = folder.Path() / "data";
        ASSERT_NO_FATAL_FAILURE(Prepare(data));

        BellhopProcess buyer;
        ASSERT_TRUE(
            buyer.StartReading(BELLHOP_PURCHASE_LOOP, {data.string()}, folder.Path() / "err.txt"));
        std::string awaited = "buying " + std::to_string(killAt);
        std::optional<std::string> line;
        do {
            line = buyer.ReadLine(std::chrono::seconds(60));
        } while (line && *line != awaited);
        ASSERT_TRUE(line) << "the loop stopped before its purchase " << killAt;
        int spins = spinsBeforeKill(random);
        for (int spin = 0; spin < spins; ++spin) {
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
        buyer.Kill();
        ExpectWholePurchases(data, killAt - 1);
    }
}

TEST(PurchaseKillTest, TheLoopLeftAloneBuysEveryRoomButTheSecretOne) {
    engine::test::TempFolder folder;
    std::filesystem::path data = folder.Path() / "data";
    ASSERT_NO_FATAL_FAILURE(Prepare(data));
    BellhopProcess buyer;
    ASSERT_TRUE(
        buyer.StartReading(BELLHOP_PURCHASE_LOOP, {data.string()}, folder.Path() / "err.txt"));
    std::optional<std::string> line;
    do {
        line = buyer.ReadLine(std::chrono::seconds(60));
    } while (line && *line != "done");
    buyer.Wait();
    EXPECT_EQ(buyer.exitCode, 0) << buyer.err;
    ExpectWholePurchases(data, drawableRooms);
}

}  // namespace

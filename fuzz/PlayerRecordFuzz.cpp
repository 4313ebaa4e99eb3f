// The saved player record as the game reads it at start-up: whatever text is stored under
// "PlayerData", the manager starts, plays on with a record it can save, and what it saves
// reads back as the same record without a fault.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Log log;
    int errors = 0;
    engine::Subscription counted =
        log.OnMessage().Subscribe([&errors](engine::LogLevel level, std::string_view) {
            errors += level == engine::LogLevel::Error ? 1 : 0;
        });
    engine::SettingsStore store(std::make_unique<engine::MemorySettingsBackend>(), log);
    store.SetString(PlayerDataManager::playerDataKey, text);

    PlayerDataManager::Open(store, log);
    PlayerDataManager::GetLastMissionTime();
    PlayerDataManager::GetPlayersHotelLayout();
    PlayerDataManager::AddCoins(25, true);
    PlayerDataManager::AddHardCurrency(1);
    if (PlayerDataManager::HighScore() < std::numeric_limits<int>::max()) {
        PlayerDataManager::HighScore(PlayerDataManager::HighScore() + 1);
    }
    const std::string played = PlayerDataManager::SerializeUserStats();
    PlayerDataManager::Close();

    const int errorsBefore = errors;
    PlayerDataManager::Open(store, log);
    FuzzCheck(errors == errorsBefore, "the saved record reads back without an error");
    FuzzCheck(PlayerDataManager::SerializeUserStats() == played,
              "the saved record reads back as the record that was saved");
    PlayerDataManager::SetUserStatsFromJson(text);
    PlayerDataManager::Close();
    return 0;
}

#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/LifeToken.h"
#include "engine/storage/SettingsValue.h"
#include "progress/PlayerData.h"

namespace engine {
class Log;
class SettingsStore;
}  // namespace engine

struct FloorSO;
class RoomLists;

// The keeper of the player's record: one copy per run, reached class-wide by every part of
// the game that reads or changes currencies, rooms, the hotel layout, missions, boosters or
// the best score. Every change is written back at once, as pretty JSON text under the
// setting "PlayerData"; nothing is written on pause or quit.
//
// The manager is bound to a settings store and a log with Open, which loads the record, and
// let go with Close. The game manager does both for the run (see GameManager); tests open
// and close it around each case. Using the manager while it is not open is a programming
// error and throws std::logic_error.
//
// The room operations (CanPlayerUnlockRoom, UnlockRandomFloor, UnlockFloor and the two
// purchases) also reach the run's room lists, which the game manager binds with
// BindRoomLists for its lifetime; without them no room can be drawn, and UnlockFloor
// changes only the record.
//
// A purchase (BuyRandomFloor, BuyFloor) changes the balance and the rooms and saves them in
// one durable write, so that a game killed at any instant keeps either the old record or the
// new one: never a price paid without its room, or a room won without its price.
//
// A saved value that cannot be read as the record (malformed JSON, a member of the wrong
// type, a number where the text should be) is never thrown away: it is copied as it is, with
// its type, under "PlayerData.unreadable.<n>" (the first n from 1 that is free, so an
// earlier copy is never overwritten), one error line names the key and the reason, and the
// player starts from a new record.
//
// The lists handed out by the Get...() operations are the record's own: a caller that
// changes one changes the record and calls SaveData to keep the change.
class PlayerDataManager {
public:
    static constexpr std::string_view playerDataKey = "PlayerData";
    static constexpr std::string_view unreadableKeyPrefix = "PlayerData.unreadable.";
    // The setting that marks the one free gacha pull as used (an int 1; only its presence
    // counts). The free pull stores it in the same write as the room it won.
    static constexpr std::string_view freeGachaUsedKey = "freeGachaUsed";

    // Binds the manager and loads the record: a new record (saved at once) when the store
    // has none. Replaces any earlier binding.
    static void Open(engine::SettingsStore& store, engine::Log& log);
    static void Close();
    static bool IsOpen();
    // The run's room lists (the game manager's), checked; UnbindRoomLists ends the binding
    // of that one only.
    static void BindRoomLists(engine::Ref<RoomLists> rooms);
    static void UnbindRoomLists(const RoomLists& rooms);

    // Raised by AddCoins when asked to show the change, with the amount added.
    static engine::Events<int>& OnCoinChanged();
    // Raised by every AddHardCurrency.
    static engine::Events<>& OnHardCurrencyChanged();
    // For the pre-match screen's booster counters; nothing here raises it.
    static engine::Events<>& OnBoosterAmmountModified();

    static int Coins();
    static int HardCurrency();
    static int TotalExp();
    static int HighScore();
    static PlayerData GetPlayerData();
    static std::vector<std::string>& GetUnlockedFloors();
    static std::vector<std::string>& GetFloorsToUnlock();
    static std::vector<Mission>& GetCurrentMissions();
    // An empty layout is first replaced, in memory only, by the default hotel.
    static std::vector<std::string>& GetPlayersHotelLayout();
    // The last mission time, saved as local date-time text "MM/dd/yyyy HH:mm:ss";
    // MinimumDateTime() when none is saved or the saved text is not a date and time (which
    // is logged as a warning).
    static std::chrono::local_seconds GetLastMissionTime();
    // A room can be won from the gacha: some room that is not secret is locked
    // (HasRoomsToDraw) and the coins pay the gacha price of the game manager's rules. Secret
    // rooms are never drawn, so they do not count: with only those locked a pull would take
    // the price for nothing.
    static bool CanPlayerUnlockRoom();
    // Some locked room of the bound room lists is not secret (false without room lists).
    static bool HasRoomsToDraw();
    static bool HasNeverEquippedFloors();
    // No entry of the locked rooms' keys is this room's.
    static bool IsUnlocked(const FloorSO& floor);
    // The record as compact JSON text.
    static std::string SerializeUserStats();

    // Balances are not checked: callers check before they spend. Balances, totals and counts
    // stop at the ends of an int instead of overflowing.
    static void AddCoins(int amount, bool showOnUI);
    static void DeductCoins(int amount);
    static void AddHardCurrency(int amount);
    static void DeductHardCurrency(int amount);
    // Raises the best score when `score` beats it, and marks the live match's statistics as a
    // new best score; otherwise logs the refusal.
    static void SetHighscore(int score);
    // Raises the best score when `value` beats it, and counts the raise.
    static void HighScore(int value);
    static void SetHasDoubler(bool value);
    static void SetBooster1(int amount);
    static void SetBooster2(int amount);
    static void CreateUnlockedFloors();
    static void CreateFloorsToUnlock();
    // The rooms of the floors, bottom floor first.
    static void SavePlayersHotelLayout(const std::vector<const FloorSO*>& currentLayout);
    // Unlocks one of the game manager's locked rooms that is not secret, drawn with the
    // engine's random generator; none (with a log line) when there is no such room.
    static const FloorSO* UnlockRandomFloor();
    // Unlocks this room if it is locked. The unlock count grows either way.
    static void UnlockFloor(const FloorSO& floor);
    // A gacha pull: a room drawn and unlocked as UnlockRandomFloor does, and paid for, saved
    // together in one durable write. A paid pull takes the gacha price in coins and raises
    // OnCoinChanged with minus the price; the free pull (`freePull`) stores the setting
    // freeGachaUsedKey in the same write instead. With no room to draw nothing is paid or
    // saved, "No rooms to unlock" is logged and the result is null.
    static const FloorSO* BuyRandomFloor(bool freePull);
    // Buys a locked room for `price` hard currency: unlocked as UnlockFloor does and paid,
    // saved together in one durable write, raising OnHardCurrencyChanged. False, with
    // nothing changed, when the balance is below the price or the room is not locked.
    static bool BuyFloor(const FloorSO& floor, int price);
    static void RemoveIfOnNeverEquipped(std::string_view floorName);
    static void SetCurrentMissions(std::vector<Mission> currentMissions);
    static void SetHardCurrencyGivenForMissionPack(bool value);
    static void SetLastMissionTime(std::chrono::local_seconds newtime);
    static void SaveData();
    // Deletes the saved record and starts a new one, saved.
    static void ClearData();
    // Replaces the record in memory by the one read from `serializedUserStats`, without
    // saving. A text that cannot be read is logged and changes nothing; returns whether the
    // record was replaced.
    static bool SetUserStatsFromJson(std::string_view serializedUserStats);

    // The earliest date and time, 01/01/0001 00:00:00: what an absent mission time reads as.
    static std::chrono::local_seconds MinimumDateTime();

private:
    struct State;

    static State& Current();
    static void Load();
    static void KeepUnreadable(const engine::SettingsValue& stored, const std::string& reason);
    // One of the bound locked rooms that is not secret, drawn at random; null (logged) when
    // there is none.
    static const FloorSO* DrawRoom();
    // The record's side of an unlock of a locked room: owned, no longer locked, never placed,
    // counted; and moved in the bound room lists. Not saved.
    static void Unlock(const std::string& floorName);

    static std::unique_ptr<State> state_;
};

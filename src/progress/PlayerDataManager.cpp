/*
 * Holds the player's record in one State object, built by Open and dropped by Close, which the
 * operations reach through Current. Load fills the record from the store, setting an unreadable
 * value aside first. A typical change edits the record in memory, raises its event if it has one,
 * then calls SaveData, which writes the whole record again. Room wins go through DrawRoom, which
 * only picks, and Unlock, which changes the record and the bound room lists without saving, so
 * that the caller can add the price before the single write.
 */
#include "progress/PlayerDataManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/GameplaySession.h"
#include "common/Match.h"
#include "engine/core/Engine.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"
#include "progress/RoomLists.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"

namespace {

using namespace std::chrono;

std::string DateTimeToText(local_seconds time) {
    // Rounding down, not toward zero, keeps the clock part from 0 to 23:59:59 for times before
    // 1970 as well: one second before the epoch gives 12/31/1969 23:59:59.
    local_days day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss<seconds> clock{time - day};
    char text[32];
    std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d",
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// Reads the digits of text[at, at + count) into `value`.
bool ReadNumber(std::string_view text, size_t at, size_t count, int& value) {
    // from_chars accepts a leading minus and stops quietly at the first non-digit. Hence the test
    // that it consumed all `count` characters, so "1a" fails, and the test for a negative value,
    // so "-5" fails. The range must lie inside `text`.
    const char* first = text.data() + at;
    const char* last = first + count;
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && value >= 0;
}

// The inverse of DateTimeToText: "MM/dd/yyyy HH:mm:ss" exactly, or none.
std::optional<local_seconds> ParseDateTime(std::string_view text) {
    int monthNumber = 0;
    int dayNumber = 0;
    int yearNumber = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The length test has to come first: the fixed positions read after it are in bounds only for
    // a text of 19 characters.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':' || !ReadNumber(text, 0, 2, monthNumber) ||
        !ReadNumber(text, 3, 2, dayNumber) || !ReadNumber(text, 6, 4, yearNumber) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) ||
        !ReadNumber(text, 17, 2, second)) {
        return std::nullopt;
    }
    year_month_day date{year{yearNumber}, month{static_cast<unsigned>(monthNumber)},
                        day{static_cast<unsigned>(dayNumber)}};
    // Well-formed digits can still name no real moment: ok() refuses 02/30 and month 13, and the
    // clock limits refuse 24:00:00. Year 0 is refused so that nothing reads as earlier than
    // MinimumDateTime.
    if (!date.ok() || yearNumber < 1 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

// Balances and counters stop at the ends of an int rather than overflow: a saved record may
// hold any value (an edited or damaged file), and the sum must stay defined.
void AddClamped(int& value, int amount) {
    // The sum is made in the wider type, where it cannot overflow. With value 2147483647 and
    // amount 1 it is 2147483648, which is clamped back to 2147483647.
    long long sum = static_cast<long long>(value) + amount;
    value = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Removes one entry at most: a duplicate further on stays, and a value that is not in the list
// changes nothing.
template <class T>
void EraseFirst(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

// Everything that lasts from one Open to its Close. The store and log are held by reference, so
// they must outlive the binding. The events live here too: opening again starts with no
// subscribers, and a reference taken from OnCoinChanged or its siblings is good only until then.
struct PlayerDataManager::State {
    State(engine::SettingsStore& store, engine::Log& log) : store(store), log(log) {}

    engine::SettingsStore& store;
    engine::Log& log;
    PlayerData data;
    engine::Events<int> onCoinChanged;
    engine::Events<> onHardCurrencyChanged;
    engine::Events<> onBoosterAmmountModified;
    // The stored record could not be read at all: it stays untouched on the device and this
    // run's changes are not written over it.
    bool saveBlocked = false;
};

std::unique_ptr<PlayerDataManager::State> PlayerDataManager::state_;

namespace {

// The game manager's room lists while it lives; checked, so never kept past it.
engine::Ref<RoomLists>& BoundRoomLists() {
    // Kept outside State, so the binding does not depend on Open and survives a Close.
    static engine::Ref<RoomLists> bound;
    return bound;
}

}  // namespace

void PlayerDataManager::BindRoomLists(engine::Ref<RoomLists> rooms) {
    BoundRoomLists() = std::move(rooms);
}

void PlayerDataManager::UnbindRoomLists(const RoomLists& rooms) {
    // Comparing identity lets an old owner unbind late, after a new one has bound its lists,
    // without cutting off the new one.
    if (BoundRoomLists().Get() == &rooms) {
        BoundRoomLists() = {};
    }
}

void PlayerDataManager::Open(engine::SettingsStore& store, engine::Log& log) {
    state_ = std::make_unique<State>(store, log);
    Load();
}

void PlayerDataManager::Close() {
    state_.reset();
}

bool PlayerDataManager::IsOpen() {
    return state_ != nullptr;
}

// The one gate to the record: going through it turns use before Open or after Close into an
// exception instead of a null dereference.
PlayerDataManager::State& PlayerDataManager::Current() {
    if (!state_) {
        throw std::logic_error("PlayerDataManager used before Open");
    }
    return *state_;
}

void PlayerDataManager::Load() {
    State& s = Current();
    engine::SettingsValue stored;
    engine::SettingsStore::ReadResult result = s.store.TryGet(playerDataKey, stored);
    // A failed read is kept apart from an absent record, because the saved progress may still be
    // there. The run plays on a new record in memory, and the block makes SaveData do nothing.
    if (result == engine::SettingsStore::ReadResult::Failed) {
        s.log.Error(
            "Cannot read the saved player data from the device; it is left as it is and this "
            "run's progress will not be saved over it");
        s.data = PlayerData{};
        s.data.Init();
        s.saveBlocked = true;
        return;
    }
    if (result == engine::SettingsStore::ReadResult::Absent) {
        s.data = PlayerData{};
        s.data.Init();
        SaveData();
        return;
    }
    const std::string* text = std::get_if<std::string>(&stored);
    // The setting exists but holds another type, such as a number, so there is no text to parse.
    if (text == nullptr) {
        KeepUnreadable(stored, std::string(playerDataKey) + ": the setting holds " +
                                   engine::SettingsStore::Describe(stored) +
                                   ", not the record's text");
        return;
    }
    // Parsed into a separate record, so an error halfway through cannot leave the live one partly
    // filled.
    PlayerData read;
    if (auto error = engine::FromJsonText(*text, read, std::string(playerDataKey))) {
        KeepUnreadable(stored, error->ToString());
        return;
    }
    s.data = std::move(read);
}

void PlayerDataManager::KeepUnreadable(const engine::SettingsValue& stored,
                                       const std::string& reason) {
    State& s = Current();
    int n = 1;
    // With copies 1 and 2 already present the loop stops at 3.
    while (s.store.HasKey(std::string(unreadableKeyPrefix) + std::to_string(n))) {
        ++n;
    }
    std::string copyKey = std::string(unreadableKeyPrefix) + std::to_string(n);
    std::string kept = s.store.Set(copyKey, stored) ? "kept the value under '" + copyKey + "'"
                                                    : "could not keep a copy of the value";
    s.log.Error("Cannot read the saved player data: " + reason + "; " + kept +
                " and started a new record");
    s.data = PlayerData{};
    s.data.Init();
    // Must come after the copy above, since this write replaces the unreadable value under the
    // main key.
    SaveData();
}

engine::Events<int>& PlayerDataManager::OnCoinChanged() {
    return Current().onCoinChanged;
}

engine::Events<>& PlayerDataManager::OnHardCurrencyChanged() {
    return Current().onHardCurrencyChanged;
}

engine::Events<>& PlayerDataManager::OnBoosterAmmountModified() {
    return Current().onBoosterAmmountModified;
}

int PlayerDataManager::Coins() {
    return Current().data.coins;
}

int PlayerDataManager::HardCurrency() {
    return Current().data.hardCurrency;
}

int PlayerDataManager::TotalExp() {
    return Current().data.exp;
}

int PlayerDataManager::HighScore() {
    return Current().data.highestScore;
}

// Returns a copy, unlike the list getters below: changing it does not touch the record.
PlayerData PlayerDataManager::GetPlayerData() {
    return Current().data;
}

std::vector<std::string>& PlayerDataManager::GetUnlockedFloors() {
    return Current().data.unlockedFloors;
}

std::vector<std::string>& PlayerDataManager::GetFloorsToUnlock() {
    return Current().data.floorsToUnlock;
}

std::vector<Mission>& PlayerDataManager::GetCurrentMissions() {
    return Current().data.currentMissions;
}

std::vector<std::string>& PlayerDataManager::GetPlayersHotelLayout() {
    std::vector<std::string>& layout = Current().data.playersHotelLayout;
    // The fill is not saved here, but it is part of the record from now on, so the next SaveData
    // from any operation stores it.
    if (layout.empty()) {
        layout = PlayerData::DefaultHotelLayout();
    }
    return layout;
}

std::chrono::local_seconds PlayerDataManager::GetLastMissionTime() {
    State& s = Current();
    const std::string& text = s.data.lastDateChagedMission;
    if (text.empty()) {
        return MinimumDateTime();
    }
    // The saved text is left as it is when it cannot be read, so the warning below repeats on
    // every call until SetLastMissionTime replaces it.
    if (std::optional<local_seconds> time = ParseDateTime(text)) {
        return *time;
    }
    s.log.Warning("PlayerData: lastDateChagedMission: '" + text +
                  "' is not a date and time; reading it as the earliest one");
    return MinimumDateTime();
}

bool PlayerDataManager::CanPlayerUnlockRoom() {
    const RoomLists* rooms = BoundRoomLists().Get();
    // The order matters: HasRoomsToDraw is false without bound lists, so `rooms` is dereferenced
    // only when it is not null.
    return HasRoomsToDraw() && Current().data.coins >= rooms->GatchaPrice();
}

bool PlayerDataManager::HasRoomsToDraw() {
    const RoomLists* rooms = BoundRoomLists().Get();
    if (rooms == nullptr) {
        return false;
    }
    const std::vector<const FloorSO*>& locked = rooms->LockedRooms();
    return std::any_of(locked.begin(), locked.end(),
                       [](const FloorSO* floor) { return !floor->isSecret; });
}

bool PlayerDataManager::HasNeverEquippedFloors() {
    return !Current().data.neverEquippedFloors.empty();
}

// Decided by absence from the locked keys, not by presence among the unlocked ones, so a key found
// in neither list counts as unlocked.
bool PlayerDataManager::IsUnlocked(const FloorSO& floor) {
    const std::vector<std::string>& locked = Current().data.floorsToUnlock;
    return std::find(locked.begin(), locked.end(), floor.floorName) == locked.end();
}

std::string PlayerDataManager::SerializeUserStats() {
    return engine::ToJsonText(Current().data, false);
}

// The lifetime total follows gains only: from 100 coins, adding -30 leaves 70 and the total as it
// was. The event carries the amount asked for, even where the balance was clamped, and is raised
// before the save, so listeners see the new balance while the store still has the old one.
void PlayerDataManager::AddCoins(int amount, bool showOnUI) {
    State& s = Current();
    AddClamped(s.data.coins, amount);
    if (amount > 0) {
        AddClamped(s.data.total_coins, amount);
    }
    if (showOnUI) {
        s.onCoinChanged.Raise(amount);
    }
    SaveData();
}

// Goes through AddCoins with the sign turned, so it also saves and raises the event, and a
// positive amount leaves the lifetime total alone.
void PlayerDataManager::DeductCoins(int amount) {
    AddCoins(-amount, true);
}

void PlayerDataManager::AddHardCurrency(int amount) {
    State& s = Current();
    AddClamped(s.data.hardCurrency, amount);
    if (amount > 0) {
        AddClamped(s.data.total_hardCurrency, amount);
    }
    s.onHardCurrencyChanged.Raise();
    SaveData();
}

void PlayerDataManager::DeductHardCurrency(int amount) {
    AddHardCurrency(-amount);
}

// An equal score is refused as well. This path does not count the raise, which HighScore does.
// Both compare with the same stored best, so after HighScore(600) a SetHighscore(600) is refused
// and does not mark the match.
void PlayerDataManager::SetHighscore(int score) {
    State& s = Current();
    if (score <= s.data.highestScore) {
        s.log.Info("Cannot save a highscore that is smaller than the current highscore of " +
                   std::to_string(s.data.highestScore));
        return;
    }
    s.data.highestScore = score;
    if (Match* match = Match::Instance()) {
        match->Session().isHighScore = true;
    }
    SaveData();
}

void PlayerDataManager::HighScore(int value) {
    State& s = Current();
    if (value <= s.data.highestScore) {
        return;
    }
    AddClamped(s.data.highestScoreCount, 1);
    s.data.highestScore = value;
    SaveData();
}

void PlayerDataManager::SetHasDoubler(bool value) {
    Current().data.hasDoubler = value;
    SaveData();
}

void PlayerDataManager::SetBooster1(int amount) {
    Current().data.booster1Amount = amount;
    SaveData();
}

void PlayerDataManager::SetBooster2(int amount) {
    Current().data.booster2Amount = amount;
    SaveData();
}

void PlayerDataManager::CreateUnlockedFloors() {
    Current().data.unlockedFloors.clear();
    SaveData();
}

void PlayerDataManager::CreateFloorsToUnlock() {
    Current().data.floorsToUnlock.clear();
    SaveData();
}

// Stores keys rather than pointers, so the entries must not be null. An empty layout is saved as
// empty, and GetPlayersHotelLayout then answers with the default hotel.
void PlayerDataManager::SavePlayersHotelLayout(const std::vector<const FloorSO*>& currentLayout) {
    std::vector<std::string>& layout = Current().data.playersHotelLayout;
    layout.clear();
    for (const FloorSO* floor : currentLayout) {
        layout.push_back(floor->floorName);
    }
    SaveData();
}

// Picks without changing the record or the room lists, so a caller can still back out. Secret
// rooms are filtered out before the draw, which gives the random index only eligible rooms to land
// on.
const FloorSO* PlayerDataManager::DrawRoom() {
    State& s = Current();
    RoomLists* rooms = BoundRoomLists().Get();
    std::vector<const FloorSO*> candidates;
    if (rooms != nullptr) {
        for (const FloorSO* floor : rooms->LockedRooms()) {
            if (!floor->isSecret) {
                candidates.push_back(floor);
            }
        }
    }
    if (candidates.empty()) {
        s.log.Info("No rooms to unlock");
        return nullptr;
    }
    // Candidates come only from bound room lists.
    int index = rooms->RoomDraw().Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(index)];
}

// Does not check that the room is locked: a second call for the same key would list it twice and
// count it twice. Callers establish that first, and save afterwards.
void PlayerDataManager::Unlock(const std::string& floorName) {
    PlayerData& data = Current().data;
    data.unlockedFloors.push_back(floorName);
    EraseFirst(data.floorsToUnlock, floorName);
    if (RoomLists* rooms = BoundRoomLists().Get()) {
        rooms->UnlockRoom(floorName);
    }
    data.neverEquippedFloors.push_back(floorName);
    AddClamped(data.unlockedFloorsCount, 1);
}

const FloorSO* PlayerDataManager::UnlockRandomFloor() {
    const FloorSO* won = DrawRoom();
    if (won != nullptr) {
        Unlock(won->floorName);
        SaveData();
    }
    return won;
}

void PlayerDataManager::UnlockFloor(const FloorSO& floor) {
    State& s = Current();
    std::vector<std::string>& locked = s.data.floorsToUnlock;
    // The record's own keys decide here, not the bound room lists, so this works with no lists
    // bound.
    if (std::find(locked.begin(), locked.end(), floor.floorName) != locked.end()) {
        Unlock(floor.floorName);
    } else {
        AddClamped(s.data.unlockedFloorsCount, 1);
    }
    SaveData();
}

const FloorSO* PlayerDataManager::BuyRandomFloor(bool freePull) {
    State& s = Current();
    const FloorSO* won = DrawRoom();
    if (won == nullptr) {
        return nullptr;
    }
    Unlock(won->floorName);
    if (freePull) {
        // This write bypasses SaveData because two settings must go in together, so it has to
        // repeat the save block test itself. When blocked, the room is won for this run only and
        // the free pull is not marked as used.
        if (!s.saveBlocked) {
            s.store.SetTogether(
                {{playerDataKey, engine::ToJsonText(s.data, true)}, {freeGachaUsedKey, 1}});
        }
        return won;
    }
    // DrawRoom found a room, so the room lists are bound.
    int price = BoundRoomLists().Get()->GatchaPrice();
    // Room and price are both in memory before the event is raised, so even a save triggered by a
    // listener holds the two together.
    AddClamped(s.data.coins, -price);
    s.onCoinChanged.Raise(-price);
    SaveData();
    return won;
}

bool PlayerDataManager::BuyFloor(const FloorSO& floor, int price) {
    State& s = Current();
    // A balance equal to the price is enough: 10 against 10 leaves 0. Both tests come before any
    // change, so a refusal needs no undoing.
    if (s.data.hardCurrency < price || IsUnlocked(floor)) {
        return false;
    }
    Unlock(floor.floorName);
    AddClamped(s.data.hardCurrency, -price);
    s.onHardCurrencyChanged.Raise();
    SaveData();
    return true;
}

// An empty list returns without a write. Otherwise the record is saved even if the room was not
// found, and only the first matching entry goes.
void PlayerDataManager::RemoveIfOnNeverEquipped(std::string_view floorName) {
    std::vector<std::string>& neverEquipped = Current().data.neverEquippedFloors;
    if (neverEquipped.empty()) {
        return;
    }
    auto it = std::find(neverEquipped.begin(), neverEquipped.end(), floorName);
    if (it != neverEquipped.end()) {
        neverEquipped.erase(it);
    }
    SaveData();
}

void PlayerDataManager::SetCurrentMissions(std::vector<Mission> currentMissions) {
    Current().data.currentMissions = std::move(currentMissions);
    SaveData();
}

void PlayerDataManager::SetHardCurrencyGivenForMissionPack(bool value) {
    Current().data.hardCurrencyGivenForMissionPack = value;
    SaveData();
}

void PlayerDataManager::SetLastMissionTime(std::chrono::local_seconds newtime) {
    Current().data.lastDateChagedMission = DateTimeToText(newtime);
    SaveData();
}

// Writes the whole record, so changes made earlier through the list references are stored along
// with the current one.
void PlayerDataManager::SaveData() {
    State& s = Current();
    if (s.saveBlocked) {
        return;
    }
    s.store.SetString(playerDataKey, engine::ToJsonText(s.data, true));
}

// Only the record's own key is deleted: copies of unreadable values and the used mark of the free
// pull stay in the store.
void PlayerDataManager::ClearData() {
    State& s = Current();
    if (s.store.HasKey(playerDataKey)) {
        s.store.DeleteKey(playerDataKey);
    }
    s.data = PlayerData{};
    // Has to be lifted before SaveData, which would otherwise return without writing.
    s.data.Init();
    // Clearing is the player's own choice: from here on the fresh record is theirs to keep.
    s.saveBlocked = false;
    SaveData();
}

bool PlayerDataManager::SetUserStatsFromJson(std::string_view serializedUserStats) {
    State& s = Current();
    PlayerData read;
    if (auto error = engine::FromJsonText(serializedUserStats, read, "player data text")) {
        s.log.Error("Cannot read the player data given: " + error->ToString());
        return false;
    }
    // Replaces the whole record without raising any event, so displays that follow the currency
    // events are not told of the new balances.
    s.data = std::move(read);
    return true;
}

std::chrono::local_seconds PlayerDataManager::MinimumDateTime() {
    return local_days{year{1} / January / 1};
}

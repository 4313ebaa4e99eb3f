/*
 * Keeps the run's room lists in memory and matches them to the names saved by PlayerDataManager.
 * Awake() claims the single instance, opens the player data if needed, then builds the lists and
 * the hotel layout; that order matters, as the later steps read what the earlier ones filled.
 * Afterwards UnlockFloor() and ReplaceInPlayersHotelLayout() change the lists in memory. A second
 * manager marks itself as a duplicate, and its Start() and OnDestroy() then do nothing.
 */
#include "run/GameManager.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "common/AccessibilityOptions.h"
#include "common/IAdvertising.h"
#include "common/SceneInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/SettingsStore.h"
#include "missions/MissionManager.h"
#include "progress/PlayerDataManager.h"
#include "records/GameVars.h"
#include "records/TuningRecords.h"

namespace {

// The predicate holds a view of the name, not a copy, so the text must outlive the search it is
// used in.
auto Named(std::string_view name) {
    return [name](const FloorSO* room) { return room->floorName == name; };
}

// The first room of `rooms` with that name, or null.
const FloorSO* FindByName(const std::vector<const FloorSO*>& rooms, std::string_view name) {
    auto it = std::find_if(rooms.begin(), rooms.end(), Named(name));
    return it == rooms.end() ? nullptr : *it;
}

}  // namespace

GameManager::GameManager(const GameServices& services) : services_(services) {
    const GameManagerRecords& records = services.records.GameManager();
    gameVars = records.gameVars;
    tutorialGameVars = records.tutorialGameVars;
    elevatorStats = records.elevatorStats;
    unlockedSpecialCharacters = records.unlockedSpecialCharacters;
    avariableWildCardEvents = records.avariableWildCardEvents;
}

GameManager* GameManager::Instance() {
    return SceneInstance<GameManager>::Get();
}

void GameManager::Awake() {
    if (!SceneInstance<GameManager>::Claim(*this)) {
        // Makes OnDestroy() return early, so that destroying this extra object does not close or
        // unbind what the first manager uses.
        duplicate_ = true;
        return;
    }
    PlayerDataManager::BindRoomLists(engine::Ref<RoomLists>(this, gameObject().lifeToken()));
    engine().DontDestroyOnLoad(gameObject());
    if (!PlayerDataManager::IsOpen()) {
        PlayerDataManager::Open(services_.settings, engine().log());
        // Remembers who opened the data: OnDestroy() closes it only if this manager did.
        bindsPlayerData_ = true;
    }

    MissionManager::Init(services_.records.MissionTableText(), engine().log());
    LoadRoomLists();
    // Needs LoadRoomLists() first, because it looks the saved names up in unlockedFloors.
    LoadPlayersHotelLayout();
    // For both flags the presence of the key counts, not the value stored under it.
    freeGachaUsed = services_.settings.HasKey(PlayerDataManager::freeGachaUsedKey);
    firstMatchPlayed = services_.settings.HasKey("firstMatchPlayed");
    AccessibilityOptions::Apply(services_.settings, engine().presentation());
}

void GameManager::Start() {
    if (duplicate_) {
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->StartMainScreen();
        PlayerData player = PlayerDataManager::GetPlayerData();
        analytics->LogUserData({player.coins, player.total_coins, player.hardCurrency,
                                player.total_hardCurrency, player.highestScore,
                                player.highestScoreCount, player.unlockedFloorsCount});
    }
}

void GameManager::OnDestroy() {
    if (duplicate_) {
        return;
    }
    if (bindsPlayerData_) {
        PlayerDataManager::Close();
    }
    PlayerDataManager::UnbindRoomLists(*this);
    SceneInstance<GameManager>::Release(*this);
}

engine::Random& GameManager::RoomDraw() {
    return engine().random();
}

// The records of the game manager are required (records/GameManagerRecords.h): the loader
// refuses a run without them, so gameVars is never null here.
int GameManager::GatchaPrice() const {
    return gameVars->gatchaPrice;
}

// Rebuilds the lists from the records and the saved names. Owned rooms come from the save, or from
// the starting set when the save has none; locked rooms are the unlockable set minus the owned
// ones.
void GameManager::LoadRoomLists() {
    const std::vector<const FloorSO*>& startingSet =
        services_.records.Rooms(TuningRecords::startingSet);
    const std::vector<const FloorSO*>& unlockableSet =
        services_.records.Rooms(TuningRecords::unlockableSet);
    allFloorsSO = startingSet;
    allFloorsSO.insert(allFloorsSO.end(), unlockableSet.begin(), unlockableSet.end());

    unlockedFloors.clear();
    if (!PlayerDataManager::GetUnlockedFloors().empty()) {
        for (const std::string& name : PlayerDataManager::GetUnlockedFloors()) {
            // A saved name without a matching record is left out of unlockedFloors, but stays
            // among the saved names.
            if (const FloorSO* room = FindByName(allFloorsSO, name)) {
                unlockedFloors.push_back(room);
            }
        }
    } else {
        PlayerDataManager::CreateUnlockedFloors();
        for (const FloorSO* room : startingSet) {
            unlockedFloors.push_back(room);
            PlayerDataManager::GetUnlockedFloors().push_back(room->floorName);
        }
    }

    PlayerDataManager::CreateFloorsToUnlock();
    std::vector<std::string>& floorsToUnlock = PlayerDataManager::GetFloorsToUnlock();
    lockedFloors.clear();
    for (const FloorSO* room : unlockableSet) {
        lockedFloors.push_back(room);
        floorsToUnlock.push_back(room->floorName);
    }
    // Moves secret rooms behind the others and keeps the order within both groups: A, secret B, C
    // becomes A, C, B. floorsToUnlock keeps the record order, so the two lists are matched by name
    // below, not by index.
    std::stable_partition(lockedFloors.begin(), lockedFloors.end(),
                          [](const FloorSO* room) { return !room->isSecret; });

    // From the last entry back, so that erasing never skips one.
    for (size_t i = floorsToUnlock.size(); i-- > 0;) {
        // A copy, because the name is still needed for lockedFloors after its entry has been
        // erased.
        const std::string name = floorsToUnlock[i];
        if (FindByName(unlockedFloors, name) == nullptr) {
            continue;
        }
        floorsToUnlock.erase(floorsToUnlock.begin() + static_cast<std::ptrdiff_t>(i));
        auto locked = std::find_if(lockedFloors.begin(), lockedFloors.end(), Named(name));
        if (locked != lockedFloors.end()) {
            lockedFloors.erase(locked);
        }
    }
    PlayerDataManager::SaveData();
}

// Names that are not among the unlocked rooms are dropped and later ones move up: with X not
// owned, a saved A, X, B loads as A, B.
void GameManager::LoadPlayersHotelLayout() {
    playersHotelLayout.clear();
    for (const std::string& name : PlayerDataManager::GetPlayersHotelLayout()) {
        if (const FloorSO* room = FindByName(unlockedFloors, name)) {
            playersHotelLayout.push_back(room);
        }
    }
}

void GameManager::ChangeScene(std::string_view scene) {
    // A failed load is only logged; the caller gets no result to check.
    if (!engine().scenes().LoadScene(scene)) {
        engine().log().Error("GameManager: there is no scene named '" + std::string(scene) + "'");
    }
}

// Moves a room from locked to unlocked and returns it, or null if no locked room has that name,
// which includes one unlocked earlier. Only the lists in memory change here; the saved names are
// not touched.
const FloorSO* GameManager::UnlockFloor(std::string_view floorName) {
    auto it = std::find_if(lockedFloors.begin(), lockedFloors.end(), Named(floorName));
    if (it == lockedFloors.end()) {
        return nullptr;
    }
    const FloorSO* room = *it;
    lockedFloors.erase(it);
    unlockedFloors.push_back(room);
    return room;
}

void GameManager::ReplaceInPlayersHotelLayout(const FloorSO& floorOut, const FloorSO& floorIn) {
    // Rooms are compared by address, so floorOut must be the record itself, not a copy. The new
    // room takes the same position; if floorOut is not in the layout, nothing changes.
    auto it = std::find(playersHotelLayout.begin(), playersHotelLayout.end(), &floorOut);
    if (it != playersHotelLayout.end()) {
        *it = &floorIn;
    }
}

void GameManager::GameOver() {
    onGameOver_.Raise();
    engine::Log& log = engine().log();
    // The callback captures the log rather than this manager, so it does not use the manager when
    // the ad closes.
    services_.advertising.ShowInterstitial([&log] { log.Info("Interstitial Closed"); });
}

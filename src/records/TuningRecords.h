#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Result.h"
#include "engine/json/JsonError.h"
#include "records/BoosterSO.h"
#include "records/CharacterArtSO.h"
#include "records/CharacterBaseStatsSO.h"
#include "records/CharacterSO.h"
#include "records/ElevatorSO.h"
#include "records/FloorSO.h"
#include "records/GameManagerRecords.h"
#include "records/GameVars.h"
#include "records/HotelEventSO.h"

namespace engine {
class JsonReader;
class Resources;
class Templates;
}  // namespace engine

// Every tuning record of the game, read from assets/ at start-up and owned here for the
// whole run; the rest of the game holds `const` pointers into it.
//
// Loading starts from records/GameManager.json, the rooms of "FloorsSO/StartingSet" and
// "FloorsSO/UnlockableSet", the boosters of records/Boosters/ and the text of the mission
// table (read by the missions at start-up), and follows every
// reference: a record by its resource path ("records/Characters/Gambler"), a template by
// its path in engine::Templates ("Guests/Gambler"), a sprite by its resource path
// ("art/guests/gambler_body_a"). A record is read once however many records refer to it.
//
// Any fault stops the loading with one line naming the file and the field: a value of the
// wrong type, an unknown member (a typo), a reference that resolves to nothing, a required
// reference left out, a room of the default hotel missing from the starting set, or a value
// the game cannot run with. Plain fields left out of a file keep their defaults.
// docs/records.md describes the files.
class TuningRecords {
public:
    static constexpr std::string_view startingSet = "FloorsSO/StartingSet";
    static constexpr std::string_view unlockableSet = "FloorsSO/UnlockableSet";
    static constexpr std::string_view gameManagerRecord = "records/GameManager";
    static constexpr std::string_view boostersFolder = "records/Boosters";
    static constexpr std::string_view missionTable = "TextRawData/Missions";
    // The hotel of a new player, bottom floor first: the starting set must hold these rooms.
    static constexpr std::array<std::string_view, 5> defaultHotelLayout = {
        "Casino", "Dojo", "Graveyard", "SpaceStation", "Theater"};
    // Queue slots a floor may have: past the most, the queue runs off the screen.
    static constexpr int minPositionsPerFloor = 3;
    static constexpr int maxPositionsPerFloor = 12;

    // Templates must be registered before loading.
    static engine::Result<TuningRecords> Load(engine::Resources& resources,
                                              const engine::Templates& templates);

    TuningRecords(TuningRecords&&) noexcept;
    TuningRecords& operator=(TuningRecords&&) noexcept;
    ~TuningRecords();

    const GameManagerRecords& GameManager() const { return *gameManager_; }
    // The rooms of "FloorsSO/StartingSet" or "FloorsSO/UnlockableSet" in file-name order;
    // empty for any other folder.
    const std::vector<const FloorSO*>& Rooms(std::string_view folder) const;
    // A booster by its file name in records/Boosters ("StopSpawn", "CleanFloor"); null
    // when there is none. Both of those two are sure to exist.
    const BoosterSO* Booster(std::string_view name) const;
    // The text of the mission table, as it stands in its file.
    const std::string& MissionTableText() const { return missionTableText_; }

private:
    class Reader;
    template <class T>
    using Store = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    TuningRecords(engine::Resources& resources, const engine::Templates& templates);

    std::optional<std::string> LoadAll();
    std::optional<std::string> LoadRooms(std::string_view folder,
                                         std::vector<const FloorSO*>& rooms);
    std::optional<std::string> LoadBoosters();
    std::optional<std::string> CheckDefaultHotel() const;
    std::optional<std::string> CheckElevatorWeight() const;
    // The record of `path`, read on first use; null with `error` set when it cannot be.
    template <class T>
    const T* LoadRecord(std::string_view path, std::optional<engine::JsonError>& error);
    // The record a field of `referrer` refers to; null, with the fault reported on the
    // referrer, when it cannot be loaded.
    template <class T>
    const T* Resolve(std::string_view path, engine::JsonReader& referrer);

    // Set only while loading.
    engine::Resources* resources_ = nullptr;
    const engine::Templates* templates_ = nullptr;

    std::tuple<Store<GameManagerRecords>, Store<GameVars>, Store<ElevatorSO>, Store<CharacterSO>,
               Store<CharacterBaseStatsSO>, Store<FloorSO>, Store<BoosterSO>, Store<HotelEventSO>>
        records_;
    // Guests' looks, written inline in their kinds' files.
    std::vector<std::unique_ptr<CharacterArtSO>> looks_;
    const GameManagerRecords* gameManager_ = nullptr;
    std::vector<const FloorSO*> startingRooms_;
    std::vector<const FloorSO*> unlockableRooms_;
    std::map<std::string, const BoosterSO*, std::less<>> boosters_;
    std::string missionTableText_;
};

/*
 * Loads the game's tuning records from JSON into one object that owns them, or fails with the
 * first problem found. Loading starts from the game manager's record and the room and booster
 * folders. Each record reference the Reader meets goes through Resolve back into LoadRecord, so
 * the records form a graph in which one path gives one shared object. A record's own values are
 * tested by its Check overload right after reading, while rules that span several records run in
 * LoadAll once their data is there. After Load the object only answers lookups.
 */
#include "records/TuningRecords.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/Templates.h"
#include "engine/json/JsonFieldReader.h"
#include "engine/json/JsonReader.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {

// A value the game cannot run with: the member and why.
struct Problem {
    std::string member;
    std::string message;
};

std::optional<Problem> Required(const void* reference, const char* member) {
    if (reference == nullptr) {
        return Problem{member, "required reference is missing"};
    }
    return std::nullopt;
}

// LoadRecord picks the Check overload by record type, so a type it loads needs one even without
// rules. References were resolved during reading; a null here means that reading left the member
// unset.
std::optional<Problem> Check(const GameManagerRecords& record, const engine::Templates&) {
    for (auto problem : {Required(record.gameVars, "gameVars"),
                         Required(record.tutorialGameVars, "tutorialGameVars"),
                         Required(record.elevatorStats, "elevatorStats")}) {
        if (problem) {
            return problem;
        }
    }
    if (record.unlockedSpecialCharacters.empty()) {
        return Problem{"unlockedSpecialCharacters", "needs at least one special guest kind"};
    }
    return std::nullopt;
}

std::optional<Problem> Check(const GameVars& record, const engine::Templates&) {
    if (record.spawnCurve.keys.empty()) {
        return Problem{"spawnCurve", "needs at least one key"};
    }
    if (!record.spawnCurve.KeysInTimeOrder()) {
        return Problem{"spawnCurve.keys", "keys must be in time order"};
    }
    if (record.minTimeForEvent > record.maxTimeForEvent) {
        return Problem{"minTimeForEvent", "is above maxTimeForEvent"};
    }
    if (record.positionsPerFloor < TuningRecords::minPositionsPerFloor ||
        record.positionsPerFloor > TuningRecords::maxPositionsPerFloor) {
        return Problem{"positionsPerFloor",
                       "a floor has " + std::to_string(TuningRecords::minPositionsPerFloor) +
                           " to " + std::to_string(TuningRecords::maxPositionsPerFloor) +
                           " queue slots (more stand off the screen), not " +
                           std::to_string(record.positionsPerFloor)};
    }
    return std::nullopt;
}

std::optional<Problem> Check(const ElevatorSO& record, const engine::Templates&) {
    if (record.positions < 1) {
        return Problem{"positions", "the cabin needs at least 1 slot"};
    }
    // Tests the empty cabin alone. Riders with negative modifiers are left to CheckElevatorWeight,
    // which relies on the base weight being above 0.
    if (record.weight <= 0.0f) {
        return Problem{"weight", "must be above 0 (travel speed is divided by it)"};
    }
    return std::nullopt;
}

// Has no rules to test, but LoadRecord needs an overload for this type.
std::optional<Problem> Check(const CharacterBaseStatsSO&, const engine::Templates&) {
    return std::nullopt;
}

std::optional<Problem> Check(const CharacterSO& record, const engine::Templates& templates) {
    if (auto problem = Required(record.baseStatsSO, "baseStatsSO")) {
        return problem;
    }
    if (record.charClass.empty()) {
        return Problem{"charClass", "required class name is missing"};
    }
    if (auto problem = Required(record.objectTemplate, "objectTemplate")) {
        return problem;
    }
    if (record.positions != 1 && record.positions != 2) {
        return Problem{"positions", "a guest takes 1 or 2 slots"};
    }
    // A special guest may have no looks, but the ones it lists are tested below like a normal
    // guest's.
    if (!record.isSpecialChar && record.charsArtList.empty()) {
        return Problem{"charsArtList", "a normal guest needs at least one look"};
    }
    for (size_t i = 0; i < record.charsArtList.size(); ++i) {
        const CharacterArtSO& look = *record.charsArtList[i];
        std::string at = "charsArtList[" + std::to_string(i) + "].";
        for (auto [sprite, name] :
             {std::pair{look.body, "body"}, std::pair{look.legLeft, "legLeft"},
              std::pair{look.legRigth, "legRigth"}}) {
            if (sprite == nullptr) {
                return Problem{at + name, "required sprite is missing"};
            }
        }
    }
    // The riding animation is named by its template's path.
    const std::string& animation = record.specialCharGeneralAnim;
    // Template members are resolved by the Reader, but this path is read as plain text, so a wrong
    // one would pass unnoticed without this lookup.
    if (!animation.empty() && templates.Find(animation) == nullptr) {
        return Problem{"specialCharGeneralAnim", "unknown template '" + animation + "'"};
    }
    return std::nullopt;
}

std::optional<Problem> Check(const FloorSO& record, const engine::Templates&) {
    if (record.floorName.empty()) {
        return Problem{"floorName", "required room key is missing"};
    }
    if (auto problem = Required(record.floorArt, "floorArt")) {
        return problem;
    }
    return Required(record.floorCharacter, "floorCharacter");
}

std::optional<Problem> Check(const BoosterSO& record, const engine::Templates&) {
    return Required(record.animationTemplate, "animationTemplate");
}

std::optional<Problem> Check(const HotelEventSO& record, const engine::Templates&) {
    if (record.minTime > record.maxTime) {
        return Problem{"minTime", "is above maxTime"};
    }
    if (record.minTaps > record.maxTaps) {
        return Problem{"minTaps", "is above maxTaps"};
    }
    if (auto problem = Required(record.tapImage, "tapImage")) {
        return problem;
    }
    return Required(record.objectTemplate, "objectTemplate");
}

// Keeps numbers short in error messages: -0.4 gives "-0.4", where std::to_string would give
// "-0.400000".
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// "records/Elevator.json" and "records/Elevator" are one record.
std::string_view RecordKey(std::string_view path) {
    constexpr std::string_view extension = ".json";
    // The length is tested first, since the subtraction would wrap around for a path shorter than
    // the extension's 5 characters.
    if (path.size() >= extension.size() &&
        path.substr(path.size() - extension.size()) == extension) {
        path.remove_suffix(extension.size());
    }
    return path;
}

std::string LastPart(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Reads a record's fields, resolving its references as it goes.
class TuningRecords::Reader : public engine::JsonFieldReader<TuningRecords::Reader> {
public:
    Reader(engine::JsonReader& json, TuningRecords& records)
        : JsonFieldReader(json), records_(records) {}

    using JsonFieldReader::ReadValue;

    // The overloads for templates, sprites and looks are not function templates, so they win over
    // the generic one below, which would take the path for a record's. When the string cannot be
    // read, `value` is left as it was and the reader's failed state carries the error.
    void ReadValue(const engine::Template*& value) {
        std::string path;
        Json().ReadString(path);
        if (Json().Failed()) {
            return;
        }
        value = records_.templates_->Find(path);
        if (value == nullptr) {
            Json().Fail("unknown template '" + path + "'");
        }
    }

    void ReadValue(const engine::Sprite*& value) {
        std::string path;
        Json().ReadString(path);
        if (Json().Failed()) {
            return;
        }
        auto sprite = records_.resources_->LoadSprite(path);
        if (!sprite) {
            Json().Fail(sprite.Error());
            return;
        }
        value = sprite.Value();
    }

    // A guest's look is written inline, as an object.
    void ReadValue(const CharacterArtSO*& value) {
        // A look has no path and so no store entry. `looks_` owns it, and the heap object keeps
        // its address when the vector grows.
        auto look = std::make_unique<CharacterArtSO>();
        ReadValue(*look);
        value = look.get();
        records_.looks_.push_back(std::move(look));
    }

    // Any other record is referred to by its resource path.
    template <class T>
    void ReadValue(const T*& value) {
        std::string path;
        Json().ReadString(path);
        if (!Json().Failed()) {
            // Unless it is in the store already, the referred record is loaded here before the
            // next field is read. Resolve reports a failure to this same reader, so a null comes
            // with an error.
            value = records_.Resolve<T>(path, Json());
        }
    }

private:
    TuningRecords& records_;
};

TuningRecords::TuningRecords(engine::Resources& resources, const engine::Templates& templates)
    : resources_(&resources), templates_(&templates) {}

// The records sit behind unique pointers, so the raw pointers between them, in the room lists and
// in the booster table stay valid when the whole object is moved.
TuningRecords::TuningRecords(TuningRecords&&) noexcept = default;
TuningRecords& TuningRecords::operator=(TuningRecords&&) noexcept = default;
TuningRecords::~TuningRecords() = default;

engine::Result<TuningRecords> TuningRecords::Load(engine::Resources& resources,
                                                  const engine::Templates& templates) {
    TuningRecords records(resources, templates);
    std::optional<std::string> error = records.LoadAll();
    // Nothing may be loaded after this point, because LoadRecord and Resolve use both pointers.
    // The templates and sprites found through them are not owned here and must outlive the
    // records.
    records.resources_ = nullptr;
    records.templates_ = nullptr;
    if (error) {
        return engine::Result<TuningRecords>::Failure(*error);
    }
    return records;
}

const std::vector<const FloorSO*>& TuningRecords::Rooms(std::string_view folder) const {
    static const std::vector<const FloorSO*> none;
    if (folder == startingSet) {
        return startingRooms_;
    }
    if (folder == unlockableSet) {
        return unlockableRooms_;
    }
    return none;
}

const BoosterSO* TuningRecords::Booster(std::string_view name) const {
    auto it = boosters_.find(name);
    return it == boosters_.end() ? nullptr : it->second;
}

std::optional<std::string> TuningRecords::LoadAll() {
    std::optional<engine::JsonError> error;
    // This record pulls in the match rules, the elevator and the special guests through its
    // references. Its Check ensures that `elevatorStats` is set, which CheckElevatorWeight
    // dereferences.
    gameManager_ = LoadRecord<GameManagerRecords>(gameManagerRecord, error);
    if (gameManager_ == nullptr) {
        return error->ToString();
    }
    for (auto [folder, rooms] :
         {std::pair{startingSet, &startingRooms_}, std::pair{unlockableSet, &unlockableRooms_}}) {
        if (auto failure = LoadRooms(folder, *rooms)) {
            return failure;
        }
    }
    if (auto failure = CheckDefaultHotel()) {
        return failure;
    }
    if (auto failure = LoadBoosters()) {
        return failure;
    }
    engine::Result<std::string> table = resources_->LoadText(missionTable);
    if (!table) {
        return table.Error();
    }
    missionTableText_ = std::move(table).Value();
    // Has to follow the record loads: guest kinds enter the store only when a reference names
    // them, and each room can bring another, so an earlier test could miss the lightest.
    return CheckElevatorWeight();
}

std::optional<std::string> TuningRecords::CheckDefaultHotel() const {
    // Only the starting set counts: a default room found just in the unlockable set is still an
    // error. It is reported against the folder, since no single file is to blame.
    for (std::string_view key : defaultHotelLayout) {
        auto hasKey = [key](const FloorSO* room) { return room->floorName == key; };
        if (std::none_of(startingRooms_.begin(), startingRooms_.end(), hasKey)) {
            return engine::JsonError{resources_->Root() + "/" + std::string(startingSet),
                                     "floorName",
                                     "no room has the key '" + std::string(key) +
                                         "', which the default hotel has on a floor"}
                .ToString();
        }
    }
    return std::nullopt;
}

std::optional<std::string> TuningRecords::LoadRooms(std::string_view folder,
                                                    std::vector<const FloorSO*>& rooms) {
    auto paths = resources_->List(folder, ".json");
    if (!paths) {
        return paths.Error();
    }
    for (const std::string& path : paths.Value()) {
        std::optional<engine::JsonError> error;
        const FloorSO* room = LoadRecord<FloorSO>(path, error);
        if (room == nullptr) {
            return error->ToString();
        }
        // `rooms` is one of the two member lists and gets the room only after this test, so a
        // duplicate key is found within a folder as well as across both. The room read later is
        // the one reported.
        auto sameKey = [room](const FloorSO* other) { return other->floorName == room->floorName; };
        if (std::any_of(startingRooms_.begin(), startingRooms_.end(), sameKey) ||
            std::any_of(unlockableRooms_.begin(), unlockableRooms_.end(), sameKey)) {
            return engine::JsonError{resources_->FileOf(path, ".json").Value(), "floorName",
                                     "'" + room->floorName + "' is the key of another room"}
                .ToString();
        }
        rooms.push_back(room);
    }
    return std::nullopt;
}

std::optional<std::string> TuningRecords::LoadBoosters() {
    auto paths = resources_->List(boostersFolder, ".json");
    if (!paths) {
        return paths.Error();
    }
    for (const std::string& path : paths.Value()) {
        std::optional<engine::JsonError> error;
        const BoosterSO* booster = LoadRecord<BoosterSO>(path, error);
        if (booster == nullptr) {
            return error->ToString();
        }
        // The key is the file's name, not a field, so renaming a booster's file changes the name
        // under which Booster finds it.
        boosters_[LastPart(path)] = booster;
    }
    for (std::string_view name : {"StopSpawn", "CleanFloor"}) {
        if (Booster(name) == nullptr) {
            return "missing booster record " +
                   resources_
                       ->FileOf(std::string(boostersFolder) + "/" + std::string(name), ".json")
                       .Value();
        }
    }
    return std::nullopt;
}

std::optional<std::string> TuningRecords::CheckElevatorWeight() const {
    // Speed is divided by the base weight plus every rider's weightMod (a two-slot guest
    // counts twice), so a cabin full of the lightest kind must still weigh something.
    const CharacterSO* lightest = nullptr;
    // One lightest kind is enough, because no mix of riders can weigh less than a cabin with every
    // slot filled by it.
    for (const auto& [path, kind] : std::get<Store<CharacterSO>>(records_)) {
        if (lightest == nullptr || kind->weightMod < lightest->weightMod) {
            lightest = kind.get();
        }
    }
    const ElevatorSO& elevator = *gameManager_->elevatorStats;
    // Without a negative modifier the total cannot fall below the base weight, which is already
    // known to be above 0.
    if (lightest == nullptr || lightest->weightMod >= 0.0f) {
        return std::nullopt;
    }
    // With weight 1 and 3 slots, a weightMod of -0.3 leaves 1 - 0.9 = 0.1 and passes, while -0.4
    // gives 1 - 1.2 = -0.2 and is refused.
    float total = elevator.weight + static_cast<float>(elevator.positions) * lightest->weightMod;
    if (total > 0.0f) {
        return std::nullopt;
    }
    std::string elevatorPath;
    // A record does not hold its path, so the store is searched by address for the file to name.
    // The elevator is in it, since its reference was resolved through this store.
    for (const auto& [path, record] : std::get<Store<ElevatorSO>>(records_)) {
        if (record.get() == &elevator) {
            elevatorPath = path;
        }
    }
    return engine::JsonError{resources_->FileOf(elevatorPath, ".json").Value(), "weight",
                             "a cabin full of '" + lightest->charClass + "' guests (weightMod " +
                                 Decimal(lightest->weightMod) + ") would weigh " + Decimal(total) +
                                 "; the total weight must stay above 0"}
        .ToString();
}

// Reads the record on the first request and gives the same object afterwards. Null means failure,
// with `error` set, so callers use it without a test. A failed record keeps its place in the
// store, so a null must end the whole load, as it does with every caller here.
template <class T>
const T* TuningRecords::LoadRecord(std::string_view path, std::optional<engine::JsonError>& error) {
    path = RecordKey(path);
    auto& store = std::get<Store<T>>(records_);
    // A record still being read is found here too, when records refer to each other in a circle.
    // Its fields may not be filled yet, so a Check overload must not look inside another stored
    // record.
    if (auto it = store.find(path); it != store.end()) {
        return it->second.get();
    }
    auto text = resources_->LoadRecordText(path);
    if (!text) {
        error = engine::JsonError{"", "", text.Error()};
        return nullptr;
    }
    std::string file = resources_->FileOf(path, ".json").Value();
    // In the store before its fields are read, so that records referring to each other
    // resolve to each other.
    auto& slot = store[std::string(path)];
    slot = std::make_unique<T>();
    // Refers to the heap object, which stays in place when nested loads add entries to the same
    // store.
    T& record = *slot;
    engine::JsonReader json(text.Value(), file, /*rejectUnknownMembers=*/true);
    Reader reader(json, *this);
    reader.ReadValue(record);
    // A partly read record is not checked, since its unset members would raise problems that hide
    // the real error.
    if (!json.Failed()) {
        if (auto problem = Check(std::as_const(record), *templates_)) {
            json.Fail(engine::JsonError{file, problem->member, problem->message});
        }
    }
    if (json.Failed()) {
        error = json.Error();
        return nullptr;
    }
    return &record;
}

template <class T>
const T* TuningRecords::Resolve(std::string_view path, engine::JsonReader& referrer) {
    // The path is tested first, because the FileOf result below is used without a test.
    if (auto refused = engine::Resources::CheckPath(path)) {
        referrer.Fail(*refused);
        return nullptr;
    }
    // A record already in the store needs no file test. A missing one is reported through the
    // referrer, at the reference that names it.
    if (!std::get<Store<T>>(records_).count(RecordKey(path)) &&
        !resources_->Exists(path, ".json")) {
        referrer.Fail("unknown record '" + std::string(path) + "' (no file " +
                      resources_->FileOf(path, ".json").Value() + ")");
        return nullptr;
    }
    std::optional<engine::JsonError> error;
    const T* record = LoadRecord<T>(path, error);
    if (record == nullptr) {
        // The nested error fails the referrer as well, so a problem deep in a chain of references
        // stops each load above it.
        referrer.Fail(*error);
    }
    return record;
}

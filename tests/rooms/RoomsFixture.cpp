/*
 * Gives the room tests their shared steps: making a player's record, saving it, loading a scene,
 * sending presses and looking rooms up. SaveRecord and Stored go through the same settings key, so
 * a test can write a record, let the game change it and read back the result. The press helpers
 * queue input and then run one frame, in which the engine takes it up.
 */
#include "rooms/RoomsFixture.h"

#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "match/Pointer.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "records/TuningRecords.h"

PlayerData RoomsFixture::NewRecord(int coins, int hardCurrency) {
    PlayerData record;
    record.Init();
    record.coins = coins;
    record.hardCurrency = hardCurrency;
    return record;
}

PlayerData RoomsFixture::OwnerOfEveryDrawableRoom(int coins) {
    LoadContent();
    PlayerData record = NewRecord(coins);
    // Both sets are walked because the starting rooms must be owned too; the names are added to
    // whatever Init left in the list.
    for (std::string_view folder : {TuningRecords::startingSet, TuningRecords::unlockableSet}) {
        for (const FloorSO* room : records().Rooms(folder)) {
            if (!room->isSecret) {
                record.unlockedFloors.push_back(room->floorName);
            }
        }
    }
    return record;
}

void RoomsFixture::SaveRecord(const PlayerData& record) {
    settings().SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
}

PlayerData RoomsFixture::Stored() {
    PlayerData record;
    auto error = engine::FromJsonText(settings().GetString(PlayerDataManager::playerDataKey),
                                      record, "stored record");
    EXPECT_FALSE(error) << error->ToString();
    return record;
}

void RoomsFixture::LoadScene(std::string_view name) {
    ASSERT_NO_FATAL_FAILURE(LoadContent());
    ASSERT_TRUE(engine.scenes().LoadScene(name));
    // The load is carried out here, not left to the end of a frame, so that the Step below already
    // runs the new scene.
    engine.scenes().CarryOutPendingLoad(engine);
    Step();
}

void RoomsFixture::Tap(const engine::GameObject& element) {
    Pointer::Tap(engine, element);
    Step();
}

void RoomsFixture::TapScreen() {
    // Down and up are queued before the one Step, so the whole press falls into a single frame.
    engine.input().QueuePointerDown({5.0f, 5.0f});
    engine.input().QueuePointerUp({5.0f, 5.0f});
    Step();
}

void RoomsFixture::TapWorld(engine::Vec3 point) {
    engine::Camera* camera = engine::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    engine::Vec3 screen = camera->WorldToScreenPoint(point);
    engine.input().QueuePointerDown({screen.x, screen.y});
    engine.input().QueuePointerUp({screen.x, screen.y});
    Step();
}

const FloorSO& RoomsFixture::Room(std::string_view floorName) {
    LoadContent();
    for (std::string_view folder : {TuningRecords::startingSet, TuningRecords::unlockableSet}) {
        for (const FloorSO* room : records().Rooms(folder)) {
            if (room->floorName == floorName) {
                return *room;
            }
        }
    }
    // The result is a reference, so a missing room cannot be returned as null; the exception ends
    // the test with the name it asked for.
    throw std::out_of_range("RoomsFixture: no room " + std::string(floorName));
}

std::vector<std::string> RoomsFixture::UnlockableNames() {
    LoadContent();
    std::vector<std::string> names;
    for (const FloorSO* room : records().Rooms(TuningRecords::unlockableSet)) {
        names.push_back(room->floorName);
    }
    return names;
}

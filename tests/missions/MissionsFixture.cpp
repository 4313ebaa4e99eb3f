/*
 * Sets up the world the mission tests run in and gives them ways to look into it. The constructor
 * fixes the clock and starts collecting log lines, `Store` may then seed a record, and `Start`
 * loads the table, opens the player data and adds the controller. The player data is reached
 * through static calls, so the destructor closes it after every test.
 */
#include "missions/MissionsFixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/json/Json.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "missions/MissionManager.h"
#include "missions/Mission_Ctl.h"
#include "progress/PlayerDataManager.h"

MissionsFixture::MissionsFixture()
    : store(std::make_unique<engine::MemorySettingsBackend>(), storeLog) {
    // Subscribes before `Start`, so that lines logged while the table and the player data load are
    // collected too.
    logging_ = engine.log().OnMessage().Subscribe(
        [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine.clock().Set(At(3, 12));
}

MissionsFixture::~MissionsFixture() {
    // Runs before the members are destroyed, so the player data is closed while the store it was
    // opened on still exists.
    PlayerDataManager::Close();
}

void MissionsFixture::Store(const PlayerData& record) {
    store.SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
}

void MissionsFixture::Start(std::optional<std::string> table) {
    // Only a missing table loads the shipped file; an empty string counts as a table given by the
    // test.
    if (!table) {
        std::ifstream file(std::string(BELLHOP_ASSETS_DIR) + "/TextRawData/Missions.csv");
        std::stringstream text;
        text << file.rdbuf();
        table = text.str();
    }
    MissionManager::Init(*table, engine.log());
    PlayerDataManager::Open(store, engine.log());
    missions_ = &engine.CreateGameObject("GameManager").AddComponent<Mission_Ctl>(gameVars);
}

std::vector<Mission>& MissionsFixture::current() const {
    return PlayerDataManager::GetCurrentMissions();
}

PlayerData MissionsFixture::Saved() const {
    PlayerData record;
    auto error = engine::FromJsonText(store.GetString(PlayerDataManager::playerDataKey, ""), record,
                                      "saved record");
    EXPECT_FALSE(error) << error->ToString();
    return record;
}

Mission MissionsFixture::Made(std::string name, std::string difficulty, int goal, int progress,
                              std::string type) {
    Mission mission;
    // Copies the name first, because the next line moves it away.
    mission.missionName = name;
    mission.missionGroup = std::move(name);
    mission.type = std::move(type);
    mission.difficulty = std::move(difficulty);
    mission.goal = goal;
    mission.objFloor = -1;
    // Reads the difficulty from the mission, since the parameter has been moved from by now.
    mission.coinRew = mission.difficulty == "Easy"     ? 75
                      : mission.difficulty == "Medium" ? 150
                                                       : 300;
    mission.progress = progress;
    return mission;
}

engine::Clock::LocalTime MissionsFixture::At(int day, int hour, int minute, int second) {
    using namespace std::chrono;
    return local_days{year{2024} / June / static_cast<unsigned>(day)} + hours{hour} +
           minutes{minute} + seconds{second};
}

/*
 * Prepares the state that front-end tests start from and boots the game into its menu. The
 * constructor sets the engine's clock, Made builds missions, and SaveRecord turns them into a
 * player record that goes as JSON into the settings store, where Saved reads it back from the same
 * key. SaveRecord has to run before the game reads that key, so tests call it ahead of LoadMenu.
 * Tap and TopScreen then act on the screens of the running engine.
 */
#include "frontend/ScreensFixture.h"

#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "frontend/Popup.h"
#include "match/Pointer.h"
#include "progress/PlayerDataManager.h"

namespace {

constexpr std::chrono::year_month_day day{std::chrono::year{2026}, std::chrono::month{12},
                                          std::chrono::day{24}};

// Month first, fields padded with zeros, hours counted to 24: 13:29:58 on the fixture's day
// becomes "12/24/2026 13:29:58".
std::string SavedTime(std::chrono::local_seconds time) {
    // Rounds down to midnight, so the remainder is a time of day from 00:00:00 to 23:59:59.
    auto days = std::chrono::floor<std::chrono::days>(time);
    std::chrono::year_month_day date{days};
    std::chrono::hh_mm_ss<std::chrono::seconds> clock{time - days};
    char text[64];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02ld:%02ld:%02ld",
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

}  // namespace

ScreensFixture::ScreensFixture() {
    SetNow(At(13, 29, 58));
}

std::chrono::local_seconds ScreensFixture::At(int hour, int minute, int second) {
    return std::chrono::local_days{day} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

void ScreensFixture::SetNow(std::chrono::local_seconds now) {
    engine.clock().Set(std::chrono::time_point_cast<std::chrono::milliseconds>(now));
}

Mission ScreensFixture::Made(std::string name, std::string difficulty, int goal, int progress,
                             std::string type) {
    Mission mission;
    // Copied here because the next line moves the parameter away.
    mission.missionName = name;
    mission.missionGroup = std::move(name);
    mission.type = std::move(type);
    mission.difficulty = std::move(difficulty);
    mission.description = mission.missionName + " " + std::to_string(goal);
    mission.goal = goal;
    mission.objFloor = -1;
    // Reads the mission's own field, as the parameter was moved from above. A difficulty other
    // than Easy or Medium pays 300.
    mission.coinRew = mission.difficulty == "Easy"     ? 75
                      : mission.difficulty == "Medium" ? 150
                                                       : 300;
    mission.progress = progress;
    return mission;
}

// Replaces the stored record as a whole: fields not set here hold what Init gave them.
void ScreensFixture::SaveRecord(std::vector<Mission> missions, std::chrono::local_seconds setTime,
                                int coins, int highestScore, bool hasDoubler) {
    PlayerData record;
    record.Init();
    record.currentMissions = std::move(missions);
    record.lastDateChagedMission = SavedTime(setTime);
    record.coins = coins;
    record.highestScore = highestScore;
    record.hasDoubler = hasDoubler;
    settings().SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
}

PlayerData ScreensFixture::Saved() {
    PlayerData record;
    auto error = engine::FromJsonText(settings().GetString(PlayerDataManager::playerDataKey, ""),
                                      record, "saved");
    EXPECT_FALSE(error) << error->ToString();
    return record;
}

void ScreensFixture::LoadMenu(bool firstStart) {
    // A fatal failure inside LoadContent leaves just that function; the macro makes this one stop
    // too.
    ASSERT_NO_FATAL_FAILURE(LoadContent());
    if (!firstStart) {
        settings().SetInt("TutorialDone", 1);
    }
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    // The load is carried out by hand, so that the menu scene is there before the first frame is
    // stepped.
    engine.scenes().CarryOutPendingLoad(engine);
    Step();
}

void ScreensFixture::Tap(const engine::Button& button) {
    Pointer::Tap(engine, button.gameObject());
    Step();
}

Popup* ScreensFixture::TopScreen() {
    return Popup::Top(engine);
}

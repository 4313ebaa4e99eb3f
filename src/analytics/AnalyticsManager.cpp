/*
 * Turns game milestones into named events and user properties, and keeps the record that decides
 * which first-time events are still due. Init creates the sinks, loads or starts the record,
 * counts the session and saves. After that, milestone methods build a parameter list, usually
 * through WithStandard or FirstTime, and pass it to LogEvent or LogUserData, which loop over the
 * sinks. Milestones change the record only in memory; SaveUserData puts it on disk, unless there
 * is no path or saving is blocked.
 */
#include "analytics/AnalyticsManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "analytics/AnalyticsImplFactory.h"
#include "analytics/FileAnalyticsImpl.h"
#include "common/GameplaySession.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"

namespace {

using Parameters = std::vector<AnalyticsParameter>;

}  // namespace

// The order matters: the sinks must exist before anything is reported, the path must be set before
// ReadUserData looks for it, and the record must be loaded before its session count is raised.
void AnalyticsManager::Init() {
    engine::Application& application = engine().application();
    // The lambda reads sessionId and userData when it is called, not here. Both still hold their
    // initial values at this point, so parameters requested before the steps below would carry the
    // session "empty".
    impls = AnalyticsImplFactory::GetImpls(engine(), [this] { return GetStandardParameters(); });
    sessionId = engine::Application::NewUniqueIdentifier();
    if (!application.persistentDataPath().empty()) {
        userDataPath = application.persistentDataPath() + "/" + std::string(userDataFile);
    }
    // With no readable record this is treated as a new install, and the properties fixed at
    // install are reported once. Later launches skip them and report only the version and the
    // session count.
    if (!ReadUserData()) {
        userData.Init(application.DeviceUniqueIdentifier());
        LogUserData("userId", userData.userId);
        LogUserData("firstLaunchTimestamp", UtcTimestamp(std::chrono::system_clock::now()));
        LogUserData("operatingSystem", application.platform());
        LogUserData("osVersion", application.operatingSystem());
        LogUserData("deviceModel", application.deviceModel());
    }
    LogUserData("clientVersion", application.version());
    // Counted before the save so that the file includes this launch: a record read with 4 sessions
    // reports and stores 5.
    ++userData.sessionsPlayed;
    LogUserData("sessionsPlayed", userData.sessionsPlayed);
    SaveUserData();
    GameStart();
}

bool AnalyticsManager::ReadUserData() {
    const engine::Application& application = engine().application();
    // A missing file is the normal first launch, so it returns false without logging an error or
    // moving anything.
    if (userDataPath.empty() || !application.TextFileExists(userDataPath)) {
        return false;
    }
    engine::Result<std::string> text = application.ReadTextFile(userDataPath);
    if (!text) {
        KeepUnreadable(text.Error());
        return false;
    }
    // Parsed into a separate record, so that text failing halfway cannot leave userData partly
    // filled.
    UserAnalyticData read;
    if (auto error = engine::FromJsonText(text.Value(), read, userDataPath)) {
        KeepUnreadable(error->ToString());
        return false;
    }
    userData = std::move(read);
    return true;
}

// Moves the bad file to the first free numbered name. If 1 and 2 are taken, it becomes number 3.
void AnalyticsManager::KeepUnreadable(const std::string& reason) {
    const engine::Application& application = engine().application();
    engine::Result<std::filesystem::path> file = application.DataFile(userDataPath);
    std::string kept = "it could not be moved aside, so this run does not save over it";
    // Blocked first and released only after a successful rename. An unresolved path, a failed
    // rename or 999 names already taken therefore all leave saving off, and the old file stays
    // where it is.
    saveBlocked_ = true;
    if (file) {
        for (int n = 1; n < 1000; ++n) {
            std::filesystem::path aside =
                file.Value().parent_path() /
                (std::string(unreadablePrefix) + std::to_string(n) + ".json");
            std::error_code error;
            // Existing names are skipped because a rename could replace a file kept earlier.
            if (std::filesystem::exists(aside, error)) {
                continue;
            }
            std::filesystem::rename(file.Value(), aside, error);
            if (!error) {
                kept = "the file is kept as " + aside.string() + " and a new record starts";
                saveBlocked_ = false;
            }
            // Only the first free name is tried; if that rename fails, higher numbers are not
            // attempted.
            break;
        }
    }
    engine().log().Error("Error while trying to read UserAnalyticData : " + reason + " : " + kept);
}

// Does nothing without a data folder or while saving is blocked. A failed write leaves the record
// in memory, so the next save tries again with the newer values.
void AnalyticsManager::SaveUserData() {
    if (userDataPath.empty() || saveBlocked_) {
        return;
    }
    if (std::optional<std::string> error = engine().application().WriteTextFile(
            userDataPath, engine::ToJsonText(userData, true))) {
        engine().log().Warning("Analytics: the user record was not saved: " + *error);
    }
}

void AnalyticsManager::DebugClearUserData() {
    // A new install's record, with every first-time event to come; saved at once, so that a
    // later save cannot bring the old record back.
    userData = UserAnalyticData{};
    userData.Init(engine().application().DeviceUniqueIdentifier());
    // Must come before the save, which returns early while the block is set.
    saveBlocked_ = false;
    SaveUserData();
}

void AnalyticsManager::LogUserData(std::string_view name, const AnalyticsParameter::Value& value) {
    for (const auto& impl : impls) {
        impl->LogUserData(name, value);
    }
}

void AnalyticsManager::LogEvent(std::string_view name, const Parameters& parameters) {
    for (const auto& impl : impls) {
        impl->LogEvent(name, parameters);
    }
}

Parameters AnalyticsManager::GetStandardParameters() const {
    return {{"timestamp", UtcTimestamp(std::chrono::system_clock::now())},
            {"sessionId", sessionId},
            {"userId", userData.userId}};
}

// Standard parameters come first, then the extras in the order given. With three extras, the event
// has six parameters, starting with the timestamp. The list is taken by value so that its strings
// can be moved instead of copied.
Parameters AnalyticsManager::WithStandard(Parameters extra) const {
    Parameters parameters = GetStandardParameters();
    parameters.insert(parameters.end(), std::make_move_iterator(extra.begin()),
                      std::make_move_iterator(extra.end()));
    return parameters;
}

// This list holds userId but no timestamp or session, and LogUserData sends it as it is, without
// going through WithStandard.
Parameters AnalyticsManager::GetUserParameters(const AnalyticsPlayer& player) {
    engine::Application& application = engine().application();
    return {
        {"firstLaunchTimestamp", userData.firstTimestamp},
        {"clientVersion", application.version()},
        {"userCountry", std::string()},
        {"operatingSystem", application.platform()},
        {"userId", userData.userId},
        {"osVersion", application.operatingSystem()},
        {"deviceModel", application.deviceModel()},
        {"userSoftCurr", player.coins},
        {"userSoftCurrSpent", player.total_coins + player.coins},
        {"userHardCurr", player.hardCurrency},
        {"userHardCurrSpent", player.total_hardCurrency + player.hardCurrency},
        {"sessionsPlayed", userData.sessionsPlayed},
        {"highestScore", player.highestScore},
        {"highestScoreCount", player.highestScoreCount},
        {"roomsUnlocked", player.unlockedFloorsCount},
    };
}

// The flag is a reference into userData, so clearing it changes the record itself. That happens
// even when there are no sinks, and it reaches the disk with the next save.
void AnalyticsManager::FirstTime(bool& flag, std::string_view event) {
    if (!flag) {
        return;
    }
    LogEvent(event, GetStandardParameters());
    flag = false;
}

// Separate from FirstTime because the first session also stamps firstTimestamp, which
// GetUserParameters later reports as the first launch.
void AnalyticsManager::GameStart() {
    if (!userData.firstSession) {
        return;
    }
    LogEvent("firstTimeStart", GetStandardParameters());
    userData.firstSession = false;
    userData.firstTimestamp = LocalFirstTimestamp(std::chrono::system_clock::now());
}

// Unlike the overload taking a name and a value, this sends one event through LogEvent, not a user
// property.
void AnalyticsManager::LogUserData(const AnalyticsPlayer& player) {
    LogEvent("userData", GetUserParameters(player));
}

void AnalyticsManager::StartLoading() {
    FirstTime(userData.firstLoading, "firstTimeLoading");
}

void AnalyticsManager::StartMainScreen() {
    FirstTime(userData.firstStartScreen, "firstTimeStartScreen");
}

void AnalyticsManager::PressPlayButton() {
    FirstTime(userData.firstPlayButton, "firstTimePlayButton");
}

void AnalyticsManager::StartGame() {
    FirstTime(userData.firstTimeEnterLevel, "firstTimeEnterLevel");
    // Raised before reporting, so the first match reports 1. ExitMissionDisplay later reports the
    // same number without counting again.
    ++userData.userMatchesPlayed;
    LogUserData("startGame", userData.userMatchesPlayed);
}

void AnalyticsManager::FirstPlayTimeTutorial() {
    FirstTime(userData.firstTimePlayTutorial, "firstTimePlayTutorial");
}

void AnalyticsManager::ExitMissionDisplay() {
    LogUserData("exitMissionDisplay", userData.userMatchesPlayed);
}

void AnalyticsManager::FirstTimeStopSpawnBooster() {
    FirstTime(userData.firstTimeStopSpawnBooster, "firstTimeStopSpawnBooster");
}

void AnalyticsManager::FirstTimeCleanFloorBooster() {
    FirstTime(userData.firstTimeCleanFloorBooster, "firstTimeCleanFloorBooster");
}

void AnalyticsManager::UsedStopSpawnBooster(const GameplaySession& session, int boostersLeft) {
    LogEvent("usedStopSpawnBooster", WithStandard({{"sessionLength", session.sessionLeght},
                                                   {"totalScore", session.totalCoins},
                                                   {"countLeftPowerupStopSpawn", boostersLeft}}));
}

void AnalyticsManager::UsedCleanFloorBooster(const GameplaySession& session, int boostersLeft) {
    LogEvent("usedCleanFloorBooster", WithStandard({{"sessionLength", session.sessionLeght},
                                                    {"totalScore", session.totalCoins},
                                                    {"countLeftPowerupCleanFloor", boostersLeft}}));
}

void AnalyticsManager::FirstTimeMissionMenu() {
    FirstTime(userData.firstTimeMissionMenu, "firstTimeMissionMenu");
}

void AnalyticsManager::FirstTimeCatalogueMenu() {
    FirstTime(userData.firstTimeCatalogueMenu, "firstTimeCatalogueMenu");
}

void AnalyticsManager::FirstTimeCustomizationMenu() {
    FirstTime(userData.firstTimeCustomizationMenu, "firstTimeCustomizationMenu");
}

void AnalyticsManager::FirstTimeGachaButton() {
    FirstTime(userData.firstTimeGachaButton, "firstTimeGachaButton");
}

void AnalyticsManager::FirstTimeShareButton() {
    FirstTime(userData.firstTimeShareButton, "firstTimeShareButton");
}

void AnalyticsManager::ChangedMission(std::string_view missionName,
                                      std::string_view missionDifficulty) {
    // The views are copied into strings because a parameter value owns its text.
    LogEvent("changedMission",
             WithStandard({{"missionName", std::string(missionName)},
                           {"missionDifficulty", std::string(missionDifficulty)}}));
}

void AnalyticsManager::GameOver(const GameplaySession& session) {
    // Built once so that both game-over events carry the same timestamp. The total is base plus
    // missions: 120 coins and 30 from missions give 150.
    Parameters parameters = WithStandard({
        {"sessionLenght", session.sessionLeght},
        {"baseScore", session.totalCoins},
        {"missionScore", session.totalCoinsFromMissions},
        {"totalScore", session.totalCoins + session.totalCoinsFromMissions},
        {"charactersDelivered", session.charactersDelivered},
        {"specialCharactersDelivered", session.specialCharactersDelivered},
        {"sameFloorDelivered", session.sameFloorDelivered},
        {"goodStopCount", session.goodStopCount},
        {"perfectStopCount", session.perfectStopCount},
        {"powerupsUsedCount", session.powerupsUsed},
        {"totalMissionsCompleted", session.totalMissionsCompleted},
        {"totalPowerupStopSpawn", session.totalPowerupStopSpawn},
        {"totalPowerupCleanFloor", session.totalPowerupCleanFloor},
        {"totalHotelEvents", session.totalHotelEvents},
        {"quitGame", session.quitGame},
    });
    LogEvent("gameOver", parameters);
    if (userData.firstGameOver) {
        LogEvent("firstTimeGameOver", parameters);
        userData.firstGameOver = false;
    }
    if (session.isHighScore) {
        // The high score reported is the base score alone, so the match above would report 120,
        // not 150.
        LogUserData("highscore", session.totalCoins);
        ++userData.amountOfHighscores;
        LogUserData("highscoreSuccess", userData.amountOfHighscores);
    }
}

void AnalyticsManager::NoVideoAdsAvailable(std::string_view location) {
    LogEvent("noVdoAdsAvailable", WithStandard({{"location", std::string(location)}}));
}

// Raises two counters: the total is part of the saved record, while the session count starts at 0
// in each launch. After 10 earlier videos, the second one today reports 12 and 2.
void AnalyticsManager::UpdataVideoAdSuccessUserData() {
    ++userData.videoAdsWatchedTotal;
    ++videoAdsWatchedSession;
    LogUserData("VideoAdsWatchedTotal", userData.videoAdsWatchedTotal);
    LogUserData("VideoAdsWatchedSession", videoAdsWatchedSession);
}

void AnalyticsManager::StartFileSink(const std::filesystem::path& file) {
    // Asking for the file already in use keeps the running sink, so it is not closed and opened
    // again.
    if (const FileAnalyticsImpl* running = fileSink();
        running != nullptr && running->file() == file) {
        return;
    }
    // The old sink is destroyed before the new one is created, which keeps fileSink, which returns
    // the first match, unambiguous.
    StopFileSink();
    auto sink = std::make_unique<FileAnalyticsImpl>(file, engine().log(),
                                                    [this] { return GetStandardParameters(); });
    // This sink does not come from the factory, so it has to be initialised here before it joins
    // the list.
    sink->Init();
    impls.push_back(std::move(sink));
}

// Erasing the owning pointer destroys the sink, so a pointer obtained earlier from fileSink must
// not be used afterwards. Other sinks fail the cast and stay.
void AnalyticsManager::StopFileSink() {
    std::erase_if(impls, [](const std::unique_ptr<BaseAnalyticsImpl>& impl) {
        return dynamic_cast<FileAnalyticsImpl*>(impl.get()) != nullptr;
    });
}

const FileAnalyticsImpl* AnalyticsManager::fileSink() const {
    for (const auto& impl : impls) {
        if (auto* file = dynamic_cast<const FileAnalyticsImpl*>(impl.get())) {
            return file;
        }
    }
    return nullptr;
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    // Only going to the background saves; returning does not. A duplicate manager is skipped so
    // that its record cannot replace the real one.
    if (paused && !isDuplicate()) {
        SaveUserData();
    }
}

void AnalyticsManager::OnDestroy() {
    Singleton::OnDestroy();
    if (isDuplicate()) {
        return;
    }
    SaveUserData();
}

std::string AnalyticsManager::UtcTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down to the millisecond and then to the day leaves a time of day that is never
    // negative, even before 1970. For example, 90,061,001 ms after the epoch is one day plus
    // 3,661,001 ms, giving "1970-01-02 01:01:01.001".
    auto ms = floor<milliseconds>(time);
    auto day = floor<days>(ms);
    year_month_day date{day};
    hh_mm_ss<milliseconds> clock{ms - day};
    char text[40];
    std::snprintf(
        text, sizeof(text), "%04d-%02u-%02u %02d:%02d:%02d.%03d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::string AnalyticsManager::LocalFirstTimestamp(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    // The month counts from 0 and the year from 1900, hence the additions: month 2, day 5, year
    // 124 at 7:08 gives "03/05/202407:08".
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    return text;
}

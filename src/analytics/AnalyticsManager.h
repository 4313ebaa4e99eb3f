#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsParameter.h"
#include "analytics/AnalyticsPlayer.h"
#include "analytics/BaseAnalyticsImpl.h"
#include "analytics/UserAnalyticData.h"
#include "common/Singleton.h"

class FileAnalyticsImpl;
struct GameplaySession;

// The front door of analytics. The game calls one operation per milestone; the manager adds
// the standard parameters (time, session, user) to each event, keeps the first-time flags
// so that each "first time" event goes out once per install, and hands every report to each
// of its sinks (AnalyticsImplFactory). A player's build has no sink unless an analytics
// file is named: it keeps the user record and sends nothing.
//
// The user record lives in "UserDataA.json" in the data folder (pretty JSON, the record's
// members in order). It is read when the manager starts and written at the end of start-up,
// whenever the application goes to the background, and when the manager is destroyed. A
// file that cannot be read is never written over: it is moved aside to
// "UserDataA.unreadable.<n>.json" (the first n from 1 that is free), the error is logged
// and a new record starts. Without a data folder the record lasts for the run.
//
// There is one manager per run (Singleton): the first scene asks for it, which runs Init.
class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr std::string_view userDataFile = "UserDataA.json";
    static constexpr std::string_view unreadablePrefix = "UserDataA.unreadable.";

    std::vector<std::unique_ptr<BaseAnalyticsImpl>> impls;
    UserAnalyticData userData;
    // The user file's path in the data folder; empty without a data folder.
    std::string userDataPath;
    // "empty" until start-up, then a fresh identifier for this launch.
    std::string sessionId = "empty";
    // Rewarded videos completed in this launch.
    int videoAdsWatchedSession = 0;

    // Hand one property or one event to every sink, in order.
    void LogUserData(std::string_view name, const AnalyticsParameter::Value& value);
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
    // Writes the user file; a failure is logged as a warning.
    void SaveUserData();
    // The developer's clear control: the user file is replaced by a new install's record.
    void DebugClearUserData();
    // "timestamp" (now, UTC), "sessionId" and "userId".
    std::vector<AnalyticsParameter> GetStandardParameters() const;
    // The user's properties with the player record's balances, as the "userData" event
    // carries them.
    std::vector<AnalyticsParameter> GetUserParameters(const AnalyticsPlayer& player);

    // Milestones. A first-time event goes out while its flag is set, and clears it.
    void GameStart();
    // The event "userData" with the user parameters.
    void LogUserData(const AnalyticsPlayer& player);
    void StartLoading();
    void StartMainScreen();
    void PressPlayButton();
    // A match outside the tutorial started: counts it and reports "startGame".
    void StartGame();
    void FirstPlayTimeTutorial();
    void ExitMissionDisplay();
    void FirstTimeStopSpawnBooster();
    void FirstTimeCleanFloorBooster();
    // A booster used, with the stock left after it.
    void UsedStopSpawnBooster(const GameplaySession& session, int boostersLeft);
    void UsedCleanFloorBooster(const GameplaySession& session, int boostersLeft);
    void FirstTimeMissionMenu();
    void FirstTimeCatalogueMenu();
    void FirstTimeCustomizationMenu();
    void FirstTimeGachaButton();
    void FirstTimeShareButton();
    void ChangedMission(std::string_view missionName, std::string_view missionDifficulty);
    // The match's end: "gameOver" (and "firstTimeGameOver" the first time, with the same
    // parameters), and the high-score properties when the match set a new high score.
    void GameOver(const GameplaySession& session);
    void NoVideoAdsAvailable(std::string_view location);
    void UpdataVideoAdSuccessUserData();

    // The file sink, switched on and off while the game runs (the developer tools); starting
    // it on another file replaces the one running.
    void StartFileSink(const std::filesystem::path& file);
    void StopFileSink();
    // The running file sink, or null.
    const FileAnalyticsImpl* fileSink() const;

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // "yyyy-MM-dd HH:mm:ss.fff" in UTC.
    static std::string UtcTimestamp(std::chrono::system_clock::time_point time);
    // "MM/dd/yyyyHH:mm" in local time: the first launch's stamp.
    static std::string LocalFirstTimestamp(std::chrono::system_clock::time_point time);

protected:
    void Init() override;

private:
    void FirstTime(bool& flag, std::string_view event);
    // Reads the user file into `userData`; false when there is none or it is unreadable (and
    // then moved aside).
    bool ReadUserData();
    void KeepUnreadable(const std::string& reason);
    std::vector<AnalyticsParameter> WithStandard(std::vector<AnalyticsParameter> extra) const;

    // The user file could be neither read nor moved aside: this run does not write over it.
    bool saveBlocked_ = false;
};

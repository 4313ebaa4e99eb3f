#pragma once

#include <string>

// The per-install analytics record, kept as the user file "UserDataA.json" in the data
// folder. The members below are the file's keys, by name and in order.
struct UserAnalyticData {
    // The device's install identifier, taken when the record is made.
    std::string userId;
    // Launches of the game.
    int sessionsPlayed = 0;
    // Matches started outside the tutorial.
    int userMatchesPlayed = 0;
    // Rewarded videos completed, over all launches.
    int videoAdsWatchedTotal = 0;
    // Never filled: there is no country request.
    std::string userCountry;
    // Never filled.
    int highestStage = 0;
    // Matches that set a new high score.
    int amountOfHighscores = 0;
    // The first launch has not been reported yet.
    bool firstSession = false;
    // Local date and time of the first launch, "MM/dd/yyyyHH:mm".
    std::string firstTimestamp;
    // "First time" flags, one per milestone: true until its event is sent.
    bool firstLoading = false;
    bool firstStartScreen = false;
    bool firstPlayButton = false;
    bool firstGameOver = false;
    bool firstTimeEnterLevel = false;
    bool firstTimePlayTutorial = false;
    bool firstTimeStopSpawnBooster = false;
    bool firstTimeCleanFloorBooster = false;
    bool firstTimeMissionMenu = false;
    bool firstTimeCatalogueMenu = false;
    bool firstTimeCustomizationMenu = false;
    bool firstTimeGachaButton = false;
    bool firstTimeShareButton = false;

    // Makes a zeroed record a new install's record: this identifier, every first-time flag
    // set, counters 0 and texts empty.
    void Init(std::string deviceId);

    template <class V>
    void VisitFields(V& v) {
        v("userId", userId);
        v("sessionsPlayed", sessionsPlayed);
        v("userMatchesPlayed", userMatchesPlayed);
        v("videoAdsWatchedTotal", videoAdsWatchedTotal);
        v("userCountry", userCountry);
        v("highestStage", highestStage);
        v("amountOfHighscores", amountOfHighscores);
        v("firstSession", firstSession);
        v("firstTimestamp", firstTimestamp);
        v("firstLoading", firstLoading);
        v("firstStartScreen", firstStartScreen);
        v("firstPlayButton", firstPlayButton);
        v("firstGameOver", firstGameOver);
        v("firstTimeEnterLevel", firstTimeEnterLevel);
        v("firstTimePlayTutorial", firstTimePlayTutorial);
        v("firstTimeStopSpawnBooster", firstTimeStopSpawnBooster);
        v("firstTimeCleanFloorBooster", firstTimeCleanFloorBooster);
        v("firstTimeMissionMenu", firstTimeMissionMenu);
        v("firstTimeCatalogueMenu", firstTimeCatalogueMenu);
        v("firstTimeCustomizationMenu", firstTimeCustomizationMenu);
        v("firstTimeGachaButton", firstTimeGachaButton);
        v("firstTimeShareButton", firstTimeShareButton);
    }
};

/*
 * Turns a record into a new install's: the reset to default values comes first, since run later it
 * would wipe the identifier and the first-time flags set after it.
 */
#include "analytics/UserAnalyticData.h"

#include <utility>

void UserAnalyticData::Init(std::string deviceId) {
    *this = UserAnalyticData{};
    userId = std::move(deviceId);
    firstSession = true;
    firstLoading = true;
    firstStartScreen = true;
    firstPlayButton = true;
    firstGameOver = true;
    firstTimeEnterLevel = true;
    firstTimePlayTutorial = true;
    firstTimeStopSpawnBooster = true;
    firstTimeCleanFloorBooster = true;
    firstTimeMissionMenu = true;
    firstTimeCatalogueMenu = true;
    firstTimeCustomizationMenu = true;
    firstTimeGachaButton = true;
    firstTimeShareButton = true;
}

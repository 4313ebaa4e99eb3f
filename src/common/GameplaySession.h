#pragma once

// The statistics of one match: created zeroed with the match controller and reached as
// Match::Instance()->Session() (common/Match.h). Every part of the game that counts
// something during a match writes its field here; missions, the result screen and
// analytics read it. It lives as long as the match scene and is never saved as such.
//
// The stop-time fields are numbered from 0 (floor number 1 is elevatorStopedAtFloor0),
// the delivery fields from 1 (floor number 1 is charactersDeliveredFloor1).
struct GameplaySession {
    // The player quit from the pause screen.
    bool forcedGameOver = false;
    // Whole seconds of unpaused play in a normal match.
    int sessionLeght = 0;
    // Coins of the match, shown as the HUD's score.
    int totalCoins = 0;
    int totalCoinsFromMissions = 0;
    bool watchAdvertToDoubleScore = false;
    int totalMissionsCompleted = 0;
    int charactersSpawn = 0;
    int charactersDelivered = 0;
    int charactersDeliveredFloor1 = 0;
    int charactersDeliveredFloor2 = 0;
    int charactersDeliveredFloor3 = 0;
    int charactersDeliveredFloor4 = 0;
    int charactersDeliveredFloor5 = 0;
    int specialScientistsDelivered = 0;
    int specialRepairmenDelivered = 0;
    int specialDoubleSpaceDelivered = 0;
    int specialHeavyDelivered = 0;
    int specialCharactersDelivered = 0;
    // Seconds the elevator has stood at floor number 1 to 5.
    float elevatorStopedAtFloor0 = 0.0f;
    float elevatorStopedAtFloor1 = 0.0f;
    float elevatorStopedAtFloor2 = 0.0f;
    float elevatorStopedAtFloor3 = 0.0f;
    float elevatorStopedAtFloor4 = 0.0f;
    float elevatorMovedMeters = 0.0f;
    int powerupsUsed = 0;
    // Match coins plus mission coins, set just before the result screen opens.
    int totalScore = 0;
    int eventsStoppedBeforeTimer = 0;
    // Longest run in whole seconds without a poor stop.
    int bestTimeWithoutMeh = 0;
    int sameFloorDelivered = 0;
    int sameFamilyDelivered = 0;
    int goodStopCount = 0;
    int perfectStopCount = 0;
    bool isHighScore = false;
    int maxTimeWithSpecialCharInElevator = 0;
    int twoSpecialCharactersElevartorAtSameTimeCounter = 0;
    int newlywedsAndRepairmanSameTimeAtElevator = 0;
    int scientistAndHaulerSameTimeAtElevator = 0;
    int elevatorFilledWithSpecialChars = 0;
    int totalPowerupCleanFloor = 0;
    int totalPowerupStopSpawn = 0;
    int totalHotelEvents = 0;
    // The player quit from the pause screen.
    bool quitGame = false;
    int replacedMissionCount = 0;

    template <class V>
    void VisitFields(V& v) {
        v("forcedGameOver", forcedGameOver);
        v("sessionLeght", sessionLeght);
        v("totalCoins", totalCoins);
        v("totalCoinsFromMissions", totalCoinsFromMissions);
        v("watchAdvertToDoubleScore", watchAdvertToDoubleScore);
        v("totalMissionsCompleted", totalMissionsCompleted);
        v("charactersSpawn", charactersSpawn);
        v("charactersDelivered", charactersDelivered);
        v("charactersDeliveredFloor1", charactersDeliveredFloor1);
        v("charactersDeliveredFloor2", charactersDeliveredFloor2);
        v("charactersDeliveredFloor3", charactersDeliveredFloor3);
        v("charactersDeliveredFloor4", charactersDeliveredFloor4);
        v("charactersDeliveredFloor5", charactersDeliveredFloor5);
        v("specialScientistsDelivered", specialScientistsDelivered);
        v("specialRepairmenDelivered", specialRepairmenDelivered);
        v("specialDoubleSpaceDelivered", specialDoubleSpaceDelivered);
        v("specialHeavyDelivered", specialHeavyDelivered);
        v("specialCharactersDelivered", specialCharactersDelivered);
        v("elevatorStopedAtFloor0", elevatorStopedAtFloor0);
        v("elevatorStopedAtFloor1", elevatorStopedAtFloor1);
        v("elevatorStopedAtFloor2", elevatorStopedAtFloor2);
        v("elevatorStopedAtFloor3", elevatorStopedAtFloor3);
        v("elevatorStopedAtFloor4", elevatorStopedAtFloor4);
        v("elevatorMovedMeters", elevatorMovedMeters);
        v("powerupsUsed", powerupsUsed);
        v("totalScore", totalScore);
        v("eventsStoppedBeforeTimer", eventsStoppedBeforeTimer);
        v("bestTimeWithoutMeh", bestTimeWithoutMeh);
        v("sameFloorDelivered", sameFloorDelivered);
        v("sameFamilyDelivered", sameFamilyDelivered);
        v("goodStopCount", goodStopCount);
        v("perfectStopCount", perfectStopCount);
        v("isHighScore", isHighScore);
        v("maxTimeWithSpecialCharInElevator", maxTimeWithSpecialCharInElevator);
        v("twoSpecialCharactersElevartorAtSameTimeCounter",
          twoSpecialCharactersElevartorAtSameTimeCounter);
        v("newlywedsAndRepairmanSameTimeAtElevator", newlywedsAndRepairmanSameTimeAtElevator);
        v("scientistAndHaulerSameTimeAtElevator", scientistAndHaulerSameTimeAtElevator);
        v("elevatorFilledWithSpecialChars", elevatorFilledWithSpecialChars);
        v("totalPowerupCleanFloor", totalPowerupCleanFloor);
        v("totalPowerupStopSpawn", totalPowerupStopSpawn);
        v("totalHotelEvents", totalHotelEvents);
        v("quitGame", quitGame);
        v("replacedMissionCount", replacedMissionCount);
    }
};

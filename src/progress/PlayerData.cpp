/*
 * Supplies a new player's starting values. Init resets just the fields it names, so coins, totals
 * and unlocked rooms survive unless the record is zeroed first.
 */
#include "progress/PlayerData.h"

#include "records/TuningRecords.h"

const std::vector<std::string>& PlayerData::DefaultHotelLayout() {
    static const std::vector<std::string> layout(TuningRecords::defaultHotelLayout.begin(),
                                                 TuningRecords::defaultHotelLayout.end());
    return layout;
}

void PlayerData::Init() {
    playersHotelLayout = DefaultHotelLayout();
    currentMissions.clear();
    neverEquippedFloors.clear();
    booster1Amount = 0;
    booster2Amount = 0;
}

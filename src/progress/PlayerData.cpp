#include "progress/PlayerData.h"

const std::vector<std::string>& PlayerData::DefaultHotelLayout() {
    static const std::vector<std::string> layout = {"Casino", "Dojo", "Graveyard", "SpaceStation",
                                                    "Theater"};
    return layout;
}

void PlayerData::Init() {
    playersHotelLayout = DefaultHotelLayout();
    currentMissions.clear();
    neverEquippedFloors.clear();
    booster1Amount = 0;
    booster2Amount = 0;
}

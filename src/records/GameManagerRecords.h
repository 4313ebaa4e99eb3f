#pragma once

#include <string>
#include <vector>

#include "records/CharacterSO.h"
#include "records/ElevatorSO.h"
#include "records/GameVars.h"
#include "records/HotelEventSO.h"

// The records the game manager holds for the whole run, as records/GameManager.json names
// them. Every reference is required.
struct GameManagerRecords {
    const GameVars* gameVars = nullptr;
    const GameVars* tutorialGameVars = nullptr;
    const ElevatorSO* elevatorStats = nullptr;
    // Special guest kinds matches draw from: at least one.
    std::vector<const CharacterSO*> unlockedSpecialCharacters;
    // Hotel event kinds matches draw from: at least two different ones, since the draw
    // never gives the same kind twice in a row.
    std::vector<const HotelEventSO*> avariableWildCardEvents;
    // Where players reach the game's makers: the support mail address, the subject of a
    // mail written from the rate-us panel, and the address of the store page, to which the
    // package identifier is appended. Empty: the game ships without one.
    std::string supportEmail;
    std::string supportSubject;
    std::string storePageUrl;

    template <class V>
    void VisitFields(V& v) {
        v("gameVars", gameVars);
        v("tutorialGameVars", tutorialGameVars);
        v("elevatorStats", elevatorStats);
        v("unlockedSpecialCharacters", unlockedSpecialCharacters);
        v("avariableWildCardEvents", avariableWildCardEvents);
        v("supportEmail", supportEmail);
        v("supportSubject", supportSubject);
        v("storePageUrl", storePageUrl);
    }
};

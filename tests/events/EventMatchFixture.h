#pragma once

#include <string_view>

#include "match/MatchFixture.h"
#include "records/HotelEventSO.h"

class Boosters_Ctl;
class HotelEvent_Ctl;

// A real headless match (see MatchFixture), with helpers for the hotel events, the boosters
// and the special guests' animations, which the game's own start-up puts in place
// (EventTemplates and EventSceneParts).
class EventMatchFixture : public MatchFixture {
protected:
    // Saves these booster stocks in the player record; call before LoadEventMatch.
    void GiveBoosters(int stopSpawn, int cleanFloor);
    // Boots into a normal match (or the tutorial) and runs its first frames.
    void LoadEventMatch(MatchKind kind = MatchKind::Normal);

    HotelEvent_Ctl& events() const;
    Boosters_Ctl& boosters() const;
    // The event kind of the game's records whose object is made from this template
    // ("Events/Thief", "Events/CoinSucker", "Events/PowerOutage").
    const HotelEventSO& EventKind(std::string_view objectTemplate) const;
    // Launches an event of that kind now, as the match's event timer would.
    void Launch(const HotelEventSO& kind);
    // A pointer tap on the event button, where the camera shows it.
    void TapEventButton();
    // Whether the event button is out and fully grown, so that a tap finds it.
    bool EventButtonReady() const;
    // A record of an event kind whose object is made from `objectTemplate`, with these
    // bounds, shown with the thief's bubble.
    HotelEventSO MakeKind(std::string_view objectTemplate, float time, int taps);

    float CarHeight() const;
    // Drives the elevator to the floor as a player does (holding up or down, letting go
    // near it) and waits until its doors are open there.
    void RideTo(int floorNumber);
};

#pragma once

#include <vector>

#include "engine/coroutines/Task.h"

struct HotelEventSO;
class GameManager;
class Gameplay_Ctl;

// The match's hotel-event schedule: the bag of event kinds not yet drawn in
// this cycle, the kind launched last, and the timer that launches the next event a random
// wait after the previous one has finished. Owned by the match controller, which keeps the
// design's names (SetUpHotelEvents, SpawnNextHotelEvent, ChoseNextEvent) as forwarders
// and starts the timer on itself.
//
// Kinds come from the game manager's list; the same kind never comes twice in a row, so a
// list naming fewer than two different kinds gives a match without events.
class HotelEventSchedule {
public:
    explicit HotelEventSchedule(Gameplay_Ctl& match) : match_(match) {}
    HotelEventSchedule(const HotelEventSchedule&) = delete;
    HotelEventSchedule& operator=(const HotelEventSchedule&) = delete;

    // Hotel event kinds not yet drawn in this cycle.
    std::vector<const HotelEventSO*> hotelEvents;
    const HotelEventSO* lastHotelEvent = nullptr;

    // Refills the bag from the game manager's list.
    void SetUpHotelEvents(const GameManager& gameManager);
    // Whether the list names at least two different event kinds.
    static bool EventKindsAllowEvents(const GameManager& gameManager);
    // The next event kind, taken out of the bag; never the last one launched.
    const HotelEventSO* ChoseNextEvent(const GameManager& gameManager);
    // Waits the rules' random time, then launches the next event through the match's
    // hotel-event controller. The game manager outlives every match scene, and the timer,
    // started on the match controller, ends with it.
    engine::Task HotelEventTimer(const GameManager& gameManager);

private:
    Gameplay_Ctl& match_;
};

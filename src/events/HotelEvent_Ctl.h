#pragma once

#include "engine/Component.h"

struct HotelEventSO;

// Runs the hotel events of a match (the thief, the coin sucker, the power outage), one at a
// time, as the match's event timer launches them. The events themselves come with the
// hotel-event work; until then a launched event shows nothing and never ends, so the timer
// launches one event per match.
class HotelEvent_Ctl : public engine::Component {
public:
    // Starts an event of this kind; returns at once.
    void LaunchHotelEvent(const HotelEventSO& hotelEventSO);
};

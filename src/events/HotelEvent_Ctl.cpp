#include "events/HotelEvent_Ctl.h"

void HotelEvent_Ctl::LaunchHotelEvent(const HotelEventSO& /*hotelEventSO*/) {}

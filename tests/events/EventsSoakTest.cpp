#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoPlayer.h"
#include "common/GameplaySession.h"
#include "events/EventMatchFixture.h"
#include "match/Gameplay_Ctl.h"

namespace {

class EventsSoakTest : public EventMatchFixture {};

// Ten simulated minutes of autoplay with the events and boosters in place: matches end and
// start again through the main menu, and nothing is logged as an error on the way.
TEST_F(EventsSoakTest, AutoplayWithEventsAndBoostersLogsNoError) {
    GiveBoosters(3, 3);
    LoadEventMatch();
    AutoPlayer player(engine);
    int events = 0;
    int stopped = 0;
    int boosters = 0;
    constexpr int frames = 10 * 60 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        if (Gameplay_Ctl* m = Gameplay_Ctl::Instance()) {
            events = std::max(events, m->currentGameplaySession.totalHotelEvents);
            stopped = std::max(stopped, m->currentGameplaySession.eventsStoppedBeforeTimer);
            boosters = std::max(boosters, m->currentGameplaySession.powerupsUsed);
        }
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_GT(events, 0);
    std::printf("events %d, stopped %d, boosters %d\n", events, stopped, boosters);
}

}  // namespace

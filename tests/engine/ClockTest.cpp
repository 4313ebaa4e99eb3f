#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace {

using namespace std::chrono;

TEST(ClockTest, ASetTimeStaysUntilSetAgain) {
    engine::Engine engine;
    const engine::Clock::LocalTime noon = local_days{2024y / March / 9} + 12h + 250ms;
    engine.clock().Set(noon);
    engine.Step();
    engine.Step(5.0f);
    EXPECT_EQ(engine.clock().Now(), noon);
    engine.clock().Set(noon - days{1});
    EXPECT_EQ(engine.clock().Now(), noon - days{1});
}

TEST(ClockTest, TheDeviceTimeIsTheUniversalTimeShiftedByAZoneOffset) {
    engine::Clock clock;
    auto universal = time_point_cast<milliseconds>(system_clock::now()).time_since_epoch();
    auto local = clock.Now().time_since_epoch();
    // Zone offsets are whole quarter hours from -12 h to +14 h; rounding to the minute
    // covers the time between the two reads.
    minutes offset = round<minutes>(local - universal);
    EXPECT_GE(offset, -12h);
    EXPECT_LE(offset, 14h);
    EXPECT_EQ(offset % 15min, 0min);
}

}  // namespace

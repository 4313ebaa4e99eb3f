/*
 * Checks where the engine's clock takes its time from: a value that was set holds through any
 * steps, and otherwise the device is read once at the start of a frame. A reading joins a
 * universal time with a zone offset, from which the local time follows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace {

using namespace std::chrono;

TEST(ClockTest, ASetTimeStaysUntilSetAgain) {
    engine::Engine engine;
    // The 250 ms show that a set time keeps its fraction of a second.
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

// Everything a frame runs agrees on "now", and a recording can give each frame its reading.
TEST(ClockTest, TheDeviceIsReadOnceAFrameAtItsStart) {
    engine::Engine engine;
    engine::Clock::Reading atStart = engine.clock().reading();
    std::vector<engine::Clock::Reading> inFrame;
    // Samples the clock at two points of one frame. The pointer must be set before the first Step,
    // as both methods write through it unchecked.
    struct Reader : engine::Component {
        std::vector<engine::Clock::Reading>* readings = nullptr;
        void Update() override { readings->push_back(engine().clock().reading()); }
        void LateUpdate() override { readings->push_back(engine().clock().reading()); }
    };
    engine.CreateGameObject("reader").AddComponent<Reader>().readings = &inFrame;
    engine::Clock::Reading seenAtInput;
    auto input =
        engine.OnFrameInput().Subscribe([&](double) { seenAtInput = engine.clock().reading(); });
    engine.Step();
    ASSERT_EQ(inFrame.size(), 2u);
    EXPECT_EQ(inFrame[0], seenAtInput);
    EXPECT_EQ(inFrame[1], seenAtInput);
    // Equality is allowed because both readings can fall within the same tick of the clock.
    EXPECT_GE(seenAtInput.utc, atStart.utc);
    EXPECT_EQ(engine.clock().reading(), seenAtInput) << "between frames it keeps the last one";
}

TEST(ClockTest, ASetReadingGivesBothTheUniversalAndTheLocalTime) {
    engine::Engine engine;
    const engine::Clock::UtcTime utc = sys_days{2024y / May / 1} + 9h + 30min + 125ms;
    // With an offset of 2 h, 09:30:00.125 universal time reads as 11:30:00.125 local time.
    engine.clock().Set(engine::Clock::Reading{utc, 2h});
    engine.Step();
    EXPECT_EQ(engine.clock().UtcNow(), utc);
    EXPECT_EQ(engine.clock().Now(), local_days{2024y / May / 1} + 11h + 30min + 125ms);
    // Setting only a local time keeps the 2 h offset from the reading before, so 08:00 local
    // becomes 06:00 universal.
    engine.clock().Set(local_days{2024y / May / 2} + 8h);
    EXPECT_EQ(engine.clock().UtcNow(), sys_days{2024y / May / 2} + 6h) << "in the same zone";
}

}  // namespace

#include "platform/sdl/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clip whose frame i holds i on the left and -i on the right, so that every mixed
// sample tells which frame it came from.
std::vector<int16_t> Ramp(int frames) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<int16_t>(i));
        samples.push_back(static_cast<int16_t>(-i));
    }
    return samples;
}

class VoiceMixerTest : public ::testing::Test {
protected:
    void Start(int slot, uint32_t position, bool loop, float gain = 1.0f) {
        VoiceCommand command;
        command.kind = VoiceCommand::Kind::Start;
        command.slot = static_cast<uint8_t>(slot);
        command.generation = ++generation;
        command.samples = clip.data();
        command.frames = static_cast<uint32_t>(clip.size() / 2);
        command.position = position;
        command.loop = loop;
        command.gain = gain;
        ASSERT_TRUE(mixer.commands().Push(command));
    }
    void Send(VoiceCommand::Kind kind, int slot, float gain = 1.0f) {
        VoiceCommand command;
        command.kind = kind;
        command.slot = static_cast<uint8_t>(slot);
        command.gain = gain;
        command.paused = true;
        ASSERT_TRUE(mixer.commands().Push(command));
    }
    std::vector<int16_t> Mix(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 1234);
        mixer.Mix(out.data(), frames);
        return out;
    }

    std::vector<int16_t> clip = Ramp(100);
    VoiceMixer mixer;
    uint32_t generation = 0;
};

TEST_F(VoiceMixerTest, AVoiceStartsAtItsFrameAndEndsAtTheClipsEnd) {
    Start(3, 90, false);
    std::vector<int16_t> out = Mix(16);
    EXPECT_EQ(out[0], 90);
    EXPECT_EQ(out[1], -90);
    EXPECT_EQ(out[18], 99);
    EXPECT_EQ(out[20], 0) << "silence after the end";
    EXPECT_EQ(mixer.FinishedGeneration(3), generation);
}

TEST_F(VoiceMixerTest, ALoopGoesRoundWithoutAGapAndNeverFinishes) {
    Start(0, 98, true);
    std::vector<int16_t> out = Mix(6);
    std::vector<int16_t> lefts = {out[0], out[2], out[4], out[6], out[8], out[10]};
    EXPECT_EQ(lefts, (std::vector<int16_t>{98, 99, 0, 1, 2, 3}));
    EXPECT_EQ(mixer.FinishedGeneration(0), 0u);
}

TEST_F(VoiceMixerTest, VoicesAddUpAndTheSumIsKeptWithinSixteenBits) {
    clip = std::vector<int16_t>(200, 30000);
    Start(0, 0, true);
    Start(1, 0, true, 0.5f);
    std::vector<int16_t> out = Mix(4);
    EXPECT_EQ(out[0], 32767);
    Send(VoiceCommand::Kind::Change, 0, 0.25f);
    Send(VoiceCommand::Kind::Change, 1, 0.25f);
    Mix(8);
    out = Mix(4);
    EXPECT_EQ(out[0], 15000);
}

TEST_F(VoiceMixerTest, AGainChangeGlidesOverOneBufferRatherThanJumping) {
    clip = std::vector<int16_t>(2000, 10000);
    Start(0, 0, true);
    Mix(4);
    Send(VoiceCommand::Kind::Change, 0, 0.0f);
    std::vector<int16_t> out = Mix(100);
    EXPECT_GT(out[0], 9000);
    EXPECT_LT(out[100], 6000);
    EXPECT_GT(out[100], 4000);
    EXPECT_EQ(out[198], 0);
}

TEST_F(VoiceMixerTest, AStoppedVoiceFadesOutOverOneBufferThenFallsSilent) {
    clip = std::vector<int16_t>(2000, 10000);
    Start(0, 0, true);
    Mix(4);
    Send(VoiceCommand::Kind::Stop, 0);
    std::vector<int16_t> out = Mix(100);
    EXPECT_GT(out[0], 9000);
    EXPECT_EQ(out[198], 0);
    out = Mix(10);
    EXPECT_EQ(out[0], 0);
}

TEST_F(VoiceMixerTest, APausedVoiceKeepsItsPlace) {
    Start(0, 10, false);
    Mix(5);
    Send(VoiceCommand::Kind::Pause, 0);
    EXPECT_EQ(Mix(5)[0], 0);
    VoiceCommand resume;
    resume.kind = VoiceCommand::Kind::Pause;
    resume.paused = false;
    ASSERT_TRUE(mixer.commands().Push(resume));
    EXPECT_EQ(Mix(1)[0], 15);
}

TEST_F(VoiceMixerTest, AFullRingRefusesCommandsInsteadOfWaiting) {
    VoiceCommand command;
    size_t pushed = 0;
    while (mixer.commands().Push(command)) {
        ++pushed;
    }
    EXPECT_EQ(pushed, VoiceCommandQueue::capacity - 1);
    Mix(1);
    EXPECT_TRUE(mixer.commands().Push(command));
}

}  // namespace

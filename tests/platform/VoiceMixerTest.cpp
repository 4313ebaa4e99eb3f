/*
 * Drives the mixer without a sound device: a test pushes commands into its queue, calls Mix for
 * some frames and reads back interleaved left and right samples. Commands take effect at the next
 * Mix, so the order of the calls sets the timing. A new voice fades in over 64 frames, which is
 * why exact levels are checked after that point.
 */
#include "platform/sdl/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cmath>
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

// What the device gets for a sum of `value` (below the knee): the master level applied.
int16_t Heard(float value) {
    // The last factor reflects a sample read as n / 32768 and written back at a scale of 32767.
    return static_cast<int16_t>(std::lrint(value * VoiceMixer::masterGain * 32767.0f / 32768.0f));
}

class VoiceMixerTest : public ::testing::Test {
protected:
    void Start(int slot, uint32_t position, bool loop, float gain = 1.0f) {
        VoiceCommand command;
        command.kind = VoiceCommand::Kind::Start;
        command.slot = static_cast<uint8_t>(slot);
        // Generations start at 1, so a FinishedGeneration of 0 can mean that nothing has ended in
        // that slot.
        command.generation = ++generation;
        // The command carries a bare pointer into clip, so a test has to replace clip before
        // Start, not while a voice plays it.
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
        // Send can pause but not resume; resuming takes a command built by hand.
        command.paused = true;
        ASSERT_TRUE(mixer.commands().Push(command));
    }
    std::vector<int16_t> Mix(int frames) {
        // Filled with 1234 so that a zero read back proves Mix wrote silence there.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 1234);
        mixer.Mix(out.data(), frames);
        return out;
    }

    std::vector<int16_t> clip = Ramp(100);
    VoiceMixer mixer;
    uint32_t generation = 0;
};

TEST_F(VoiceMixerTest, AVoiceStartsAtItsFrameFadingInAndEndsAtTheClipsEnd) {
    Start(3, 10, false);
    std::vector<int16_t> out = Mix(100);
    EXPECT_LT(out[0], 2) << "fading in over 64 frames";
    // Output frame 64 is clip frame 10 + 64 = 74, and output frame 89 is the clip's last, 99.
    EXPECT_EQ(out[64 * 2], Heard(74));
    EXPECT_EQ(out[64 * 2 + 1], Heard(-74));
    EXPECT_EQ(out[89 * 2], Heard(99));
    EXPECT_EQ(out[90 * 2], 0) << "silence after the end";
    EXPECT_EQ(mixer.FinishedGeneration(3), generation);
}

TEST_F(VoiceMixerTest, ALoopGoesRoundWithoutAGapAndNeverFinishes) {
    Start(0, 30, true);
    std::vector<int16_t> out = Mix(74);
    std::vector<int16_t> lefts;
    for (int frame = 68; frame < 74; ++frame) {
        lefts.push_back(out[static_cast<size_t>(frame) * 2]);
    }
    // Started at 30, the voice reaches clip frame 98 at output frame 68, so frame 70 wraps to 0.
    EXPECT_EQ(lefts,
              (std::vector<int16_t>{Heard(98), Heard(99), Heard(0), Heard(1), Heard(2), Heard(3)}));
    EXPECT_EQ(mixer.FinishedGeneration(0), 0u);
}

TEST_F(VoiceMixerTest, VoicesAddUpAndALoudSumIsBentUnderFullScaleNotClipped) {
    clip = std::vector<int16_t>(400, 30000);
    Start(0, 0, true);
    Start(1, 0, true, 0.5f);
    Start(2, 0, true, 0.5f);
    // The gains add up to 2, so the sum is 60000, about 1.8 times full scale before the master
    // level.
    std::vector<int16_t> out = Mix(100);
    EXPECT_GT(out[80 * 2], VoiceMixer::knee * 32767.0f);
    EXPECT_LT(out[80 * 2], 32767);
    Send(VoiceCommand::Kind::Change, 0, 0.25f);
    Send(VoiceCommand::Kind::Change, 1, 0.25f);
    // Eight frames are enough, as a change glides over the length of the next buffer. Once slot 2
    // has faded out too, 30000 * (0.25 + 0.25) = 15000 is left.
    Mix(8);
    Send(VoiceCommand::Kind::Stop, 2);
    Mix(8);
    out = Mix(4);
    EXPECT_EQ(out[0], Heard(15000));
}

TEST_F(VoiceMixerTest, AGainChangeGlidesOverOneBufferRatherThanJumping) {
    clip = std::vector<int16_t>(2000, 10000);
    Start(0, 0, true);
    Mix(70);
    Send(VoiceCommand::Kind::Change, 0, 0.0f);
    std::vector<int16_t> out = Mix(100);
    EXPECT_GT(out[0], Heard(9000));
    // Index 100 is the left sample of frame 50, about half way down from 10000 to 0.
    EXPECT_LT(out[100], Heard(6000));
    EXPECT_GT(out[100], Heard(4000));
    EXPECT_EQ(out[198], 0);
}

TEST_F(VoiceMixerTest, AStoppedVoiceFadesOutOverOneBufferThenFallsSilent) {
    clip = std::vector<int16_t>(2000, 10000);
    Start(0, 0, true);
    Mix(70);
    Send(VoiceCommand::Kind::Stop, 0);
    std::vector<int16_t> out = Mix(100);
    EXPECT_GT(out[0], Heard(9000));
    EXPECT_EQ(out[198], 0);
    out = Mix(10);
    EXPECT_EQ(out[0], 0);
}

TEST_F(VoiceMixerTest, APausedVoiceKeepsItsPlace) {
    Start(0, 10, false);
    Mix(70);
    Send(VoiceCommand::Kind::Pause, 0);
    // Pausing silences the very first sample, without a fade. The voice stands at 10 + 70 = 80,
    // and the five paused frames do not move it.
    EXPECT_EQ(Mix(5)[0], 0);
    VoiceCommand resume;
    resume.kind = VoiceCommand::Kind::Pause;
    resume.paused = false;
    ASSERT_TRUE(mixer.commands().Push(resume));
    EXPECT_EQ(Mix(1)[0], Heard(80));
}

TEST_F(VoiceMixerTest, AFullRingRefusesCommandsInsteadOfWaiting) {
    VoiceCommand command;
    size_t pushed = 0;
    while (mixer.commands().Push(command)) {
        ++pushed;
    }
    // One place in the ring stays empty, the usual way to tell a full ring from an empty one.
    EXPECT_EQ(pushed, VoiceCommandQueue::capacity - 1);
    Mix(1);
    EXPECT_TRUE(mixer.commands().Push(command));
}

}  // namespace

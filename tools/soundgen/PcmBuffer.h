#pragma once

#include <cstddef>
#include <vector>

// Rendered sound: interleaved float samples (-1 to 1) at one sample rate, one or two
// channels. The few level operations the renderer needs live here so that the synthesisers
// only make samples.
class PcmBuffer {
public:
    static constexpr int sampleRate = 44100;

    PcmBuffer(int channels, size_t frames) : channels_(channels), samples_(frames * channels) {}

    int channels() const { return channels_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    float& at(size_t frame, int channel) { return samples_[frame * channels_ + channel]; }

    // The largest absolute sample.
    float Peak() const;
    // Root mean square over every sample.
    float Rms() const;
    void Scale(float factor);
    // Makes a loop of the first `loopFrames` frames: the frames rendered past the loop's end
    // (the same sound carrying on) are crossfaded into its start, so that playing the loop
    // round and round has no seam, and the buffer is cut to the loop. Two sides that are
    // nearly the same sound (a score or a hum played again) are faded with equal-gain
    // weights; unrelated ones (noise) with equal-power weights, which keep their loudness.
    void FoldLoopSeam(size_t loopFrames);
    // Drops the first `frames` frames (a pass rendered only for its tail).
    void DropFront(size_t frames);

    static float FromDecibels(float decibels);
    static float ToDecibels(float gain);

private:
    int channels_;
    std::vector<float> samples_;
};

/*
 * Measures and reshapes interleaved samples in place. DropFront and FoldLoopSeam shorten the
 * buffer, so frames() changes after them; a loop with a lead-in pass needs DropFront first,
 * because the fold takes frame 0 as the loop's start.
 */
#include "PcmBuffer.h"

#include <algorithm>
#include <cmath>

float PcmBuffer::Peak() const {
    float peak = 0.0f;
    for (float sample : samples_) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

float PcmBuffer::Rms() const {
    if (samples_.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (float sample : samples_) {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

void PcmBuffer::Scale(float factor) {
    for (float& sample : samples_) {
        sample *= factor;
    }
}

void PcmBuffer::FoldLoopSeam(size_t loopFrames) {
    // Frames past the loop's end, at most one loop long. The inner minimum keeps the unsigned
    // subtraction from wrapping when the buffer is shorter than the loop.
    size_t seam = std::min(frames() - std::min(frames(), loopFrames), loopFrames);
    double both = 0.0;
    double start = 0.0;
    double carried = 0.0;
    for (size_t i = 0; i < seam; ++i) {
        for (int c = 0; c < channels_; ++c) {
            both += static_cast<double>(at(i, c)) * at(loopFrames + i, c);
            start += static_cast<double>(at(i, c)) * at(i, c);
            carried += static_cast<double>(at(loopFrames + i, c)) * at(loopFrames + i, c);
        }
    }
    // Normalised correlation: 1 for identical sides, near 0 for unrelated noise. Silence on either
    // side counts as unlike and avoids dividing by 0.
    bool alike = start > 0.0 && carried > 0.0 && both / std::sqrt(start * carried) > 0.5;
    for (size_t i = 0; i < seam; ++i) {
        // The carried-on sound fades out as the loop's start fades in.
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(seam);
        // Equal-gain weights add up to 1; the sine and cosine have squares that add up to 1.
        float in = alike ? t : std::sin(t * 1.5707963f);
        float out = alike ? 1.0f - t : std::cos(t * 1.5707963f);
        for (int c = 0; c < channels_; ++c) {
            at(i, c) = at(i, c) * in + at(loopFrames + i, c) * out;
        }
    }
    samples_.resize(loopFrames * static_cast<size_t>(channels_));
}

void PcmBuffer::DropFront(size_t frames) {
    size_t count = std::min(samples_.size(), frames * static_cast<size_t>(channels_));
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count));
}

float PcmBuffer::FromDecibels(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

float PcmBuffer::ToDecibels(float gain) {
    // Silence has no logarithm, so -200 dB stands for it.
    return gain > 0.0f ? 20.0f * std::log10(gain) : -200.0f;
}

/*
 * Turns queued commands into a mixed 16-bit stereo buffer. A Mix call first drains the queue
 * through Apply, then works in chunks of at most 1024 frames: MixVoice adds the running voices
 * into sum_, and the sum is scaled, softened near full scale and written out. The voices are
 * touched only by the thread that calls Mix, and progress goes back to the other side through the
 * atomic arrays.
 */
#include "platform/sdl/VoiceMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void VoiceMixer::Apply(const VoiceCommand& command) {
    Voice& voice = voices_[command.slot];
    switch (command.kind) {
        case VoiceCommand::Kind::Start:
            voice = Voice{};
            voice.samples = command.samples;
            voice.frames = command.frames;
            voice.position = std::min(command.position, command.frames);
            voice.generation = command.generation;
            voice.gain = command.gain;
            // Starting at the target gain leaves the onset to the fade-in alone, with no glide on
            // top.
            voice.appliedGain = command.gain;
            voice.requestedAt = command.requestedAt;
            voice.loop = command.loop;
            voice.paused = command.paused;
            // An empty clip never becomes active; looping one would make MixVoice read past its
            // samples.
            voice.active = command.frames > 0;
            voice.fadeIn = fadeInFrames;
            break;
        case VoiceCommand::Kind::Change:
            voice.gain = command.gain;
            voice.loop = command.loop;
            break;
        case VoiceCommand::Kind::Pause:
            voice.paused = command.paused;
            break;
        case VoiceCommand::Kind::Stop:
            if (voice.active) {
                // The voice stays active so that MixVoice can glide it to zero and switch it off
                // there.
                voice.stopping = true;
                voice.gain = 0.0f;
            }
            break;
    }
}

void VoiceMixer::Mix(int16_t* out, int frames) {
    VoiceCommand command;
    while (commands_.Pop(command)) {
        if (command.slot < maxVoices) {
            Apply(command);
        }
    }
    int64_t now = NowNanos();
    for (int done = 0; done < frames;) {
        int count = std::min(chunkFrames, frames - done);
        std::fill(sum_.begin(), sum_.begin() + count * 2, 0.0f);
        for (int slot = 0; slot < maxVoices; ++slot) {
            Voice& voice = voices_[static_cast<size_t>(slot)];
            if (!voice.active || voice.paused) {
                continue;
            }
            if (!voice.mixed) {
                voice.mixed = true;
                // The wait is stored before the generation's release store, so a reader who
                // acquires the new generation also sees its wait.
                waited_[static_cast<size_t>(slot)].store(now - voice.requestedAt,
                                                         std::memory_order_relaxed);
                mixedGeneration_[static_cast<size_t>(slot)].store(voice.generation,
                                                                  std::memory_order_release);
            }
            MixVoice(voice, slot, sum_.data(), count);
        }
        for (int i = 0; i < count * 2; ++i) {
            float sample = sum_[static_cast<size_t>(i)] * (masterGain / 32768.0f);
            float size = std::abs(sample);
            if (size > knee) {
                // The curve leaves the knee with slope 1, so there is no corner in the sound. Two
                // full-scale voices give 1.4, bent to 0.75 + 0.25 * tanh(2.6), about 0.997; one
                // alone gives 0.7 and passes unchanged.
                size = knee + (1.0f - knee) * std::tanh((size - knee) / (1.0f - knee));
                sample = std::copysign(size, sample);
            }
            out[static_cast<size_t>(done * 2 + i)] = static_cast<int16_t>(
                std::lrint(std::clamp(sample * 32767.0f, -32767.0f, 32767.0f)));
        }
        done += count;
    }
}

void VoiceMixer::MixVoice(Voice& voice, int slot, float* into, int frames) {
    float from = voice.appliedGain;
    float step = (voice.gain - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= voice.frames) {
            if (!voice.loop) {
                voice.active = false;
                // A voice faded out by Stop before its clip ends is switched off below without
                // this store.
                finished_[static_cast<size_t>(slot)].store(voice.generation,
                                                           std::memory_order_release);
                break;
            }
            voice.position = 0;
        }
        // i + 1 lets the last frame land on the target: a glide from 1 to 0 over 1024 frames runs
        // from 1023/1024 to 0.
        float gain = from + step * static_cast<float>(i + 1);
        if (voice.fadeIn > 0) {
            // Rises from 1/65 on the first frame to 64/65 on the 64th, so the next frame, at full
            // gain, continues the ramp.
            gain *= 1.0f - static_cast<float>(voice.fadeIn) / static_cast<float>(fadeInFrames + 1);
            --voice.fadeIn;
        }
        const int16_t* frame = voice.samples + static_cast<size_t>(voice.position) * 2;
        into[i * 2] += static_cast<float>(frame[0]) * gain;
        into[i * 2 + 1] += static_cast<float>(frame[1]) * gain;
        ++voice.position;
    }
    voice.appliedGain = voice.gain;
    if (voice.stopping) {
        voice.active = false;
    }
}

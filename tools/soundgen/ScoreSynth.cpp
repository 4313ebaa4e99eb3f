/*
 * Turns a score into looped PCM by flattening its tracks into timed note events and feeding them
 * to a FluidSynth synthesiser. Render sets up the synth and its channels, then alternates between
 * producing audio up to the next event's frame and applying that event, so notes change on exact
 * frames. Event building and channel setup both use the same channel mapping, which must stay in
 * step or notes would play with another track's instrument.
 */
#include "ScoreSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int drumChannel = 9;
constexpr double seamSeconds = 0.02;
constexpr float peakCeilingDb = -1.0f;

// The frame counts from the start of the whole render, not of a pass.
struct Event {
    size_t frame = 0;
    bool on = false;
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

// The melodic tracks take the channels in order, skipping the drum channel.
int ChannelOf(const Score& score, size_t track) {
    // Index 8 steps to 10, so the tenth melodic track gets channel 10 and the fifteenth gets 15.
    // The result means nothing for a drum track, so callers pick drumChannel first.
    int channel = 0;
    for (size_t i = 0; i < track; ++i) {
        if (!score.tracks[i].drums) {
            channel = channel + 1 == drumChannel ? channel + 2 : channel + 1;
        }
    }
    return channel;
}

std::vector<Event> Events(const Score& score, size_t loopFrames, size_t endFrame) {
    std::vector<Event> events;
    auto frameAt = [](double seconds) {
        return static_cast<size_t>(std::llround(seconds * PcmBuffer::sampleRate));
    };
    for (size_t t = 0; t < score.tracks.size(); ++t) {
        const Score::Track& track = score.tracks[t];
        int channel = track.drums ? drumChannel : ChannelOf(score, t);
        for (size_t pass = 0; pass < 3; ++pass) {
            size_t offset = pass * loopFrames;
            for (const Score::Note& note : track.notes) {
                double on = score.SecondsAt(note.start);
                // Both ends are swung before the gate shortens the span: a note lasting 0.5 s with
                // gate 0.9 is released after 0.45 s.
                double off = on + (score.SecondsAt(note.start + note.beats) - on) * track.gate;
                size_t onFrame = offset + frameAt(on);
                // Skips just this note, as nothing here relies on a track's notes being in time
                // order.
                if (onFrame >= endFrame) {
                    continue;
                }
                events.push_back({onFrame, true, channel, note.key, note.velocity});
                // A release at least one frame after its start keeps a very short note from
                // sorting its end before its beginning, which would leave it sounding.
                events.push_back(
                    {std::max(onFrame + 1, offset + frameAt(off)), false, channel, note.key, 0});
            }
        }
    }
    // In time order; at the same moment, a note ends before one starts.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // Otherwise, when a key repeats without a gap, the old note's release would also cut the
        // new one.
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

}  // namespace

engine::Result<PcmBuffer> ScoreSynth::Render(const Score& score,
                                             const std::filesystem::path& soundfont) {
    using Failure = engine::Result<PcmBuffer>;
    // FluidSynth's own chatter would only repeat what the errors below say.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", PcmBuffer::sampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.6);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", score.reverbRoom);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", score.reverbDamp);
    // FluidSynth's width runs to 100, so a score's 0.8 becomes 80.
    fluid_settings_setnum(settings.get(), "synth.reverb.width", score.reverbWidth * 100.0);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", score.reverbLevel);
    // Declared after the settings so that it is destroyed first, since the synth uses them while
    // it lives.
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) {
        return Failure::Failure("FluidSynth could not start");
    }
    if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
        return Failure::Failure("cannot load the soundfont " + soundfont.string() +
                                " (Debian package timgm6mb-soundfont)");
    }
    // Drum tracks share one channel, so the last one's program, volume, pan and reverb apply to
    // them all.
    for (size_t t = 0; t < score.tracks.size(); ++t) {
        const Score::Track& track = score.tracks[t];
        int channel = track.drums ? drumChannel : ChannelOf(score, t);
        if (channel > 15) {
            return Failure::Failure("a score has at most 15 melodic tracks");
        }
        fluid_synth_program_change(synth.get(), channel, track.program);
        fluid_synth_cc(synth.get(), channel, 7, track.volume);
        // MIDI pan runs from 0 to 127 with 64 in the centre, so -64 maps to 0 and 63 to 127.
        fluid_synth_cc(synth.get(), channel, 10, 64 + track.pan);
        fluid_synth_cc(synth.get(), channel, 91, track.reverb);
        fluid_synth_cc(synth.get(), channel, 93, 0);
    }

    size_t loopFrames = static_cast<size_t>(std::llround(score.length * PcmBuffer::sampleRate));
    size_t seamFrames = static_cast<size_t>(std::llround(seamSeconds * PcmBuffer::sampleRate));
    size_t total = 2 * loopFrames + seamFrames;
    PcmBuffer pcm(2, total);
    std::vector<Event> events = Events(score, loopFrames, total);
    size_t written = 0;
    // Only moves forward, so events must arrive sorted. Left and right interleave in one buffer:
    // 10000 frames are written as 4096, 4096 and 1808.
    auto writeTo = [&](size_t frame) {
        while (written < frame) {
            int count = static_cast<int>(std::min<size_t>(frame - written, 4096));
            float* base = pcm.samples().data() + written * 2;
            fluid_synth_write_float(synth.get(), count, base, 0, 2, base, 1, 2);
            written += static_cast<size_t>(count);
        }
    };
    for (const Event& event : events) {
        // A release can fall past the end of the buffer, so the target is clamped.
        writeTo(std::min(event.frame, total));
        if (event.on) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    writeTo(total);

    // Leaves the second pass plus the seam frames, which the fold needs as its overlap. Loudness
    // is measured afterwards, on the loop as it will be heard.
    pcm.DropFront(loopFrames);
    pcm.FoldLoopSeam(loopFrames);
    float rms = pcm.Rms();
    // Also guards the division below.
    if (rms <= 0.0f) {
        return Failure::Failure("the score renders to silence");
    }
    pcm.Scale(PcmBuffer::FromDecibels(static_cast<float>(score.loudness)) / rms);
    float ceiling = PcmBuffer::FromDecibels(peakCeilingDb);
    // The ceiling wins over the loudness target, so a piece with sharp peaks ends up quieter than
    // its score asks.
    if (pcm.Peak() > ceiling) {
        pcm.Scale(ceiling / pcm.Peak());
    }
    return pcm;
}

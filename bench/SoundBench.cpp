#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "BenchEventParts.h"
#include "BenchMatch.h"
#include "audio/InGameAudioManager.h"
#include "autoplay/AutoPlayer.h"
#include "elevator/Elevator_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "progress/PlayerDataManager.h"

namespace {

constexpr uint32_t seed = 5;
constexpr int warmUpFrames = 60 * 60;
constexpr int measuredFrames = 60 * 60 * 3;

struct Run {
    double nanosPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
    int64_t dropped = 0;
};

// A busy match (the autoplay player with hotel events and boosters, a new match after each
// end) for a minute to warm up, then timed for three minutes of frames: silent, or with
// the game's sounds through the real output on SDL's dummy driver (a sound device that
// plays in real time and is heard by nobody).
std::optional<Run> PlayBusyMatch(bool withSound, std::string& error) {
    BenchEventParts events;
    std::unique_ptr<BenchMatch> match = BenchMatch::Boot(seed, false, error, withSound);
    if (!match) {
        return std::nullopt;
    }
    if (std::optional<std::string> failure = events.AddTo(*match)) {
        error = *failure;
        return std::nullopt;
    }
    std::unique_ptr<SdlAudioOutput> output;
    if (withSound) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        output = SdlAudioOutput::Open(match->engine(), BELLHOP_SOUNDS_DIR);
        output->WaitUntilLoaded();
    }
    if (PlayerDataManager::IsOpen()) {
        PlayerDataManager::SetBooster1(1000);
        PlayerDataManager::SetBooster2(1000);
    }
    AutoPlayer player(match->engine());
    for (int i = 0; i < warmUpFrames; ++i) {
        match->StepAndReplay();
    }
    uint64_t allocations = AllocationCounter::Count();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < measuredFrames; ++i) {
        match->StepAndReplay();
    }
    auto took = std::chrono::steady_clock::now() - start;
    Run run;
    run.nanosPerFrame = std::chrono::duration<double, std::nano>(took).count() / measuredFrames;
    run.allocationsPerFrame =
        static_cast<double>(AllocationCounter::Count() - allocations) / measuredFrames;
    run.dropped = output ? output->dropped() : 0;
    return run;
}

// Main-thread time and heap allocations of sound per frame of a busy match: the same match
// (same seed, same frames: sound never changes the game's draws) played silent, the
// anchor, and with sound, alternately, three times each; the difference is what sound
// costs the game's thread (the sources' clocks, the controllers, the output's commands and
// its per-frame look at loading clips and channel levels). Goal: under 20 us a frame and no
// allocation.
void BM_SoundPerFrameInBusyMatch(benchmark::State& state) {
    std::vector<Run> silent;
    std::vector<Run> sound;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            std::string error;
            std::optional<Run> quiet = PlayBusyMatch(false, error);
            std::optional<Run> heard = PlayBusyMatch(true, error);
            if (!quiet || !heard) {
                state.SkipWithError(error.c_str());
                return;
            }
            silent.push_back(*quiet);
            sound.push_back(*heard);
        }
    }
    auto best = [](const std::vector<Run>& runs) {
        return std::min_element(
                   runs.begin(), runs.end(),
                   [](const Run& a, const Run& b) { return a.nanosPerFrame < b.nanosPerFrame; })
            ->nanosPerFrame;
    };
    double anchor = best(silent);
    double withSound = best(sound);
    state.counters["silent_frame_us"] = anchor / 1000.0;
    state.counters["sound_frame_us"] = withSound / 1000.0;
    state.counters["sound_us_per_frame"] = (withSound - anchor) / 1000.0;
    state.counters["sound_over_silent"] = withSound / anchor;
    state.counters["sound_allocs_per_frame"] =
        sound.front().allocationsPerFrame - silent.front().allocationsPerFrame;
    state.counters["voices_dropped"] = static_cast<double>(sound.front().dropped);
}
BENCHMARK(BM_SoundPerFrameInBusyMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

// From a door opening to its chime reaching the device: a match played in real time (60
// frames a second, the autoplay player driving) with the real output on SDL's dummy
// driver, whose sound thread asks for a 512-frame buffer every 11.6 ms as a sound card
// does. For each door opening, the wait from the request to the first mixed buffer that
// holds the chime, plus one buffer for the device to play it out. Goal: under 50 ms.
void BM_DoorOpenToDeviceLatency(benchmark::State& state) {
    std::vector<double> latencies;
    for (auto _ : state) {
        std::string error;
        BenchEventParts events;
        std::unique_ptr<BenchMatch> match = BenchMatch::Boot(seed, false, error, true);
        std::optional<std::string> failure =
            match ? events.AddTo(*match) : std::optional<std::string>(error);
        if (failure) {
            state.SkipWithError(failure->c_str());
            return;
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::unique_ptr<SdlAudioOutput> output =
            SdlAudioOutput::Open(match->engine(), BELLHOP_SOUNDS_DIR);
        output->WaitUntilLoaded();
        AutoPlayer player(match->engine());
        bool waiting = false;
        engine::Subscription doorOpened;
        const Elevator_Ctl* watched = nullptr;
        auto frame = std::chrono::duration<double>(1.0 / 60.0);
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 30; ++i) {
            Gameplay_Ctl* playing = Gameplay_Ctl::Instance();
            if (playing != nullptr && playing->elevator_Ctl != watched) {
                watched = playing->elevator_Ctl;
                doorOpened = playing->elevator_Ctl->OnDoorOpen().Subscribe([&] { waiting = true; });
            }
            match->StepAndReplay();
            InGameAudioManager* sound = InGameAudioManager::Instance();
            if (waiting && sound != nullptr) {
                std::optional<std::chrono::nanoseconds> delay =
                    output->StartDelay(*sound->audioSource);
                if (delay) {
                    latencies.push_back(std::chrono::duration<double, std::milli>(*delay).count() +
                                        1000.0 * SdlAudioOutput::bufferFrames /
                                            SdlAudioOutput::sampleRate);
                    waiting = false;
                }
            }
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            std::this_thread::sleep_until(next);
        }
    }
    if (latencies.empty()) {
        state.SkipWithError("no door opened");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["doors"] = static_cast<double>(latencies.size());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["max_ms"] = latencies.back();
    state.counters["frame_ms"] = 1000.0 / 60.0;
}
BENCHMARK(BM_DoorOpenToDeviceLatency)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

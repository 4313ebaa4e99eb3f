#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMatch.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "platform/replay/PlayRecorder.h"
#include "platform/replay/ReplayHeader.h"
#include "platform/replay/ReplayRing.h"
#include "platform/replay/ReplayWriter.h"
#include "platform/replay/StartState.h"

namespace {

constexpr uint32_t seed = 5;
// Ten minutes of play at 60 frames a second.
constexpr int64_t frames = 60 * 60 * 10;

enum class Recording { None, File, FileAndRing };

// The cost of recording play: the same autoplayed match stepped with nothing recording it
// (the anchor), recorded into a replay file as `--record` does, and recorded into the file
// and the ring of the last minutes as a development build's `--record` run does. The
// difference of the per-frame times is the recorder's cost; `bytes_per_minute` is the
// replay file's growth.
void BM_RecordedAutoplayFrames(benchmark::State& state) {
    auto recording = static_cast<Recording>(state.range(0));
    std::string error;
    std::unique_ptr<BenchMatch> match = BenchMatch::Boot(seed, false, error);
    if (!match) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& engine = match->engine();
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("bellhop-replay-bench-" + std::to_string(state.range(0)));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::path file = folder / "run.replay";

    ReplayHeader header;
    header.version = engine.application().version();
    header.seed = seed;
    // The frame time the match steps (Engine::Step()), so that frames have no time of their own.
    header.frameTime = engine.fixedDeltaTime();
    header.scene = "Gameplay";
    header.autoplay = "pointer";
    header.start = StartState::Capture(engine);
    std::unique_ptr<PlayRecorder> recorder;
    std::unique_ptr<ReplayWriter> writer;
    std::unique_ptr<ReplayRing> ring;
    if (recording != Recording::None) {
        recorder = std::make_unique<PlayRecorder>(engine, header.frameTime);
        engine::Result<std::unique_ptr<ReplayWriter>> opened = ReplayWriter::Open(file, header);
        if (!opened) {
            state.SkipWithError(opened.Error().c_str());
            return;
        }
        writer = std::move(opened).Value();
        recorder->AddSink(*writer);
        if (recording == Recording::FileAndRing) {
            ring = std::make_unique<ReplayRing>(engine, match->settings(), folder, header,
                                                ReplayRingLimits{});
            recorder->AddSink(*ring);
        }
    }
    AutoPlayer player(engine);
    uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        match->StepAndReplay();
    }
    uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
    if (writer) {
        if (std::optional<std::string> failed = writer->Finish(recorder->frames())) {
            state.SkipWithError(failed->c_str());
            return;
        }
        double minutes = static_cast<double>(state.iterations()) / (60.0 * 60.0);
        state.counters["bytes_per_minute"] =
            static_cast<double>(std::filesystem::file_size(file)) / minutes;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_RecordedAutoplayFrames)
    ->ArgName("recording")
    ->Arg(static_cast<int>(Recording::None))
    ->Arg(static_cast<int>(Recording::File))
    ->Arg(static_cast<int>(Recording::FileAndRing))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(frames)
    ->Repetitions(7)
    // The machine is shared: the fastest repetition is the one least disturbed.
    ->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    });

}  // namespace

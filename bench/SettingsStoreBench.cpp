/*
 * Each benchmark hands a numbered write to a shared timing loop, which runs it against a
 * SQLite-backed store in a temporary folder and works out percentiles from the individual times.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "platform/desktop/SqliteSettingsBackend.h"

namespace {

// Times single durable writes to a fresh settings file and reports the median and the 99th
// percentile of one write, in milliseconds (the goal is a median under 2 ms).
void MeasureWrites(benchmark::State& state,
                   const std::function<bool(engine::SettingsStore&, int)>& write) {
    // The process id keeps simultaneous runs apart, but benchmarks within one process share this
    // path, hence the removal both before and after measuring.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("bellhop-settings-bench-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    {
        engine::Log log;
        std::string error;
        auto backend = engine::SqliteSettingsBackend::Open(folder, log, error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::SettingsStore store(std::move(backend), log);
        std::vector<double> millis;
        int n = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            // The rising number makes each write differ from the one before it, so none merely
            // repeats the stored value.
            if (!write(store, ++n)) {
                state.SkipWithError("a settings write failed");
                break;
            }
            // The clock is read before the vector grows, so a reallocation stays out of the
            // sample.
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        // A failure on the very first write leaves no samples to index.
        if (!millis.empty()) {
            std::sort(millis.begin(), millis.end());
            state.counters["median_ms"] = millis[millis.size() / 2];
            // Integer division keeps the index in range: 200 samples give index 198, a single
            // sample gives 0.
            state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
        }
    }
    // The inner block has ended, so the store is destroyed before its folder goes.
    std::filesystem::remove_all(folder, ignored);
}

void SettingsStoreSetString(benchmark::State& state) {
    // About the size of a saved player record.
    const std::string record(1500, 'r');
    MeasureWrites(state, [&record](engine::SettingsStore& store, int n) {
        return store.SetString("PlayerData", record + std::to_string(n));
    });
}

void SettingsStoreSetInt(benchmark::State& state) {
    MeasureWrites(
        state, [](engine::SettingsStore& store, int n) { return store.SetInt("TutorialDone", n); });
}

}  // namespace

BENCHMARK(SettingsStoreSetString)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsStoreSetInt)->Unit(benchmark::kMillisecond);

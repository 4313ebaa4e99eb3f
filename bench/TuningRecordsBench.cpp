#include <benchmark/benchmark.h>

#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "records/TuningRecords.h"
#include "scenes/TemplateCatalog.h"

namespace {

// Start-up reads every tuning record, room and referenced SVG header from assets/; the
// goal is a few milliseconds, well inside the 100 ms from launch to the first match frame.
void LoadAllTuningRecords(benchmark::State& state) {
    engine::Templates templates;
    TemplateCatalog::RegisterPlaceholders(templates);
    for (auto _ : state) {
        engine::Resources resources(BELLHOP_ASSETS_DIR);
        auto records = TuningRecords::Load(resources, templates);
        if (!records) {
            state.SkipWithError(records.Error().c_str());
            return;
        }
        benchmark::DoNotOptimize(records.Value().GameManager().gameVars);
    }
}
BENCHMARK(LoadAllTuningRecords)->Unit(benchmark::kMillisecond);

}  // namespace

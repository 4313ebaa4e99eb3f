#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchEventParts.h"
#include "BenchMatch.h"
#include "autoplay/AutoPlayer.h"
#include "engine/physics/Physics2D.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "common/PoolManager.h"
#include "progress/PlayerDataManager.h"
#include "records/CharacterSO.h"

extern char** environ;

namespace {

constexpr uint32_t seed = 5;

// Boosters the benchmarked player owns: enough that it uses them whenever it wants to.
constexpr int boosterStock = 1000;

std::unique_ptr<BenchMatch> BootOrSkip(benchmark::State& state, bool tutorial = false) {
    std::string error;
    std::unique_ptr<BenchMatch> match = BenchMatch::Boot(seed, tutorial, error);
    if (!match) {
        state.SkipWithError(error.c_str());
    }
    return match;
}

// The events and boosters for the match that has just booted; false (the benchmark
// skipped) when their assets are broken.
bool AddEventParts(benchmark::State& state, BenchEventParts& parts, BenchMatch& match) {
    if (std::optional<std::string> failure = parts.AddTo(match)) {
        state.SkipWithError(failure->c_str());
        return false;
    }
    return true;
}

// Before the first frame, when the HUD has not read the stocks yet.
void StockBoosters() {
    if (PlayerDataManager::IsOpen()) {
        PlayerDataManager::SetBooster1(boosterStock);
        PlayerDataManager::SetBooster2(boosterStock);
    }
}

// Simulated frames per second of a match played by the autoplay player, with its hotel
// events and the boosters the player taps, new matches starting as old ones end (the goal:
// at least 20,000, so ten minutes of play simulate in under two seconds).
void BM_AutoplayMatchFrames(benchmark::State& state) {
    BenchEventParts events;
    std::unique_ptr<BenchMatch> match = BootOrSkip(state);
    if (!match || !AddEventParts(state, events, *match)) {
        return;
    }
    StockBoosters();
    AutoPlayer player(match->engine());
    for (int i = 0; i < 600; ++i) {
        match->StepAndReplay();
    }
    for (auto _ : state) {
        match->StepAndReplay();
    }
    state.counters["sim_frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["matches"] = match->matchesStarted();
    state.counters["booster_taps"] = player.boosterTaps();
    state.counters["event_button_taps"] = player.eventButtonTaps();
}
BENCHMARK(BM_AutoplayMatchFrames)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60 * 10);

// Keeps a crowd guest pacing through its floor's lobby, left of the door the floor's own
// guests come in by: it turns the guest round before it arrives, so the guest walks (and
// animates, and moves its trigger box) for as long as the benchmark runs and never joins a
// queue.
class LobbyPacer : public engine::Component {
public:
    LobbyPacer(Character_Ctl& guest, float left, float right)
        : guest_(guest), left_(left), right_(right) {}
    void Update() override {
        float x = transform().position().x;
        float target = guest_.destinationPos.x;
        float step = guest_.speed * engine().time().deltaTime();
        if (std::abs(target - x) <= 2.0f * step) {
            engine::Vec3 here = transform().position();
            guest_.SetDestinationPosition({target == left_ ? right_ : left_, here.y, here.z});
        }
    }

private:
    Character_Ctl& guest_;
    float left_;
    float right_;
};

// One frame of a match played by the autoplay player with 600 more guests in the building:
// taken from the pool like any guest, set up on the five floors in turn and pacing in the
// lobbies, so each walks, animates and tests its trigger box every frame as a guest on its
// way to a queue does (the goal: at most 150 us a frame).
void BM_CrowdedMatchFrame(benchmark::State& state) {
    constexpr int crowd = 600;
    BenchEventParts events;
    std::unique_ptr<BenchMatch> match = BootOrSkip(state);
    if (!match || !AddEventParts(state, events, *match)) {
        return;
    }
    StockBoosters();
    AutoPlayer player(match->engine());
    for (int i = 0; i < 600; ++i) {
        match->StepAndReplay();
    }
    Gameplay_Ctl* playing = Gameplay_Ctl::Instance();
    if (playing == nullptr || playing->spawning.characters.empty() || playing->floors.empty()) {
        state.SkipWithError("no match in play");
        return;
    }
    for (int i = 0; i < crowd; ++i) {
        const CharacterSO& kind =
            *playing->spawning.characters[static_cast<size_t>(i) % playing->spawning.characters.size()];
        Floor_Ctl& floor = *playing->floors[static_cast<size_t>(i) % playing->floors.size()];
        engine::GameObject& object = PoolManager::Instance()->InstantiatePooled(
            *kind.objectTemplate, engine::Vec3::Zero(), engine::Vec3::Zero());
        auto* guest = object.GetComponent<Character_Ctl>();
        if (guest == nullptr) {
            state.SkipWithError("a guest template makes no guest");
            return;
        }
        guest->character = &kind;
        guest->Setup(floor);
        float door = floor.entryPoint->position().x;
        float left = door - 14.0f;
        float right = door - 2.0f;
        engine::Vec3 at = object.transform().position();
        float offset = static_cast<float>(i / static_cast<int>(playing->floors.size()) % 20);
        object.transform().SetPosition({left + offset * 0.6f, at.y, at.z});
        object.AddComponent<LobbyPacer>(*guest, left, right);
        guest->SetDestinationPosition({i % 2 == 0 ? right : left, at.y, at.z});
    }
    match->StepAndReplay();
    for (auto _ : state) {
        match->StepAndReplay();
    }
    if (Gameplay_Ctl::Instance() != playing || playing->gameOver) {
        state.SkipWithError("the match ended while measured");
        return;
    }
    state.counters["colliders"] = static_cast<double>(match->engine().physics().colliderCount());
    state.counters["contacts"] = static_cast<double>(match->engine().physics().contactCount());
}
BENCHMARK(BM_CrowdedMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Heap allocations per frame of a match in full swing, after a minute of play has filled
// the pool and grown every buffer. A frame that makes a tween or a coroutine frame (guests
// walk, doors fade, stops are rated) or in which a guest spawns or is paid is busy and may
// allocate; every other frame is quiet and should not. Makes are counted, not running
// totals compared, so a start hidden by another's end in the same frame is still busy.
void BM_SteadyMatchAllocations(benchmark::State& state) {
    BenchEventParts events;
    std::unique_ptr<BenchMatch> match = BootOrSkip(state);
    if (!match || !AddEventParts(state, events, *match)) {
        return;
    }
    engine::Engine& engine = match->engine();
    StockBoosters();
    AutoPlayer player(engine);
    for (int i = 0; i < 60 * 60; ++i) {
        match->StepAndReplay();
    }
    if (AllocationCounter::Count() == 0) {
        state.SkipWithError("operator new is not counted");
        return;
    }
    uint64_t quietFrames = 0;
    uint64_t quietAllocations = 0;
    uint64_t quietFramesAllocating = 0;
    uint64_t busyFrames = 0;
    uint64_t busyAllocations = 0;
    for (auto _ : state) {
        const Gameplay_Ctl* playing = Gameplay_Ctl::Instance();
        GameplaySession session =
            playing != nullptr ? playing->currentGameplaySession : GameplaySession{};
        uint64_t tasks = engine::Task::FramesMade();
        uint64_t tweens = engine.tweens().madeCount();
        uint64_t before = AllocationCounter::Count();
        match->StepAndReplay();
        uint64_t made = AllocationCounter::Count() - before;
        // Only frames of one match in play count; the end and a new match's loading do not.
        if (playing == nullptr || playing != Gameplay_Ctl::Instance() || playing->gameOver) {
            continue;
        }
        const GameplaySession& now = playing->currentGameplaySession;
        if (tasks == engine::Task::FramesMade() && tweens == engine.tweens().madeCount() &&
            session.charactersSpawn == now.charactersSpawn &&
            session.charactersDelivered == now.charactersDelivered) {
            ++quietFrames;
            quietAllocations += made;
            quietFramesAllocating += made > 0 ? 1 : 0;
        } else {
            ++busyFrames;
            busyAllocations += made;
        }
    }
    auto perFrame = [](uint64_t total, uint64_t frames) {
        return frames == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(frames);
    };
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_per_quiet_frame"] = perFrame(quietAllocations, quietFrames);
    state.counters["quiet_frames_allocating"] = static_cast<double>(quietFramesAllocating);
    state.counters["busy_frames"] = static_cast<double>(busyFrames);
    state.counters["allocs_per_busy_frame"] = perFrame(busyAllocations, busyFrames);
}
BENCHMARK(BM_SteadyMatchAllocations)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60 * 2);

// In-process cold boot: assets, records, scenes and the match loaded, then its first frame.
void BM_ColdBootToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<BenchMatch> match = BootOrSkip(state);
        if (!match) {
            return;
        }
        match->engine().Step();
        benchmark::DoNotOptimize(match->engine().time().frameCount());
    }
}
BENCHMARK(BM_ColdBootToFirstFrame)->Unit(benchmark::kMillisecond);

// The executable next to this benchmark's folder: build/bellhop for build/bench/.
std::filesystem::path Executable() {
    std::error_code ignored;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return self.parent_path().parent_path() / "bellhop";
}

// From process start to the end of the first frame of a headless match:
// `bellhop --headless --scene Gameplay --frames 1` in a fresh data folder, spawned and
// waited for (so process exit is included too).
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    std::filesystem::path binary = Executable();
    if (!std::filesystem::exists(binary)) {
        state.SkipWithError(("no executable at " + binary.string()).c_str());
        return;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "bellhop-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a data folder");
        return;
    }
    std::vector<std::string> args = {binary.string(), "--headless", "--scene",    "Gameplay",
                                     "--frames",      "1",          "--data-dir", folder};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the executable");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the executable failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchEventParts.h"
#include "BenchMatch.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/PausePopup.h"
#include "frontend/PostMatchMissionsPopup.h"
#include "frontend/PrematchPopup.h"
#include "frontend/ResultScreenPopup.h"
#include "frontend/TipsPopup.h"
#include "match/Gameplay_Ctl.h"
#include "match/UI_Ctl.h"
#include "missions/Mission_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "run/GameManager.h"

namespace {

constexpr uint32_t seed = 5;
constexpr int measuredFrames = 600;

// Microseconds a frame over `frames` frames, the draw list built as the window builds it.
double MicrosPerFrame(engine::Engine& engine, int frames = measuredFrames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        engine.Step();
    }
    auto took = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(took).count() / frames;
}

// The frame of each screen against the frame of a busy match, measured in the same run (this
// machine's speed varies from run to run; the ratio is what is kept). The match: 45 seconds
// into play by the built-in player, which goes on playing while its frames are timed. Over
// that match, left to itself: the tip, the pre-match missions, the pause screen, the
// post-match missions (its bars moving) and the result screen; then the main menu (its
// clouds drifting, the panel shut and open). Every frame builds its draw list, as the
// window's do. Goal: no screen costs more than a match frame (every ratio at most 1).
void BM_ScreenFramesAgainstAMatchFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        BenchEventParts events;
        std::unique_ptr<BenchMatch> match = BenchMatch::Boot(seed, false, error);
        std::optional<std::string> failure =
            match ? events.AddTo(*match) : std::optional<std::string>(error);
        if (failure) {
            state.SkipWithError(failure->c_str());
            return;
        }
        engine::Engine& engine = match->engine();
        double matchFrame = 0.0;
        {
            AutoPlayer player(engine);
            for (int i = 0; i < 45 * 60; ++i) {
                match->StepAndReplay();
            }
            engine.SetDrawEnabled(true);
            matchFrame = MicrosPerFrame(engine);
        }
        Gameplay_Ctl& playing = *Gameplay_Ctl::Instance();
        engine::GameObject& screens = *playing.uI_Ctl->gameUiTransform;

        TipsPopup& tip = TipsPopup::GetInstance(screens);
        double tipFrame = MicrosPerFrame(engine);
        tip.ClosePopup();
        PrematchPopup& prematch = PrematchPopup::GetInstance(screens);
        prematch.Init(GameManager::Instance()->mission_Ctl->currentMissions());
        double prematchFrame = MicrosPerFrame(engine);
        prematch.ClosePopup();
        engine.Step();

        playing.uI_Ctl->ShowPausePopup();
        double pauseFrame = MicrosPerFrame(engine);
        if (PausePopup* pause = dynamic_cast<PausePopup*>(Popup::Top(engine))) {
            pause->ClosePopupButton();
        }
        MicrosPerFrame(engine, 30);

        playing.GameOver(nullptr);
        double postMatchFrame = MicrosPerFrame(engine, 300);
        while (dynamic_cast<ResultScreenPopup*>(Popup::Top(engine)) == nullptr) {
            engine.Step();
        }
        double resultFrame = MicrosPerFrame(engine);
        dynamic_cast<ResultScreenPopup*>(Popup::Top(engine))->CollectButtonClicked();
        while (MainMenu_UI_Ctl::Instance() == nullptr) {
            engine.Step();
        }
        MicrosPerFrame(engine, 60);
        double menuFrame = MicrosPerFrame(engine);
        MainMenu_UI_Ctl::Instance()->MissionsButtonPressed();
        double panelFrame = MicrosPerFrame(engine);

        state.counters["match_us"] = matchFrame;
        state.counters["menu_us"] = menuFrame;
        const std::pair<const char*, double> screenFrames[] = {
            {"menu", menuFrame},    {"mission_panel", panelFrame},
            {"tip", tipFrame},      {"prematch", prematchFrame},
            {"pause", pauseFrame},  {"postmatch", postMatchFrame},
            {"result", resultFrame}};
        double worst = 0.0;
        for (const auto& [name, micros] : screenFrames) {
            state.counters[std::string(name) + "_ratio"] = micros / matchFrame;
            worst = std::max(worst, micros / matchFrame);
        }
        state.counters["worst_ratio"] = worst;
    }
}
BENCHMARK(BM_ScreenFramesAgainstAMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// From the menu's play to the first frame of the match, in process: the frames of the
// half-second fade (game time the player watches) are not counted; timed are the frame at
// whose end the match scene is built and the match's first frame. Goal: under 100 ms.
void BM_MenuToFirstMatchFrame(benchmark::State& state) {
    double fadeMillis = 0.0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<BenchMatch> game = BenchMatch::Boot(seed, false, error, false, "MainMenu");
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Engine& engine = game->engine();
        engine.SetDrawEnabled(true);
        while (MainMenu_UI_Ctl::Instance() == nullptr ||
               !MainMenu_UI_Ctl::Instance()->canvasTransform->activeSelf()) {
            engine.Step();
        }
        MainMenu_UI_Ctl::Instance()->PlayButtonPressed();
        using Clock = std::chrono::steady_clock;
        Clock::duration lastFrame{};
        while (engine.scenes().activeSceneName() != "Gameplay") {
            Clock::time_point start = Clock::now();
            engine.Step();
            lastFrame = Clock::now() - start;
            fadeMillis += std::chrono::duration<double, std::milli>(lastFrame).count();
        }
        fadeMillis -= std::chrono::duration<double, std::milli>(lastFrame).count();
        Clock::time_point start = Clock::now();
        engine.Step();
        Clock::duration firstFrame = Clock::now() - start;
        benchmark::DoNotOptimize(Gameplay_Ctl::Instance());
        state.SetIterationTime(std::chrono::duration<double>(lastFrame + firstFrame).count());
    }
    state.counters["fade_frames_cpu_ms"] = fadeMillis / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuToFirstMatchFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

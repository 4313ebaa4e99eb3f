#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchEventParts.h"
#include "BenchMatch.h"
#include "autoplay/AutoPlayer.h"
#include "common/Mission.h"
#include "engine/core/Engine.h"
#include "frontend/CataloguePopup.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/PausePopup.h"
#include "frontend/PostMatchMissionsPopup.h"
#include "frontend/PrematchPopup.h"
#include "frontend/ResultScreenPopup.h"
#include "frontend/ShopPopup.h"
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
// machine's speed varies from run to run; the ratios are what is kept). Every frame builds
// its draw list, as the window's do.
//
// The anchor: a match 45 seconds into play by the built-in player, which goes on playing
// while its frames are timed. Then each screen as the game shows it, over that match left
// to itself: the tip, the pre-match missions, the pause screen, the post-match missions (its
// bars moving) and the result screen; and the main menu (its clouds drifting), with its
// mission panel open. A screen over the match draws the match behind it too, so
// "<screen>_ratio" is the screen and the match together; "<screen>_alone_ratio" is the
// screen by itself, opened over the main menu's night view with the menu put away (the
// room catalogue and the shop among them). Last the two rooms scenes as whole frames
// ("gacha_ratio", its machine idle; "customization_ratio", the hotel after its zoom).
// Goal: no screen by itself costs more than a match frame (every alone ratio at most 1).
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
        std::vector<Mission>& missions = GameManager::Instance()->mission_Ctl->currentMissions();

        TipsPopup& tip = TipsPopup::GetInstance(screens);
        double tipFrame = MicrosPerFrame(engine);
        tip.ClosePopup();
        PrematchPopup& prematch = PrematchPopup::GetInstance(screens);
        prematch.Init(missions);
        double prematchFrame = MicrosPerFrame(engine);
        prematch.ClosePopup();
        engine.Step();

        playing.uI_Ctl->ShowPausePopup();
        double pauseFrame = MicrosPerFrame(engine);
        if (auto* pause = dynamic_cast<PausePopup*>(Popup::Top(engine))) {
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
        MainMenu_UI_Ctl& menu = *MainMenu_UI_Ctl::Instance();
        double menuFrame = MicrosPerFrame(engine);
        menu.MissionsButtonPressed();
        double panelFrame = MicrosPerFrame(engine);
        menu.HideMissionsButtonPressed();
        MicrosPerFrame(engine, 30);

        // Each screen by itself, over the night view.
        engine::GameObject& layer = *menu.canvasTransform;
        engine::GameObject& holder = *layer.parent();
        layer.SetActive(false);
        double viewFrame = MicrosPerFrame(engine);
        auto alone = [&](Popup& screen) {
            double micros = MicrosPerFrame(engine);
            screen.ClosePopup();
            engine.Step();
            return std::max(0.0, micros - viewFrame);
        };
        double tipAlone = alone(TipsPopup::GetInstance(holder));
        PrematchPopup& prematchAlone = PrematchPopup::GetInstance(holder);
        prematchAlone.Init(missions);
        double prematchAloneFrame = alone(prematchAlone);
        double pauseAlone = alone(PausePopup::GetInstance(holder));
        ResultScreenPopup& resultAlone = ResultScreenPopup::GetInstance(holder);
        resultAlone.Init(120, 30);
        double resultAloneFrame = alone(resultAlone);
        CataloguePopup& catalogue = CataloguePopup::GetInstance(holder);
        catalogue.Init(0);
        double catalogueAlone = alone(catalogue);
        double shopAlone = alone(ShopPopup::GetInstance(holder));

        // A whole scene's frames, from its second second on (its opening fade or zoom done).
        auto scene = [&](const char* name) {
            GameManager::Instance()->ChangeScene(name);
            MicrosPerFrame(engine, 120);
            if (engine.scenes().activeSceneName() != name) {
                state.SkipWithError((std::string(name) + " did not open").c_str());
            }
            return MicrosPerFrame(engine);
        };
        double gachaFrame = scene("GachaScene");
        double customizationFrame = scene("CustomizationMenu");

        state.counters["match_us"] = matchFrame;
        state.counters["menu_us"] = menuFrame;
        const std::pair<const char*, double> overMatch[] = {{"menu", menuFrame},
                                                            {"mission_panel", panelFrame},
                                                            {"tip", tipFrame},
                                                            {"prematch", prematchFrame},
                                                            {"pause", pauseFrame},
                                                            {"postmatch", postMatchFrame},
                                                            {"result", resultFrame},
                                                            {"gacha", gachaFrame},
                                                            {"customization", customizationFrame}};
        for (const auto& [name, micros] : overMatch) {
            state.counters[std::string(name) + "_ratio"] = micros / matchFrame;
        }
        const std::pair<const char*, double> byThemselves[] = {{"tip", tipAlone},
                                                               {"prematch", prematchAloneFrame},
                                                               {"pause", pauseAlone},
                                                               {"result", resultAloneFrame},
                                                               {"catalogue", catalogueAlone},
                                                               {"shop", shopAlone}};
        double worst = std::max(
            {menuFrame / matchFrame, gachaFrame / matchFrame, customizationFrame / matchFrame});
        for (const auto& [name, micros] : byThemselves) {
            state.counters[std::string(name) + "_alone_ratio"] = micros / matchFrame;
            worst = std::max(worst, micros / matchFrame);
        }
        state.counters["worst_alone_ratio"] = worst;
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

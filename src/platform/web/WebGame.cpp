/*
 * Runs the game inside the page: builds it, steps it frame by frame and passes on screen, pause
 * and quit events. Start makes the object and then calls Load, since a constructor can't hand back
 * an error text, and gives out only a game whose loading succeeded. Each completed Frame refreshes
 * the draw list and the totals that ReportText uses. The engine belongs to assembly_, so the
 * members that work on it depend on that one staying alive.
 */
#include "platform/web/WebGame.h"

#include <emscripten.h>

#include <exception>
#include <random>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "platform/web/BrowserSettingsBackend.h"

namespace {

// clang-format off
EM_JS(void, bellhop_console, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level >= 2) console.error(line); else if (level === 1) console.warn(line); else console.log(line);
});
// clang-format on

engine::Application::Facts BrowserFacts(const WebOptions& options) {
    engine::Application::Facts facts;
    facts.version = BELLHOP_VERSION;
    facts.platform = "WebGL";
    facts.identifier = "bellhop";
    facts.developmentBuild = BELLHOP_DEVELOPMENT_BUILD != 0 || options.dev;
    facts.deviceModel = options.device.empty() ? "Browser" : options.device;
    facts.operatingSystem = options.system.empty() ? "Browser" : options.system;
    return facts;
}

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const WebOptions& options, std::string& error) {
    uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    auto game = std::make_unique<WebGame>(Started{}, options, seed);
    if (std::optional<std::string> failed = game->Load(options)) {
        error = *failed;
        return nullptr;
    }
    return game;
}

WebGame::WebGame(Started, const WebOptions& options, uint32_t seed)
    : wallStart_(std::chrono::steady_clock::now()),
      assembly_(std::make_unique<GameAssembly>(
          GameAssembly::Options{seed, static_cast<float>(options.fixedDeltaTime), assetsRoot})) {
    // Subscribed before Load runs, so entries logged while loading reach the console as well.
    console_ = engine().log().OnEntry().Subscribe(
        [](engine::LogLevel level, std::string_view message, std::string_view trace) {
            std::string line(message);
            if (!trace.empty()) {
                line += "\n";
                line += trace;
            }
            // The level's number picks the console call: 1 warns, 2 and above are errors, the rest
            // plain lines.
            bellhop_console(static_cast<int>(level), line.c_str());
        });
}

WebGame::~WebGame() {
    // The output lets the engine's listener go before the engine goes.
    player_.reset();
    sound_.reset();
    // advertising_ and adsMediator_, which the assembly was handed, are destroyed only after this
    // body and so outlast it.
    assembly_.reset();
}

std::optional<std::string> WebGame::Load(const WebOptions& options) {
    if (std::optional<std::string> failed = assembly_->Load(
            [](engine::Log&, std::string&) -> std::unique_ptr<engine::SettingsBackend> {
                return std::make_unique<BrowserSettingsBackend>();
            })) {
        return failed;
    }
    engine::Engine& engine = assembly_->engine();
    advertising_ = std::make_unique<LoggedAdvertising>(engine.log());
    adsMediator_ = std::make_unique<NoVideoAdsMediator>(engine.log());
    // The facts and the sound output are in place before the assembly starts with options.scene;
    // the automatic player comes only after a start that worked.
    engine.application().SetFacts(BrowserFacts(options));
    sound_ = std::make_unique<WebAudioOutput>(engine);
    if (std::optional<std::string> failed =
            assembly_->Start(*advertising_, adsMediator_.get(), options.scene)) {
        return failed;
    }
    if (options.autoplay) {
        player_.emplace(engine);
    }
    return std::nullopt;
}

bool WebGame::Frame(double seconds) {
    if (threw_) {
        return false;
    }
    try {
        engine().Step(static_cast<float>(seconds));
    } catch (const std::exception& e) {
        engine().log().Exception(std::string("Unhandled exception: ") + e.what());
        threw_ = true;
    } catch (...) {
        engine().log().Exception("Unhandled exception that is not a std::exception");
        threw_ = true;
    }
    if (threw_) {
        return false;
    }
    // A frame that threw never gets here: it isn't counted, and drawList_ keeps the last completed
    // frame.
    ++frames_;
    seconds_ += seconds;
    drawList_.Take(engine().drawList(), engine().screen());
    return true;
}

void WebGame::SetScreen(int width, int height, engine::Rect safeArea) {
    engine::Screen& screen = engine().screen();
    if (screen.SetSize(width, height)) {
        screen.SetSafeArea(safeArea);
    }
}

void WebGame::Pause(bool paused) {
    // Releases are queued before the pause is announced; coming back queues none.
    if (paused) {
        engine().input().QueueReleaseAll();
    }
    engine().SendApplicationPause(paused);
}

void WebGame::Quit() {
    if (!quit_) {
        // Set before the notification, so a Quit called from within it does nothing.
        quit_ = true;
        engine().SendApplicationQuit();
    }
}

std::string WebGame::ReportText() {
    // The wall time runs from the constructor, while seconds_ adds up completed frames: a minute
    // without a Frame call adds 60 to the first and nothing to the second.
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    return assembly_->Report(frames_, seconds_, wall).ToJsonText();
}

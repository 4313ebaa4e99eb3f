/*
 * Boots the game in two steps, runs its frames behind a catch-all and closes the run. Begin picks
 * the seed, builds the assembly and takes the data folder's lock; Load then fills the assembly,
 * sets the session marker, gives the engine its facts, calls the caller's hook and starts the
 * scene. A failed boot step ends in null or false after a line on the error stream. An exception
 * in a frame goes to ReportFatalException instead, which sets the flag that the destructor reads
 * before it ends the marker.
 */
#include "app/GameBoot.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/DesktopFacts.h"
#include "boot/RunReport.h"
#include "platform/desktop/ThrowTrace.h"

std::unique_ptr<GameBoot> GameBoot::Start(const RunOptions& options,
                                          const SettingsOpener& openSettings, std::ostream& err,
                                          const BeforeStartScene& beforeStartScene) {
    std::unique_ptr<GameBoot> boot = Begin(options, err);
    if (!boot || !boot->Load(openSettings, beforeStartScene, err)) {
        return nullptr;
    }
    return boot;
}

std::unique_ptr<GameBoot> GameBoot::Begin(const RunOptions& options, std::ostream& err) {
    // The optional is tested, not its value, so a given seed of 0 is used as it stands.
    uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    auto boot = std::make_unique<GameBoot>(Booted{}, options, seed, err);
    if (options.dataDir) {
        std::string error;
        // A refused lock destroys the new boot while marker_ is still empty, so its destructor
        // leaves the session marker of the game holding the folder alone.
        boot->lock_ = DataFolderLock::Acquire(*options.dataDir, error);
        if (!boot->lock_) {
            err << "bellhop: " << error << "\n";
            return nullptr;
        }
    }
    return boot;
}

GameBoot::GameBoot(Booted, const RunOptions& options, uint32_t seed, std::ostream& err)
    : options_(options), wallStart_(std::chrono::steady_clock::now()) {
    assembly_ = std::make_unique<GameAssembly>(GameAssembly::Options{
        seed, static_cast<float>(options.fixedDeltaTime), BELLHOP_ASSETS_DIR});
    // The lambda keeps a reference to err, so the stream must outlive this object. Subscribing
    // here, before Load, lets errors logged during loading be echoed too.
    echo_ = assembly_->engine().log().OnEntry().Subscribe(
        [&err](engine::LogLevel level, std::string_view message, std::string_view trace) {
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) {
                err << "[" << engine::Log::LevelName(level) << "] " << message << "\n" << trace;
            }
        });
    assembly_->engine().log().SetStackTraceSource(&ThrowTrace::OfCurrentException);
}

GameBoot::~GameBoot() {
    // The game's objects go first, saving what they keep; then the run has ended cleanly.
    assembly_.reset();
    // After a fatal exception the marker is left unended, so that the next start finds the crash
    // recorded there.
    if (marker_ && !endedOnException_) {
        marker_->End();
    }
}

bool GameBoot::RunFrame(const std::function<void()>& frame, std::ostream& err) {
    try {
        frame();
        return true;
    } catch (...) {
        // This has to stay inside the handler: the function rethrows the current exception to read
        // it, and a bare throw with none being handled would terminate the program.
        ReportFatalException(err);
        return false;
    }
}

void GameBoot::ReportFatalException(std::ostream& err) {
    std::string what = "an exception that is not a std::exception";
    try {
        // Throwing again sorts the exception by type: a std::exception gives its what(), while a
        // thrown int, say, keeps the text set above. The outer handler is still active afterwards,
        // so the trace below is still asked for with an exception current.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string trace = ThrowTrace::OfCurrentException();
    std::string message = "Unhandled exception: " + what;
    engine().log().Exception(message, trace);
    // Set before the replay is saved, so that the marker stays unended even if the saving throws.
    endedOnException_ = true;
    // The play that led here, so that the crash can be played again as the player saw it.
    std::string replay;
    // Without a keeper, replay stays empty and both messages below leave that part out.
    if (engine::ReplayKeeper* keeper = engine().application().replayKeeper()) {
        engine::Result<std::filesystem::path> saved = keeper->SaveRecent();
        replay = saved ? "the last minutes of play are in the replay " + saved.Value().string()
                       : "the last minutes of play could not be kept: " + saved.Error();
    }
    if (marker_) {
        marker_->RecordFatal(message + "\n" + trace + (replay.empty() ? "" : "\n" + replay));
    }
    err << "bellhop: the game stopped on an exception: " << what
        << (replay.empty() ? "" : " (" + replay + ")") << "\n";
}

bool GameBoot::Load(const SettingsOpener& openSettings, const BeforeStartScene& beforeStartScene,
                    std::ostream& err) {
    if (std::optional<std::string> failed = assembly_->Load(openSettings)) {
        err << "bellhop: " << *failed << "\n";
        return false;
    }
    engine::Engine& engine = assembly_->engine();
    // The assembly is given these objects by reference or pointer in Start, so they are members,
    // and the destructor resets the assembly before they go.
    advertising_ = std::make_unique<LoggedAdvertising>(engine.log());
    adsMediator_ = std::make_unique<NoVideoAdsMediator>(engine.log());
    // A run kept in memory (tests) has no data folder, so no session marker either.
    std::optional<engine::CrashReport> lastCrash;
    if (options_.dataDir) {
        std::string markerWarning;
        // A run whose assembly fails to load returns before this and leaves the previous marker as
        // it was. A boot that fails later, in the hook or in Start, still ends the marker in the
        // destructor and does not count as a crash.
        marker_ = SessionMarker::Begin(*options_.dataDir, markerWarning);
        if (!markerWarning.empty()) {
            engine.log().Warning("Session marker: " + markerWarning);
        }
        lastCrash = marker_->lastCrashReport();
    }
    engine.application().SetFacts(DesktopFacts::Make(
        options_, options_.dataDir.value_or(std::filesystem::path()), lastCrash));
    if (engine.application().isDevelopmentBuild()) {
        simulatedAdsMediator_ = std::make_unique<SimulatedVideoAdsMediator>(engine);
    }
    if (beforeStartScene) {
        if (std::optional<std::string> failed = beforeStartScene(*this)) {
            err << "bellhop: " << *failed << "\n";
            return false;
        }
    }
    if (std::optional<std::string> failed = assembly_->Start(
            *advertising_, adsMediator_.get(), options_.scene, simulatedAdsMediator_.get())) {
        err << "bellhop: " << *failed << "\n";
        return false;
    }
    return true;
}

int GameBoot::Finish(int64_t frames, double simSeconds, std::ostream& err) {
    if (!options_.report) {
        return 0;
    }
    // The wall time counts from the constructor, so it includes loading as well as play.
    RunReport report = assembly_->Report(
        frames, simSeconds,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count());
    // The local is called failure because one called failed would hide the exit code returned
    // below.
    if (std::optional<std::string> failure = report.WriteTo(*options_.report)) {
        err << "bellhop: " << *failure << "\n";
        return failed;
    }
    return 0;
}

/*
 * Records a run by feeding one PlayRecorder into up to two sinks, a replay file and a ring of
 * recent play. The wrapped opener fills starting_ while the settings open, Begin moves that data
 * into the replay header and attaches the sinks, and Finish ends the file. The opener must
 * therefore have run before Begin, and this object must outlive the opener, which keeps a pointer
 * to it. With neither sink wanted, the opener is passed through as it came and the other two steps
 * do nothing.
 */
#include "app/PlayRecording.h"

#include <ostream>

#include "app/DesktopFacts.h"
#include "engine/core/Engine.h"
#include "platform/replay/PlayRecorder.h"
#include "platform/replay/ReplayHeader.h"
#include "platform/replay/ReplayRing.h"
#include "platform/replay/ReplayWriter.h"

PlayRecording::PlayRecording(const RunOptions& options, ReplayRingLimits ringLimits)
    : options_(options),
      toFile_(options.record.has_value()),
      toRing_(!options.replay && DesktopFacts::DevelopmentRun(options)),
      ringLimits_(ringLimits) {}

PlayRecording::~PlayRecording() = default;

GameBoot::SettingsOpener PlayRecording::WrapOpener(GameBoot::SettingsOpener open) {
    if (!active()) {
        return open;
    }
    return [this, open](engine::Log& log,
                        std::string& error) -> std::unique_ptr<engine::SettingsBackend> {
        std::unique_ptr<engine::SettingsBackend> backend = open(log, error);
        if (!backend) {
            return nullptr;
        }
        // The copy is made before the backend is handed on, so nothing the game writes through it
        // can get into the recorded start. If the copy fails, the backend is dropped and the
        // caller gets null with the reason in error.
        if (!backend->ReadAll(starting_.settings)) {
            error = "cannot read the settings to record them: " + backend->LastError();
            return nullptr;
        }
        if (options_.dataDir) {
            if (std::optional<std::string> failed = starting_.TakeFiles(*options_.dataDir, true)) {
                error = "cannot record the data folder: " + *failed;
                return nullptr;
            }
        }
        return backend;
    };
}

std::optional<std::string> PlayRecording::Begin(GameBoot& boot) {
    if (!active()) {
        return std::nullopt;
    }
    engine::Engine& engine = boot.engine();
    engine_ = &engine;
    ReplayHeader header;
    header.version = engine.application().version();
    header.seed = boot.seed();
    header.frameTime = options_.fixedDeltaTime;
    header.scene = options_.scene;
    header.autoplay = options_.autoplay ? "pointer" : "none";
    header.developmentBuild = engine.application().isDevelopmentBuild();
    if (options_.safeArea) {
        const RunOptions::SafeAreaInsets& insets = *options_.safeArea;
        header.safeArea = {insets.left, insets.top, insets.right, insets.bottom};
    }
    header.start = StartState::Capture(engine);
    header.data = std::move(starting_);
    recorder_ = std::make_unique<PlayRecorder>(engine, options_.fixedDeltaTime);
    // The file comes first because the ring below moves the header away. A file that cannot be
    // opened returns before the ring is made known to the application.
    if (toFile_) {
        engine::Result<std::unique_ptr<ReplayWriter>> opened =
            ReplayWriter::Open(*options_.record, header);
        if (!opened) {
            return opened.Error();
        }
        writer_ = std::move(opened).Value();
        recorder_->AddSink(*writer_);
    }
    if (toRing_) {
        ring_ = std::make_unique<ReplayRing>(engine, boot.settings(),
                                             options_.dataDir.value_or(std::filesystem::path()),
                                             std::move(header), ringLimits_);
        recorder_->AddSink(*ring_);
        engine.application().SetReplayKeeper(ring_.get());
    }
    return std::nullopt;
}

bool PlayRecording::Finish(std::ostream& err) {
    // The application holds a plain pointer to the ring, which this object owns, so it is
    // withdrawn here while the engine is still alive; Finish must run before the GameBoot is
    // destroyed.
    if (engine_ != nullptr && ring_) {
        engine_->application().SetReplayKeeper(nullptr);
    }
    if (!writer_) {
        return true;
    }
    std::optional<std::string> failed = writer_->Finish(recorder_->frames());
    // Dropped on success and failure alike, so a second call returns true without ending the file
    // again.
    writer_.reset();
    if (failed) {
        err << "bellhop: " << *failed << "\n";
        return false;
    }
    return true;
}

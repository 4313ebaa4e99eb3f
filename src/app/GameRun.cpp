/*
 * Steps the booted game, counts its frames and seconds, and decides when the run is over. Frame
 * steps the engine through GameBoot::RunFrame and asks Over about the new totals; IsLastFrame asks
 * about the totals one more frame would give and changes nothing. A single frame of another length
 * clears fixedSteps_ for good, and from then on the reported time, and the end of a run given no
 * frame count, follow the summed seconds.
 */
#include "app/GameRun.h"

#include <algorithm>
#include <cmath>

#include "app/GameBoot.h"
#include "engine/core/Engine.h"

int64_t GameRun::FramesToRun(const RunOptions& options) {
    if (options.frames) {
        return *options.frames;
    }
    double seconds = options.seconds.value_or(RunOptions::defaultSeconds);
    double frames = seconds / options.fixedDeltaTime;
    // Written as a negation so that NaN ends here too; anything below 9.0e18 fits an int64_t in
    // the casts that follow.
    if (!(frames < 9.0e18)) {
        return INT64_MAX;
    }
    // 2 s of 1/60 s frames is 120 frames, not 121 for a rounding error.
    double nearest = std::round(frames);
    if (std::abs(frames - nearest) < 1e-6 * std::max(1.0, nearest)) {
        return std::max<int64_t>(1, static_cast<int64_t>(nearest));
    }
    // A part frame counts as a whole one: 0.05 s of 0.02 s frames is 2.5, so 3 frames run.
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(frames)));
}

GameRun::GameRun(GameBoot& boot, RunOptions options, std::ostream& err)
    : boot_(boot), options_(std::move(options)), err_(&err) {
    if (options_.autoplay) {
        player_.emplace(boot_.engine());
    }
}

engine::Engine& GameRun::engine() {
    return boot_.engine();
}

bool GameRun::Frame(double frameTime) {
    if (!boot_.RunFrame([&] { boot_.engine().Step(frameTime); }, *err_)) {
        threw_ = true;
        return false;
    }
    ++frames_;
    summedSeconds_ += frameTime;
    fixedSteps_ = fixedSteps_ && frameTime == options_.fixedDeltaTime;
    return !Over(frames_, summedSeconds_, fixedSteps_);
}

bool GameRun::IsLastFrame(double frameTime) const {
    return Over(frames_ + 1, summedSeconds_ + frameTime,
                fixedSteps_ && frameTime == options_.fixedDeltaTime);
}

double GameRun::simSeconds() const {
    return fixedSteps_ ? static_cast<double>(frames_) * options_.fixedDeltaTime : summedSeconds_;
}

bool GameRun::Over(int64_t frames, double simSeconds, bool fixedSteps) const {
    if (!options_.frames && !options_.seconds && !options_.headless) {
        return false;
    }
    if (options_.frames || fixedSteps) {
        return frames >= FramesToRun(options_);
    }
    // The slack absorbs rounding in the sum: ten frames of 0.1 s add up to just under 1.0 and
    // still end a 1 s run.
    return simSeconds >= options_.seconds.value_or(RunOptions::defaultSeconds) - 1e-9;
}

int GameRun::Finish(std::ostream& err) {
    // A run that threw sends no quit notification and writes no report.
    if (threw_) {
        return GameBoot::failed;
    }
    boot_.engine().SendApplicationQuit();
    return boot_.Finish(frames_, simSeconds(), err);
}

/*
 * Keeps recent play in memory as replay lines and writes it to a file on request. The run itself
 * gives the first start, and each "Gameplay" scene that can be captured adds another, with its own
 * head and the place where its lines begin. OnFrame appends lines to blocks and drops the oldest
 * starts by age and size. Starts refer to blocks by a running number, of which `firstBlock_` is
 * the front one's, so releasing blocks at the front leaves them valid. Text joins the oldest
 * start's head with the lines after it, and SaveRecent stores the result.
 */
#include "platform/replay/ReplayRing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "platform/replay/ReplayText.h"

namespace {

// Spare blocks kept for use again.
constexpr size_t spareBlocks = 2;

// Meant for 0 to 99, with a leading zero: 7 gives "07". From 100 up the first character would no
// longer be a digit.
std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

// "replay-20240501-093000" for the local time.
std::string SaveName(engine::Clock::LocalTime now) {
    using namespace std::chrono;
    // Midnight of the local day: the date comes from it, and what is left of `now` is the time of
    // day, cut to whole seconds.
    local_days day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss<seconds> time{floor<seconds>(now - day)};
    return "replay-" + std::to_string(static_cast<int>(date.year())) +
           TwoDigits(static_cast<int>(static_cast<unsigned>(date.month()))) +
           TwoDigits(static_cast<int>(static_cast<unsigned>(date.day()))) + "-" +
           TwoDigits(static_cast<int>(time.hours().count())) +
           TwoDigits(static_cast<int>(time.minutes().count())) +
           TwoDigits(static_cast<int>(time.seconds().count()));
}

}  // namespace

ReplayRing::ReplayRing(engine::Engine& engine, engine::SettingsStore& settings,
                       std::filesystem::path dataFolder, ReplayHeader runStart,
                       ReplayRingLimits limits)
    : engine_(engine),
      settings_(settings),
      dataFolder_(std::move(dataFolder)),
      facts_(runStart),
      limits_(limits) {
    // `facts_` took its copy of `runStart` in the initializers, before the move below. Without its
    // data it serves as the pattern for later starts, which read their own settings and files.
    Start start;
    start.header = std::move(runStart);
    starts_.push_back(std::move(start));
    facts_.data = {};
    // The handler holds `this`, so the ring must stay at one address while it is subscribed.
    building_ = engine.scenes().OnSceneBuilding().Subscribe(
        [this](const std::string& scene) { OnSceneBuilding(scene); });
}

void ReplayRing::OnSceneBuilding(const std::string& scene) {
    // A match is a start the game can be put in again; a held key or finger is not part of
    // the saved state, so a start with one is let go by.
    if (scene != "Gameplay" || engine_.input().AnythingHeld()) {
        return;
    }
    Start start;
    start.header = facts_;
    start.header.scene = scene;
    start.header.start = StartState::Capture(engine_);
    // A failure here or below returns before the start is added; the frames then go on being kept
    // for the starts already there.
    if (!settings_.ReadAll(start.header.data.settings)) {
        engine_.log().Warning(
            "Replay ring: the match's start is not kept, the settings could not be read");
        return;
    }
    if (!dataFolder_.empty()) {
        if (std::optional<std::string> failed = start.header.data.TakeFiles(dataFolder_, false)) {
            engine_.log().Warning("Replay ring: the match's start is not kept: " + *failed);
            return;
        }
    }
    // `frames_` is one past the last frame seen, which is the number the match's first frame will
    // have.
    start.firstFrame = frames_;
    start.startSeconds = seconds_;
    if (blocks_.empty()) {
        start.block = firstBlock_;
        start.offset = 0;
    } else {
        // Marks the end of what is stored, where the next line would go. With `firstBlock_` at 5
        // and three blocks, the last holding 1200 bytes, that is block 7, offset 1200. Should the
        // next line open block 8 instead, Text finds nothing after that offset and moves on to it.
        start.block = firstBlock_ + blocks_.size() - 1;
        start.offset = blocks_.back().size();
    }
    starts_.push_back(std::move(start));
}

void ReplayRing::OnFrame(int64_t index, double frameTime, std::string_view line) {
    frames_ = index + 1;
    // Without a start there is nothing the line could be replayed from, so only the frame and time
    // counts go on.
    if (!starts_.empty() && !line.empty()) {
        Append(line);
    }
    seconds_ += frameTime;
    // The oldest start goes only when the next one alone covers the time to keep. If that is 300
    // seconds and the starts are at 0 and 200, the first stays until second 500.
    while (starts_.size() >= 2 && seconds_ - starts_[1].startSeconds >= limits_.keepSeconds) {
        DropOldestStart();
    }
    // Dropping a start may free no bytes when the next one begins in the same block, hence the
    // loop. It ends because DropEverything releases all blocks.
    while (bytes_ > limits_.maxBytes) {
        if (starts_.size() >= 2) {
            DropOldestStart();
        } else {
            DropEverything();
        }
    }
}

void ReplayRing::Append(std::string_view line) {
    // A line is kept whole in one block, which Text relies on when it looks for line ends. One
    // longer than `blockSize` gets a block to itself that grows to fit.
    if (blocks_.empty() || blocks_.back().size() + line.size() > blockSize) {
        if (!spare_.empty()) {
            blocks_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        } else {
            blocks_.emplace_back();
            blocks_.back().reserve(blockSize);
        }
    }
    blocks_.back().insert(blocks_.back().end(), line.begin(), line.end());
    bytes_ += line.size();
}

void ReplayRing::ReleaseFrontBlock() {
    std::vector<char> block = std::move(blocks_.front());
    blocks_.pop_front();
    ++firstBlock_;
    bytes_ -= block.size();
    // A block that grew beyond the usual size is freed, so that the spares do not hold on to its
    // memory.
    if (spare_.size() < spareBlocks && block.capacity() <= blockSize) {
        block.clear();
        spare_.push_back(std::move(block));
    }
}

// Needs at least two starts, because it reads the new front after the pop. Blocks before that
// start's own are released; older bytes in the same block stay until the block goes.
void ReplayRing::DropOldestStart() {
    starts_.pop_front();
    while (!blocks_.empty() && firstBlock_ < starts_.front().block) {
        ReleaseFrontBlock();
    }
}

void ReplayRing::DropEverything() {
    starts_.clear();
    while (!blocks_.empty()) {
        ReleaseFrontBlock();
    }
    engine_.log().Warning(
        "Replay ring: the play since the last match's start outgrew the ring; nothing can be "
        "saved until the next match starts");
}

double ReplayRing::KeptSeconds() const {
    return starts_.empty() ? 0.0 : seconds_ - starts_.front().startSeconds;
}

std::optional<int64_t> ReplayRing::firstFrame() const {
    if (starts_.empty()) {
        return std::nullopt;
    }
    return starts_.front().firstFrame;
}

std::optional<std::string> ReplayRing::Text() const {
    if (starts_.empty()) {
        return std::nullopt;
    }
    const Start& start = starts_.front();
    std::string text;
    start.header.AppendTo(text);
    // The difference is the place of the start's block in the deque; it cannot fall below 0, since
    // blocks are released only up to the oldest start's.
    for (size_t i = start.block - firstBlock_; i < blocks_.size(); ++i) {
        const std::vector<char>& block = blocks_[i];
        size_t at = i == start.block - firstBlock_ ? start.offset : 0;
        while (at < block.size()) {
            // Each line starts with its frame's number in the run; the replay counts from its
            // own start.
            size_t space = at;
            while (space < block.size() && block[space] != ' ' && block[space] != '\n') {
                ++space;
            }
            std::optional<int64_t> frame =
                ReplayText::ParseInt(std::string_view(block.data() + at, space - at));
            // In a start whose first frame is 1200, the line of frame 1250 is written as 50. The
            // rest of the line is copied as it is.
            ReplayText::AppendNumber(text, frame.value_or(0) - start.firstFrame);
            size_t end = space;
            while (end < block.size() && block[end] != '\n') {
                ++end;
            }
            text.append(block.data() + space, block.data() + std::min(end + 1, block.size()));
            at = end + 1;
        }
    }
    // Frames without a line leave no other trace, so the count is what tells how long play went on
    // after the last line.
    text += "end ";
    ReplayText::AppendNumber(text, frames_ - start.firstFrame);
    text += '\n';
    return text;
}

engine::Result<std::filesystem::path> ReplayRing::SaveRecent() {
    using Saved = engine::Result<std::filesystem::path>;
    std::optional<std::string> text = Text();
    if (!text) {
        return Saved::Failure(
            "no play is kept: the last match started too long ago, so the next one's start is "
            "awaited");
    }
    if (dataFolder_.empty()) {
        return Saved::Failure("the run has no data folder to save the replay in");
    }
    std::filesystem::path folder = dataFolder_ / "replays";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Saved::Failure("cannot make the folder " + folder.string() + ": " + error.message());
    }
    std::string name = SaveName(engine_.clock().Now());
    std::filesystem::path file = folder / (name + ".replay");
    // Two saves within one second would share a name; the later ones get "-2", "-3" and so on.
    for (int n = 2; std::filesystem::exists(file, error); ++n) {
        file = folder / (name + "-" + std::to_string(n) + ".replay");
    }
    // Written under another name and renamed at the end, so a half-written file does not appear as
    // a replay.
    std::filesystem::path writing = file;
    writing += ".writing";
    {
        std::ofstream out(writing, std::ios::binary | std::ios::trunc);
        out << *text;
        // Closed before the check because buffered text may fail only when it is flushed.
        out.close();
        if (!out) {
            // Read before the removal below, which may change errno.
            std::string why = std::strerror(errno);
            std::filesystem::remove(writing, error);
            return Saved::Failure("cannot write the replay " + file.string() + ": " + why);
        }
    }
    std::filesystem::rename(writing, file, error);
    if (error) {
        return Saved::Failure("cannot write the replay " + file.string() + ": " + error.message());
    }
    engine_.log().Info("Saved the last " + std::to_string(static_cast<int>(KeptSeconds())) +
                       " s of play as the replay " + file.string());
    return file;
}

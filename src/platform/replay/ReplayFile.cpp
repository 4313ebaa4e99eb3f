/*
 * Reads a replay's text line by line through four stages: version line, head, frames, and the end
 * line, after which nothing may follow. Load reads the file and passes its text to Parse, which
 * hands head lines to ReplayHeader and frame lines to ReplayFrame and stops at the first error,
 * with the line number in the message. Gaps between frame numbers stand for frames without lines.
 */
#include "platform/replay/ReplayFile.h"

#include <optional>

#include "engine/resources/TextFile.h"
#include "platform/replay/ReplayText.h"

engine::Result<ReplayFile> ReplayFile::Load(const std::filesystem::path& file) {
    engine::Result<std::string> text = engine::TextFile::Read(file, "the replay");
    if (!text) {
        return engine::Result<ReplayFile>::Failure(text.Error());
    }
    return Parse(text.Value(), file.string());
}

engine::Result<ReplayFile> ReplayFile::Parse(std::string_view text, const std::string& name) {
    int64_t lineNumber = 0;
    auto fail = [&](const std::string& what) {
        return engine::Result<ReplayFile>::Failure("the replay " + name + ", line " +
                                                   std::to_string(lineNumber) + ": " + what);
    };
    ReplayFile replay;
    std::string versionLine = std::string(ReplayHeader::magic) + " ";
    ReplayText::AppendNumber(versionLine, static_cast<int64_t>(ReplayHeader::format));
    enum class Part { Version, Head, Frames, Ended } part = Part::Version;
    uint32_t seen = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        ++lineNumber;
        if (end == std::string_view::npos) {
            // The last line of a run that was stopped while it was being written.
            if (part == Part::Frames) {
                // This leaves the loop with the stage still at Frames, which marks the replay as
                // cut short below. An end line without its line break is dropped the same way.
                break;
            }
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        switch (part) {
            case Part::Version: {
                if (line == versionLine) {
                    part = Part::Head;
                    break;
                }
                std::string_view magic = ReplayHeader::magic;
                // The right magic with another format number gets a message of its own. The match
                // also guarantees that the substr in that message starts within the line.
                if (line.substr(0, magic.size() + 1) == versionLine.substr(0, magic.size() + 1)) {
                    return fail(
                        "a replay of format '" + std::string(line.substr(magic.size() + 1)) +
                        "', and this game reads format " + std::to_string(ReplayHeader::format));
                }
                return fail("not a replay: its first line is not '" + versionLine + "'");
            }
            case Part::Head:
                if (line == "frames") {
                    // ReadLine and Missing share "seen", so a head that lacks something is refused
                    // only here, once it is over.
                    if (std::optional<std::string> missing = ReplayHeader::Missing(seen)) {
                        return fail(*missing);
                    }
                    part = Part::Frames;
                } else if (std::optional<std::string> wrong = replay.header_.ReadLine(line, seen)) {
                    return fail(*wrong);
                }
                break;
            case Part::Frames: {
                if (line.substr(0, 4) == "end ") {
                    std::optional<int64_t> count = ReplayText::ParseInt(line.substr(4));
                    // With -1 for no frames, "end 0" is accepted. After a last line for frame 41
                    // the count must be at least 42, and 50 means that frames 42 to 49 had no
                    // lines.
                    int64_t last = replay.frames_.empty() ? -1 : replay.frames_.back().index;
                    if (!count || *count <= last) {
                        return fail("the end line gives the number of frames, past the last one");
                    }
                    replay.frameCount_ = *count;
                    part = Part::Ended;
                    break;
                }
                ReplayFrame frame;
                if (std::optional<std::string> wrong = ReplayFrame::Parse(line, frame)) {
                    return fail(*wrong);
                }
                if (!replay.frames_.empty() && frame.index <= replay.frames_.back().index) {
                    return fail("frame " + std::to_string(frame.index) + " comes after frame " +
                                std::to_string(replay.frames_.back().index));
                }
                replay.frames_.push_back(std::move(frame));
                break;
            }
            case Part::Ended:
                return fail("there is more after the end line");
        }
    }
    if (part == Part::Version || part == Part::Head) {
        ++lineNumber;
        return fail(part == Part::Version ? "the file is empty" : "the file ends in its head");
    }
    if (part == Part::Frames) {
        replay.cutShort_ = true;
        // Frames without lines after the last whole line cannot be known, so the count ends with
        // it: a last frame 41 gives 42.
        replay.frameCount_ = replay.frames_.empty() ? 0 : replay.frames_.back().index + 1;
    }
    return replay;
}

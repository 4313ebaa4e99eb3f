#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "platform/replay/ReplayFrame.h"
#include "platform/replay/ReplayHeader.h"

// A replay file read whole (docs/replays.md): the head, the frames that have lines, and how
// many frames the recording stepped. A file that is not a replay, or is damaged anywhere,
// is refused with one line naming the file and the line: "the replay run.replay, line 12:
// frame 40: 'keydown=f9' names no key ...". A recording whose run was cut short (killed
// before its end line was written) reads as far as its last whole line and says so.
class ReplayFile {
public:
    static engine::Result<ReplayFile> Load(const std::filesystem::path& file);
    // `name` names the text in messages.
    static engine::Result<ReplayFile> Parse(std::string_view text, const std::string& name);

    const ReplayHeader& header() const { return header_; }
    const std::vector<ReplayFrame>& frames() const { return frames_; }
    // The frames the recording stepped, with or without lines of their own.
    int64_t frameCount() const { return frameCount_; }
    // The file has no end line: the run that wrote it was stopped.
    bool cutShort() const { return cutShort_; }

private:
    ReplayHeader header_;
    std::vector<ReplayFrame> frames_;
    int64_t frameCount_ = 0;
    bool cutShort_ = false;
};

#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "platform/replay/RecordingSink.h"

struct ReplayHeader;

// Writes a recording of play into a replay file (`--record FILE`): the head at once, then
// the frames' lines through a buffer of its own, written out when it fills and after every
// second of play, so a run that is killed leaves all but its last second. Finish writes the
// end line. A write that fails (a full disk) stops the writing and is named by Finish.
class ReplayWriter final : public RecordingSink {
public:
    // Creates (or empties) `file` and writes the head; one line naming the file when it cannot.
    static engine::Result<std::unique_ptr<ReplayWriter>> Open(const std::filesystem::path& file,
                                                              const ReplayHeader& header);
    ReplayWriter(std::filesystem::path file, std::FILE* stream);
    ~ReplayWriter() override;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void OnFrame(int64_t index, double frameTime, std::string_view line) override;
    // The end line after `frames` frames, and the file closed; one line naming the file when
    // anything could not be written.
    std::optional<std::string> Finish(int64_t frames);

private:
    static constexpr size_t bufferSize = 64 * 1024;
    static constexpr double flushSeconds = 1.0;

    void Write(std::string_view text);
    void Flush();

    std::filesystem::path file_;
    std::FILE* stream_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
    double sinceFlush_ = 0.0;
    // What went wrong first, when something did.
    std::string failure_;
};

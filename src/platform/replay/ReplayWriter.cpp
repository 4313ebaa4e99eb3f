/*
 * Collects a recording's text in one memory buffer and hands it to the file in large pieces.
 * OnFrame and Finish go through Write, which fills the buffer, and Flush, which empties it. The
 * first failure is kept in failure_ and turns later writes into nothing, until Open or Finish
 * returns it. Finish closes the stream, so no frame may follow it.
 */
#include "platform/replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include "platform/replay/ReplayHeader.h"
#include "platform/replay/ReplayText.h"

engine::Result<std::unique_ptr<ReplayWriter>> ReplayWriter::Open(const std::filesystem::path& file,
                                                                 const ReplayHeader& header) {
    using Opened = engine::Result<std::unique_ptr<ReplayWriter>>;
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (stream == nullptr) {
        return Opened::Failure("cannot write the recording " + file.string() + ": " +
                               std::strerror(errno));
    }
    // The writer owns the stream from here, so the early return below closes it through the
    // destructor.
    auto writer = std::make_unique<ReplayWriter>(file, stream);
    std::string head;
    header.AppendTo(head);
    writer->Write(head);
    // Flushed at once so that a head that cannot be written fails Open rather than a later frame.
    writer->Flush();
    if (!writer->failure_.empty()) {
        return Opened::Failure(writer->failure_);
    }
    return writer;
}

ReplayWriter::ReplayWriter(std::filesystem::path file, std::FILE* stream)
    : file_(std::move(file)), stream_(stream), buffer_(std::make_unique<char[]>(bufferSize)) {
    // This buffer is the only one: each flush goes straight to the file.
    std::setvbuf(stream_, nullptr, _IONBF, 0);
}

// After Finish the stream is null, which keeps it from being closed twice.
ReplayWriter::~ReplayWriter() {
    if (stream_ != nullptr) {
        Flush();
        std::fclose(stream_);
    }
}

void ReplayWriter::OnFrame(int64_t /*index*/, double frameTime, std::string_view line) {
    Write(line);
    sinceFlush_ += frameTime;
    if (sinceFlush_ >= flushSeconds) {
        Flush();
    }
}

void ReplayWriter::Write(std::string_view text) {
    if (!failure_.empty()) {
        return;
    }
    if (used_ + text.size() > bufferSize) {
        Flush();
    }
    // A text larger than the whole buffer goes straight to the file. The flush above has already
    // written what came before it, so the order holds.
    if (text.size() > bufferSize) {
        if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
            failure_ = "cannot write the recording " + file_.string() + ": " + std::strerror(errno);
        }
        return;
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void ReplayWriter::Flush() {
    sinceFlush_ = 0.0;
    if (used_ > 0 && failure_.empty()) {
        if (std::fwrite(buffer_.get(), 1, used_, stream_) != used_) {
            failure_ = "cannot write the recording " + file_.string() + ": " + std::strerror(errno);
        }
    }
    // Emptied after a failure too, since that text can no longer be written.
    used_ = 0;
}

std::optional<std::string> ReplayWriter::Finish(int64_t frames) {
    std::string end = "end ";
    ReplayText::AppendNumber(end, frames);
    end += '\n';
    Write(end);
    Flush();
    // Closing can report an error of its own, but it does not replace an earlier one.
    if (std::fclose(stream_) != 0 && failure_.empty()) {
        failure_ = "cannot write the recording " + file_.string() + ": " + std::strerror(errno);
    }
    stream_ = nullptr;
    if (!failure_.empty()) {
        return failure_;
    }
    return std::nullopt;
}

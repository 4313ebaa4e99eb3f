/*
 * Encodes a PcmBuffer to an Ogg Vorbis file and returns an error text, or nothing on success.
 * Samples go in blocks through libvorbis, which yields packets; libogg gathers the packets into
 * pages, and WritePage puts those in the file. The three header packets must come before the
 * audio, and a final write of 0 frames makes the encoder hand over what it still holds. Encoder
 * owns the library state, so each early return releases it.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "PcmBuffer.h"

namespace {

constexpr int serialNumber = 0x42656c6c;
constexpr int framesPerWrite = 4096;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libvorbis's state for one stream, cleared however the encoding ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once the analysis, block and stream states are initialised; until then the destructor
    // clears just the comment and info.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            // Cleared in reverse order of set-up, with `info` last because the analysis state
            // refers to it.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool WritePage(const ogg_page& page, std::FILE* file) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

std::optional<std::string> OggWriter::Write(const PcmBuffer& pcm, const std::filesystem::path& file,
                                            float quality) {
    Encoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, pcm.channels(), PcmBuffer::sampleRate, quality) !=
        0) {
        return "the Vorbis encoder refused " + std::to_string(pcm.channels()) + " channels";
    }
    vorbis_comment_add_tag(&encoder.comment, "ENCODER", "bellhop_soundgen");
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    ogg_stream_init(&encoder.stream, serialNumber);
    encoder.analysing = true;

    // The deleter does not run on a null pointer, so a failed open closes nothing.
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return "cannot write " + file.string();
    }
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&encoder.stream, &header);
    ogg_stream_packetin(&encoder.stream, &commentHeader);
    ogg_stream_packetin(&encoder.stream, &codeHeader);
    ogg_page page;
    bool written = true;
    // Flushing forces the headers out even if they don't fill a page, so that audio begins on a
    // fresh page as the format requires.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        // After one failed write no more pages are written, but the loops run on to their end and
        // the error is reported once.
        written = written && WritePage(page, out.get());
    }

    size_t frames = pcm.frames();
    int channels = pcm.channels();
    size_t next = 0;
    bool ended = false;
    while (!ended) {
        // Reaches 0 when the samples run out, or at once for an empty buffer; that pass ends the
        // stream.
        int count = static_cast<int>(std::min<size_t>(framesPerWrite, frames - next));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
            for (int i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The buffer is interleaved, while libvorbis wants one array per channel.
                    buffer[c][i] = pcm.samples()[(next + static_cast<size_t>(i)) * channels + c];
                }
            }
            next += static_cast<size_t>(count);
        }
        // A write of 0 frames marks the end of the stream.
        vorbis_analysis_wrote(&encoder.dsp, count);
        // One write can complete several blocks or none, so each stage is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
            vorbis_analysis(&encoder.block, nullptr);
            vorbis_bitrate_addblock(&encoder.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) != 0) {
                ogg_stream_packetin(&encoder.stream, &packet);
                while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                    written = written && WritePage(page, out.get());
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        // Pushes out a page still waiting to fill, then ends the loop even if no page carried the
        // end-of-stream mark.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&encoder.stream, &page) != 0) {
                written = written && WritePage(page, out.get());
                ended = ended || ogg_page_eos(&page) != 0;
            }
            ended = true;
        }
    }
    // The flush brings out errors in data still buffered, which the closer would not report.
    if (!written || std::fflush(out.get()) != 0) {
        return "cannot write " + file.string();
    }
    return std::nullopt;
}

/*
 * Encodes a known tone to Ogg Vorbis with libvorbis, decodes it with `ClipDecoder` and checks
 * length, channels and loudness. Making the files in a temporary folder lets the tests choose
 * channel count and sample rate freely. Vorbis is lossy, so the comparisons allow a margin. Files
 * that cannot be decoded must come back as an error with a fixed text.
 */
#include "platform/sdl/ClipDecoder.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "engine/TempFolder.h"

namespace {

// Writes `seconds` of a 440 Hz tone at half scale, every channel alike.
void WriteTone(const std::filesystem::path& file, int channels, int rate, float seconds) {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    // A fatal assertion leaves just this function, so the caller has to check for it before using
    // the file.
    ASSERT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ogg_page page;
    auto write = [out](const ogg_page& p) {
        std::fwrite(p.header, 1, static_cast<size_t>(p.header_len), out);
        std::fwrite(p.body, 1, static_cast<size_t>(p.body_len), out);
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) {
        ogg_stream_packetin(&stream, &header);
    }
    // Flushing here puts the three header packets on pages of their own, so the audio starts on a
    // new page as the format requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        write(page);
    }
    int frames = static_cast<int>(seconds * static_cast<float>(rate));
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            buffer[c][i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) /
                                           static_cast<float>(rate));
        }
    }
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames tells the encoder that the stream ends; without it the last blocks would
    // not come out.
    vorbis_analysis_wrote(&dsp, 0);
    // Drains in three layers: a block of samples gives packets, packets fill pages, and pages that
    // are full go to the file.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) {
                write(page);
            }
        }
    }
    // Writes the last page, which `ogg_stream_pageout` may hold back because it is not full.
    while (ogg_stream_flush(&stream, &page) != 0) {
        write(page);
    }
    std::fclose(out);
    ogg_stream_clear(&stream);
    // Released in reverse order of setup: the block depends on the analysis state, which in turn
    // depends on `info`.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

struct Format {
    int channels;
    int rate;
};

class ClipDecoderFormats : public ::testing::TestWithParam<Format> {};

// Whatever the file holds, the mixer gets a second of it as a second of stereo at the
// device's rate, the tone in both channels at its level.
TEST_P(ClipDecoderFormats, AFileBecomesStereoAtTheDevicesRate) {
    engine::test::TempFolder temp;
    std::filesystem::path file = temp.Path() / "tone.ogg";
    ASSERT_NO_FATAL_FAILURE(WriteTone(file, GetParam().channels, GetParam().rate, 1.0f));
    engine::Result<std::vector<int16_t>> decoded = ClipDecoder::Decode(file, 44100);
    ASSERT_TRUE(decoded) << decoded.Error();
    const std::vector<int16_t>& samples = decoded.Value();
    // Left and right samples alternate, so a whole number of frames means an even count.
    ASSERT_EQ(samples.size() % 2, 0u);
    EXPECT_NEAR(static_cast<double>(samples.size() / 2), 44100.0, 44100.0 * 0.01);
    int peak = 0;
    // Looks at the third quarter of the sound, away from both ends. Dividing by 4 before doubling
    // keeps the start even, so `i` is a left sample and `i + 1` its right one: 88200 samples give
    // 44100 to 66150.
    for (size_t i = samples.size() / 4 * 2; i < samples.size() * 3 / 4; i += 2) {
        EXPECT_NEAR(samples[i], samples[i + 1], 2) << "frame " << i / 2;
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    // Half of the 16-bit full scale of 32768 is 16384, and the peak may differ from it by a tenth.
    EXPECT_NEAR(peak, 16384, 16384 * 0.1);
}

// The first format already matches the output. The others need mono spread to two channels, a
// lower rate raised, or a higher rate reduced.
INSTANTIATE_TEST_SUITE_P(Cases, ClipDecoderFormats,
                         ::testing::Values(Format{2, 44100}, Format{1, 44100}, Format{1, 22050},
                                           Format{2, 48000}));

TEST(ClipDecoderTest, AFileThatCannotBeDecodedSaysWhy) {
    engine::test::TempFolder temp;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // decoder opens the file.
    std::ofstream(temp.Path() / "noise.ogg") << "not a sound";
    const std::pair<std::string, std::string> cases[] = {{"noise.ogg", "not an Ogg Vorbis file"},
                                                         {"none.ogg", "cannot be opened"}};
    for (const auto& [name, why] : cases) {
        engine::Result<std::vector<int16_t>> decoded =
            ClipDecoder::Decode(temp.Path() / name, 44100);
        ASSERT_FALSE(decoded) << name;
        EXPECT_EQ(decoded.Error(), why) << name;
    }
}

}  // namespace

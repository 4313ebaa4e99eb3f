/*
 * Reads an Ogg Vorbis file whole into 16-bit samples and brings them to stereo at the wanted rate.
 * Decode checks the format, gathers the samples piece by piece, and calls Convert only when the
 * channels or the rate differ. Conversion happens in one go over the complete sound, so both its
 * input and its output are in memory.
 */
#include "platform/sdl/ClipDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace {

using Decoded = engine::Result<std::vector<int16_t>>;

// The OggVorbis_File is a local variable, so the pointer's deleter must not free it: ov_clear
// releases what it holds and closes the file.
struct VorbisCloser {
    void operator()(OggVorbis_File* vorbis) const { ov_clear(vorbis); }
};

// Samples of `channels` at `rate` into stereo at `sampleRate`, converted in one go.
Decoded Convert(std::vector<int16_t> samples, int channels, int rate, int sampleRate) {
    auto failed = [&] {
        return Decoded::Failure("cannot convert its " + std::to_string(channels) + " channels at " +
                                std::to_string(rate) + " Hz: " + SDL_GetError());
    };
    SDL_AudioCVT conversion;
    // Only a negative answer is an error; 0 means that no conversion is needed.
    if (SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, static_cast<Uint8>(channels), rate,
                          AUDIO_S16SYS, 2, sampleRate) < 0) {
        return failed();
    }
    conversion.len = static_cast<int>(samples.size() * sizeof(int16_t));
    // SDL converts in place and needs len * len_mult bytes. The length is taken before this
    // resize, the pointer after it, since growing can move the samples.
    samples.resize(samples.size() * static_cast<size_t>(conversion.len_mult));
    conversion.buf = reinterpret_cast<Uint8*>(samples.data());
    if (SDL_ConvertAudio(&conversion) != 0) {
        return failed();
    }
    // len_cvt counts bytes: 4000 bytes leave 2000 samples, or 1000 stereo frames.
    samples.resize(static_cast<size_t>(conversion.len_cvt) / sizeof(int16_t));
    samples.shrink_to_fit();
    return samples;
}

}  // namespace

engine::Result<std::vector<int16_t>> ClipDecoder::Decode(const std::filesystem::path& file,
                                                         int sampleRate) {
    OggVorbis_File opened;
    if (int failed = ov_fopen(file.c_str(), &opened); failed != 0) {
        // ov_fopen answers OV_FALSE when the file itself cannot be opened.
        return Decoded::Failure(failed == OV_FALSE ? "cannot be opened" : "not an Ogg Vorbis file");
    }
    std::unique_ptr<OggVorbis_File, VorbisCloser> vorbis(&opened);
    const vorbis_info* info = ov_info(vorbis.get(), -1);
    const int channels = info->channels;
    const long rate = info->rate;
    // These bounds also let the channels fit a Uint8 and the rate an int in Convert.
    if (channels < 1 || channels > 8 || rate <= 0 || rate > 384000) {
        return Decoded::Failure("an unplayable stream of " + std::to_string(channels) +
                                " channels at " + std::to_string(rate) + " Hz");
    }
    std::vector<int16_t> samples;
    // The total serves only to reserve room; a negative answer, when it is not known, is passed
    // over.
    if (ogg_int64_t frames = ov_pcm_total(vorbis.get(), -1); frames > 0) {
        samples.reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    }
    std::array<char, 16384> buffer{};
    // The decoder must write the machine's own byte order, because the bytes are read as int16_t
    // below.
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    for (;;) {
        int section = 0;
        long got = ov_read(vorbis.get(), buffer.data(), static_cast<int>(buffer.size()), bigEndian,
                           2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            return Decoded::Failure("a damaged stream");
        }
        // An Ogg file can chain several streams, each with its own format, while Convert takes one
        // format for the whole sound.
        const vorbis_info* now = ov_info(vorbis.get(), section);
        if (now->channels != channels || now->rate != rate) {
            return Decoded::Failure("a stream that changes its format part-way");
        }
        const auto* read = reinterpret_cast<const int16_t*>(buffer.data());
        // `got` is in bytes, so 4096 of them add 2048 samples.
        samples.insert(samples.end(), read, read + got / static_cast<long>(sizeof(int16_t)));
    }
    if (channels == 2 && rate == sampleRate) {
        return samples;
    }
    return Convert(std::move(samples), channels, static_cast<int>(rate), sampleRate);
}

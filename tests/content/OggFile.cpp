/*
 * Decodes a whole Ogg Vorbis file into interleaved float samples, reporting failure through the
 * error text instead of throwing.
 */
#include "content/OggFile.h"

#include <vorbis/vorbisfile.h>

OggFile OggFile::Read(const std::filesystem::path& file) {
    OggFile ogg;
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        ogg.error = "not an Ogg Vorbis file: " + file.string();
        return ogg;
    }
    vorbis_info* info = ov_info(&vorbis, -1);
    ogg.channels = info->channels;
    ogg.sampleRate = static_cast<int>(info->rate);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
        // Zero is the end of the stream and a negative value an error; either way, samples decoded
        // so far stay in the result.
        if (frames <= 0) {
            if (frames < 0) {
                ogg.error = "a damaged stream in " + file.string();
            }
            break;
        }
        for (long i = 0; i < frames; ++i) {
            // The decoder gives one array per channel, so two stereo frames are stored as channel
            // 0, 1, 0, 1.
            for (int c = 0; c < ogg.channels; ++c) {
                ogg.samples.push_back(pcm[c][i]);
            }
        }
    }
    ov_clear(&vorbis);
    return ogg;
}

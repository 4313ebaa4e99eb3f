#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A rendered sound read back for measurement: Ogg Vorbis decoded to float samples.
struct OggFile {
    int channels = 0;
    int sampleRate = 0;
    // Interleaved, -1 to 1 (a decoder's overshoot may pass 1: that is a clip).
    std::vector<float> samples;
    // Empty when the file was read.
    std::string error;

    static OggFile Read(const std::filesystem::path& file);
    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

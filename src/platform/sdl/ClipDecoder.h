#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"

// Decodes a rendered sound (Ogg Vorbis) into what the voice mixer plays: interleaved
// 16-bit stereo at the device's rate, converted by SDL when the file has another rate or
// channel count. The failure names what is wrong, not the file (the caller names it).
class ClipDecoder {
public:
    static engine::Result<std::vector<int16_t>> Decode(const std::filesystem::path& file,
                                                       int sampleRate);
};

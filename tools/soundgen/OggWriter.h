#pragma once

#include <filesystem>
#include <optional>
#include <string>

class PcmBuffer;

// Encodes a buffer as Ogg Vorbis. The same buffer always gives the same bytes (the stream
// serial number is fixed), so rendering is reproducible.
class OggWriter {
public:
    // Vorbis quality, -0.1 to 1; 0.4 is about 128 kbit/s for stereo music.
    static std::optional<std::string> Write(const PcmBuffer& pcm, const std::filesystem::path& file,
                                            float quality);
};

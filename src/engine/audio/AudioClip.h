#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// A sound the game plays: a small JSON description under assets/ (synthesis parameters or
// note data, read by the platform's audio output) of which the engine itself only needs the
// length in seconds, `length`, which every clip must give. The whole text is kept for the
// platform.
class AudioClip {
public:
    // `path` is the clip's resource path and `source` names the file in errors.
    static Result<AudioClip> FromJson(std::string path, std::string_view text,
                                      std::string_view source);

    const std::string& Path() const { return path_; }
    float Length() const { return length_; }
    // The clip's JSON text as written.
    const std::string& Description() const { return description_; }

private:
    AudioClip() = default;

    std::string path_;
    float length_ = 0.0f;
    std::string description_;
};

}  // namespace engine

/*
 * Checks a sound's JSON for a length that is present and not negative, and keeps the text beside
 * it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/json/JsonReader.h"

namespace engine {

Result<AudioClip> AudioClip::FromJson(std::string path, std::string_view text,
                                      std::string_view source) {
    JsonReader json(text, std::string(source));
    AudioClip clip;
    if (json.BeginObject()) {
        if (json.EnterMember("length")) {
            json.ReadFloat(clip.length_);
            if (!json.Failed() && clip.length_ < 0.0f) {
                json.Fail("a clip cannot be shorter than 0 seconds");
            }
            json.Leave();
        } else if (!json.Failed()) {
            json.Fail(JsonError{std::string(source), "length", "missing (seconds)"});
        }
    }
    if (json.Failed()) {
        return Result<AudioClip>::Failure(json.Error()->ToString());
    }
    clip.path_ = std::move(path);
    // Copies the whole text, so the clip does not depend on the caller's buffer. Failed reads have
    // returned by now, and a length of 0 counts as valid.
    clip.description_ = text;
    return clip;
}

}  // namespace engine

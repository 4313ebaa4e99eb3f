#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

// The ears of the game: the component through which sources reach the platform's sound
// output. The front end puts one on an object that survives scene changes; sources find it
// when they start to play. Without one, sources still keep time and simply are not heard.
class AudioListener final : public Component {
public:
    // No sound device: everything goes to a NullAudioOutput.
    AudioListener() : ownOutput_(std::make_unique<NullAudioOutput>()), output_(ownOutput_.get()) {}
    // The platform's output, which must outlive this component or be let go first.
    explicit AudioListener(AudioOutput& output) : output_(&output) {}

    AudioOutput& output() const { return *output_; }
    // The platform's output goes away before the engine does: from now on sources are
    // heard by nothing.
    void ReleaseOutput() {
        if (!ownOutput_) {
            ownOutput_ = std::make_unique<NullAudioOutput>();
        }
        output_ = ownOutput_.get();
    }

private:
    std::unique_ptr<NullAudioOutput> ownOutput_;
    AudioOutput* output_;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Gives the source on its object a clip drawn from `audioClips` whenever the object is
// shown, and plays it when `playOnAwake`. The draws come from a generator of its own, so
// that showing an object never changes the game's draws.
class PlayRandomSound : public engine::Component {
public:
    explicit PlayRandomSound(std::vector<const engine::AudioClip*> clips, bool play = true)
        : audioClips(std::move(clips)), playOnAwake(play) {}

    std::vector<const engine::AudioClip*> audioClips;
    // The source on the same object when left null.
    engine::AudioSource* audioSource = nullptr;
    bool playOnAwake = true;

    void OnEnable() override;

private:
    engine::Random draws_;
};

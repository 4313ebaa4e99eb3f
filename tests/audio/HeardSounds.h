#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/LifeToken.h"

namespace engine {
class AudioClip;
class Component;
class Engine;
}  // namespace engine

// The ears of a headless test: an audio output that hears what the game plays, as the
// desktop's output would, and keeps a list of every voice started and every one-shot, with
// the channel each plays on. Listen puts it into an engine (on an object kept across scene
// changes) before the game's sources first play; it lets go of the engine's sources as it
// goes, so it may go before the engine does.
//
//     HeardSounds heard;
//     heard.Listen(engine);
//     ... press a button ...
//     EXPECT_EQ(heard.Count(sounds()->Get(GameSounds::Effect::ButtonClick)), 1);
class HeardSounds : public engine::AudioOutput {
public:
    struct Heard {
        const engine::AudioClip* clip = nullptr;
        // The name of the channel it plays on; empty for none.
        std::string channel;
        bool oneShot = false;
    };

    HeardSounds() = default;
    ~HeardSounds() override;
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    void Listen(engine::Engine& engine);

    const std::vector<Heard>& heard() const { return heard_; }
    // How many times `clip` started playing.
    int Count(const engine::AudioClip* clip) const;
    // The channel `clip` last played on; empty when it never played.
    std::string ChannelOf(const engine::AudioClip* clip) const;
    void Clear() { heard_.clear(); }

    void OnVoiceStarted(const Voice& voice) override;
    void OnVoiceChanged(const Voice&) override {}
    void OnVoicePaused(const engine::AudioSource&, bool) override {}
    void OnVoiceStopped(const engine::AudioSource&, bool) override {}
    void OnOneShot(const Voice& voice) override;

private:
    void Hear(const Voice& voice, bool oneShot);

    std::vector<Heard> heard_;
    engine::Ref<engine::Component> listener_;
};

#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
class Component;
class Engine;
}  // namespace engine

// The browser's sound: the engine's sources turned into commands that the front
// (web/src/Sound.ts) plays through Web Audio from the rendered sound files (a clip
// "Audio/Sfx/Coins" plays sounds/Audio/Sfx/Coins.ogg). It puts an AudioListener with this
// output into the engine, kept across scene changes.
//
// Commands pile up in one buffer, `rowFloats` floats each (the Column layout, mirrored by
// web/src/SoundRows.ts), until the front has played them (Clear). Voices are numbered; each
// carries a gain that is its source's volume times its mixer group's level, sent again
// whenever either changes (group levels are looked at every frame, so a channel switched off
// silences what already plays). Pitch is not played (the game uses none).
class WebAudioOutput final : public engine::AudioOutput {
public:
    enum Op { Start, Gain, Loop, Pause, Stop };
    enum Column {
        Operation,
        VoiceNumber,
        ClipNumber,  // Start: which clip (ClipPath)
        Position,    // Start: seconds into the clip
        Level,       // Start and Gain: the linear gain
        Flag,        // Start and Loop: looping; Pause: paused
        rowFloats
    };

    explicit WebAudioOutput(engine::Engine& engine);
    // Lets the engine's listener go.
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    const float* commands() const { return commands_.data(); }
    int commandCount() const { return static_cast<int>(commands_.size()) / rowFloats; }
    void Clear() { commands_.clear(); }
    int ClipCount() const { return static_cast<int>(clips_.size()); }
    // The resource path of a clip number, empty when there is no such number.
    const std::string& ClipPath(int number) const;

    void OnVoiceStarted(const Voice& voice) override;
    void OnVoiceChanged(const Voice& voice) override;
    void OnVoicePaused(const engine::AudioSource& source, bool paused) override;
    void OnVoiceStopped(const engine::AudioSource& source, bool oneShotsToo) override;
    void OnOneShot(const Voice& voice) override;

private:
    struct Playing {
        uint32_t number = 0;
        const engine::AudioSource* source = nullptr;
        bool main = false;
        const engine::AudioMixerGroup* group = nullptr;
        float volume = 1.0f;
        float sentGain = 0.0f;
        bool paused = false;
        bool loop = false;
        // A one-shot is forgotten once it has played its length (the front stops it itself).
        float length = 0.0f;
        float played = 0.0f;
    };

    static float GainOf(const Playing& playing);
    void Begin(const Voice& voice, bool main);
    void Push(Op op, uint32_t voice, float clip, float position, float level, bool flag);
    int NumberOf(const engine::AudioClip& clip);
    // At the start of each frame: group levels looked at again, finished one-shots forgotten.
    void OnFrameStart();

    engine::Engine& engine_;
    engine::Ref<engine::Component> listener_;
    engine::Subscription frameStart_;
    std::vector<float> commands_;
    std::vector<Playing> playing_;
    uint32_t nextVoice_ = 1;
    std::vector<const engine::AudioClip*> clips_;
    std::unordered_map<const engine::AudioClip*, int> clipNumbers_;
};

#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Subscription.h"
#include "platform/sdl/ClipLoader.h"
#include "platform/sdl/VoiceMixer.h"

namespace engine {
class Component;
class Engine;
class Log;
}  // namespace engine

// The desktop's sound: the engine's sources made audible through SDL's audio. Open brings
// up the sound device (44.1 kHz, 16-bit stereo, 512-frame buffers), starts decoding the
// rendered sounds of the sounds folder (a clip "Audio/Sfx/Coins" plays the file
// Audio/Sfx/Coins.ogg there), and puts an AudioListener with this output into the engine,
// kept across scene changes, through which every source is heard.
//
// The voices are mixed by our own VoiceMixer in the device's callback: a voice can start
// part-way into a loop (the fast and the normal match music take over from each other at
// the same share of the clip), and no call takes the device's lock on the game's thread:
// it only writes commands into a fixed ring, allocating nothing once each clip has been
// seen. Each voice's gain is its source's volume times its mixer group's level (read
// again every frame, so a channel's setting applies at once to what plays). Pitch is not
// played (the game uses none).
//
// No sound device (as on CI): one log line, and SDL's dummy driver takes the sound, so
// everything runs the same and nothing is heard. A clip whose file is missing or cannot be
// decoded is one log line naming the file and is silent; a clip asked for while its file
// is still decoding starts when it is ready, at the point it would have reached.
class SdlAudioOutput final : public engine::AudioOutput {
    struct Opened {};

public:
    static constexpr int sampleRate = 44100;
    static constexpr int bufferFrames = 512;

    // Never fails: at worst the output hears everything and plays nothing.
    static std::unique_ptr<SdlAudioOutput> Open(engine::Engine& engine,
                                                const std::filesystem::path& soundsFolder);
    SdlAudioOutput(Opened, engine::Engine& engine, const std::filesystem::path& soundsFolder);
    // Lets the engine's listener go, then closes the device.
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // A device is open (a real one, or the one SDL_AUDIODRIVER names, the dummy one
    // included).
    bool deviceOpen() const { return open_; }
    // The driver playing the sound ("pulseaudio", "dummy", "disk", ...), empty when none.
    const std::string& driver() const { return driver_; }
    // Blocks until every rendered sound is decoded (tests, benchmarks).
    void WaitUntilLoaded();
    // How long the last voice started for `source` waited from the request to its first
    // mixed buffer, once it has been mixed; it then takes up to one more buffer to leave
    // the device.
    std::optional<std::chrono::nanoseconds> StartDelay(const engine::AudioSource& source) const;
    // Commands the ring had no room for, and voices that found no free slot.
    int64_t dropped() const { return dropped_; }

    void OnVoiceStarted(const Voice& voice) override;
    void OnVoiceChanged(const Voice& voice) override;
    void OnVoicePaused(const engine::AudioSource& source, bool paused) override;
    void OnVoiceStopped(const engine::AudioSource& source, bool oneShotsToo) override;
    void OnOneShot(const Voice& voice) override;

private:
    struct Slot {
        const engine::AudioSource* source = nullptr;
        const engine::AudioMixerGroup* group = nullptr;
        const engine::AudioClip* clip = nullptr;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
        float volume = 1.0f;
        float groupDb = 0.0f;
        float sentGain = -1.0f;
        bool used = false;
        bool main = false;
        bool loop = false;
        bool paused = false;
        // Asked for while its file was decoding: started when it is ready.
        bool waiting = false;
        float position = 0.0f;
        std::chrono::steady_clock::time_point askedAt;
    };
    struct ClipState {
        std::optional<size_t> file;
        bool reported = false;
    };

    static void MixHook(void* self, uint8_t* stream, int length);
    bool OpenDevice();
    void Poll();
    bool Active(int slot) const;
    std::optional<int> MainSlot(const engine::AudioSource& source) const;
    std::optional<int> FreeSlot();
    void Start(int slot, const Voice& voice, bool main);
    void Send(int slot);
    void SendStop(int slot);
    float GainOf(Slot& slot) const;
    ClipState& StateOf(const engine::AudioClip& clip);
    void Push(const VoiceCommand& command);

    engine::Log& log_;
    std::filesystem::path folder_;
    bool open_ = false;
    uint32_t device_ = 0;
    std::string driver_;
    VoiceMixer mixer_;
    std::unique_ptr<ClipLoader> loader_;
    std::array<Slot, VoiceMixer::maxVoices> slots_{};
    std::unordered_map<const engine::AudioClip*, ClipState> clips_;
    uint64_t nextStartOrder_ = 0;
    int64_t dropped_ = 0;
    engine::Ref<engine::Component> listener_;
    engine::Subscription frameStart_;
};

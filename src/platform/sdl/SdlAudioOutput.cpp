/*
 * Turns the voice events of the engine's audio sources into commands for a mixer that runs in
 * SDL's audio callback. Each voice holds one entry of slots_, which the event methods and Poll
 * update, while Push hands the changes to the mixer through its command queue. A voice whose clip
 * is still loading waits in its slot without a command until Poll starts it at the position it
 * would have reached. Generation numbers tie what the mixer reports to the start it belongs to, so
 * an old report does not end a newer voice.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

int64_t Nanos(std::chrono::steady_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(engine::Engine& engine,
                                                     const std::filesystem::path& soundsFolder) {
    return std::make_unique<SdlAudioOutput>(Opened{}, engine, soundsFolder);
}

SdlAudioOutput::SdlAudioOutput(Opened, engine::Engine& engine,
                               const std::filesystem::path& soundsFolder)
    : log_(engine.log()), folder_(soundsFolder) {
    // The loader exists only when a device opened; without it Start leaves every slot unused.
    open_ = OpenDevice();
    if (open_) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder_, error)) {
            log_.Error("No rendered sounds in " + folder_.string() + ": the game plays silent");
        }
        loader_ = std::make_unique<ClipLoader>(folder_, sampleRate);
        // Zero means unpause: from here on the callback may run on SDL's audio thread.
        SDL_PauseAudioDevice(device_, 0);
    }
    engine::GameObject& ears = engine.CreateGameObject("AudioListener");
    listener_ = ears.AddComponent<engine::AudioListener>(*this).ref();
    engine.DontDestroyOnLoad(ears);
    frameStart_ = engine.OnFrameStart().Subscribe([this] { Poll(); });
}

SdlAudioOutput::~SdlAudioOutput() {
    // The listener lives in a game object and may already be gone, so the stored reference is
    // checked.
    if (auto* listener = static_cast<engine::AudioListener*>(listener_.Get())) {
        listener->ReleaseOutput();
    }
    // The subscription is dropped before the device and the loader, both of which Poll relies on.
    frameStart_ = {};
    // The mixer may be reading the loader's samples until the device has stopped.
    if (open_) {
        SDL_CloseAudioDevice(device_);
    }
    loader_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::OpenDevice() {
    // Paused until the clips are on their way; SDL converts to whatever the device plays.
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    // Sixteen bits on two channels make four bytes a frame, which MixHook divides by.
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = bufferFrames;
    wanted.callback = &SdlAudioOutput::MixHook;
    wanted.userdata = this;
    auto open = [this, &wanted] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        // No changes to the format are allowed (the last 0), so the callback gets exactly what was
        // asked for.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        return device_ != 0;
    };
    if (!open()) {
        // Copied now, since the second attempt can replace SDL's error text.
        std::string reason = SDL_GetError();
        // Undoes the first attempt, so that open starts the audio subsystem again and the new
        // driver hint is read.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Over SDL_AUDIODRIVER too: whatever it named could not be opened.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool dummy = open();
        // The override was meant for that one attempt only.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        log_.Warning("No sound device (" + reason + "): the game plays silent");
        if (!dummy) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver != nullptr ? driver : "";
    return true;
}

void SdlAudioOutput::MixHook(void* self, uint8_t* stream, int length) {
    // SDL gives the length in bytes: 2048 bytes are 512 stereo frames.
    static_cast<SdlAudioOutput*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

void SdlAudioOutput::WaitUntilLoaded() {
    if (loader_) {
        loader_->WaitUntilDone();
    }
    // Starts the voices that were waiting now, not at the next frame.
    Poll();
}

// Looks at the source's newest voice, main or one-shot, by start order. There is no answer while
// its clip loads or until the mixer has mixed that very generation, since the time held for the
// slot could belong to an earlier voice.
std::optional<std::chrono::nanoseconds> SdlAudioOutput::StartDelay(
    const engine::AudioSource& source) const {
    std::optional<int> latest;
    for (int i = 0; i < VoiceMixer::maxVoices; ++i) {
        const Slot& slot = slots_[static_cast<size_t>(i)];
        if (slot.used && slot.source == &source &&
            (!latest || slot.startOrder > slots_[static_cast<size_t>(*latest)].startOrder)) {
            latest = i;
        }
    }
    if (!latest || slots_[static_cast<size_t>(*latest)].waiting ||
        mixer_.MixedGeneration(*latest) != slots_[static_cast<size_t>(*latest)].generation) {
        return std::nullopt;
    }
    return std::chrono::nanoseconds(mixer_.WaitedNanos(*latest));
}

void SdlAudioOutput::OnVoiceStarted(const Voice& voice) {
    if (voice.clip == nullptr) {
        return;
    }
    // A start over a playing voice takes another slot, so the old one can fade out.
    if (std::optional<int> playing = MainSlot(*voice.source)) {
        SendStop(*playing);
    }
    // With no slot to be had the new voice is dropped; FreeSlot has counted it.
    if (std::optional<int> slot = FreeSlot()) {
        Start(*slot, voice, true);
    }
}

void SdlAudioOutput::OnVoiceChanged(const Voice& voice) {
    std::optional<int> found = MainSlot(*voice.source);
    if (!found) {
        return;
    }
    Slot& slot = slots_[static_cast<size_t>(*found)];
    slot.volume = voice.volume;
    slot.group = voice.group;
    slot.loop = voice.loop;
    // A waiting voice has nothing in the mixer to change; Start sends the stored values once the
    // clip is ready.
    if (!slot.waiting) {
        Send(*found);
    }
}

void SdlAudioOutput::OnVoicePaused(const engine::AudioSource& source, bool paused) {
    for (int i = 0; i < VoiceMixer::maxVoices; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        // The main flag is not looked at, so a source's one-shots pause and resume along with its
        // main voice.
        if (!Active(i) || slot.source != &source) {
            continue;
        }
        slot.paused = paused;
        if (!slot.waiting) {
            VoiceCommand command;
            command.kind = VoiceCommand::Kind::Pause;
            command.slot = static_cast<uint8_t>(i);
            command.paused = paused;
            Push(command);
        }
    }
}

void SdlAudioOutput::OnVoiceStopped(const engine::AudioSource& source, bool oneShotsToo) {
    for (int i = 0; i < VoiceMixer::maxVoices; ++i) {
        const Slot& slot = slots_[static_cast<size_t>(i)];
        if (Active(i) && slot.source == &source && (slot.main || oneShotsToo)) {
            SendStop(i);
        }
    }
}

void SdlAudioOutput::OnOneShot(const Voice& voice) {
    if (voice.clip == nullptr) {
        return;
    }
    if (std::optional<int> slot = FreeSlot()) {
        // Not marked as main, so later changes to the source's volume, group or loop do not reach
        // it, and it stops no other voice of the source.
        Start(*slot, voice, false);
    }
}

// A slot is busy from its start until the mixer reports that same generation finished: a report
// for generation 3 does not free a slot now on 4. A waiting slot has sent nothing yet, so the
// mixer is not asked.
bool SdlAudioOutput::Active(int index) const {
    const Slot& slot = slots_[static_cast<size_t>(index)];
    return slot.used && (slot.waiting || mixer_.FinishedGeneration(index) != slot.generation);
}

std::optional<int> SdlAudioOutput::MainSlot(const engine::AudioSource& source) const {
    for (int i = 0; i < VoiceMixer::maxVoices; ++i) {
        const Slot& slot = slots_[static_cast<size_t>(i)];
        if (slot.main && slot.source == &source && Active(i)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> SdlAudioOutput::FreeSlot() {
    // The free slot used longest ago: a voice stopped just now may still be fading out.
    std::optional<int> free;
    std::optional<int> oldestOneShot;
    for (int i = 0; i < VoiceMixer::maxVoices; ++i) {
        const Slot& slot = slots_[static_cast<size_t>(i)];
        auto older = [&](std::optional<int> than) {
            return !than || slot.startOrder < slots_[static_cast<size_t>(*than)].startOrder;
        };
        if (!Active(i)) {
            if (older(free)) {
                free = i;
            }
        } else if (!slot.main && older(oldestOneShot)) {
            oldestOneShot = i;
        }
    }
    if (free) {
        return free;
    }
    // Every voice busy: the one-shot that has sounded longest gives way.
    ++dropped_;
    // Main voices never give way. If they fill every slot, the result is empty and the caller
    // drops the new voice.
    if (oldestOneShot) {
        SendStop(*oldestOneShot);
    }
    return oldestOneShot;
}

void SdlAudioOutput::Start(int index, const Voice& voice, bool main) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    // Cleared first, so that the early return below leaves the slot free.
    slot.used = false;
    ClipState& clip = StateOf(*voice.clip);
    if (!clip.file || !loader_) {
        return;
    }
    slot.used = true;
    slot.source = voice.source;
    slot.group = voice.group;
    slot.clip = voice.clip;
    slot.main = main;
    slot.volume = voice.volume;
    slot.loop = voice.loop;
    slot.paused = voice.paused;
    slot.position = voice.position;
    slot.startOrder = ++nextStartOrder_;
    slot.askedAt = std::chrono::steady_clock::now();
    // Stays set until a start command is built; Active, Send's callers and SendStop go by it.
    slot.waiting = true;
    switch (loader_->StateOf(*clip.file)) {
        case ClipLoader::State::Loading:
            // Poll calls Start again once the clip has left the Loading state.
            loader_->Want(*clip.file);
            return;
        case ClipLoader::State::Failed:
            slot.used = false;
            // Kept per clip, so a sound that is played often is reported once.
            if (!clip.reported) {
                clip.reported = true;
                log_.Error("Cannot read the sound file " +
                           loader_->files()[*clip.file].path.string() + " (" +
                           loader_->ErrorOf(*clip.file) + "): " + voice.clip->Path() +
                           " plays silent");
            }
            return;
        case ClipLoader::State::Ready:
            break;
    }
    const std::vector<int16_t>& samples = *loader_->Samples(*clip.file);
    slot.waiting = false;
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Start;
    command.slot = static_cast<uint8_t>(index);
    // Raised only when a start is really sent, so that it matches what the mixer reports back.
    command.generation = ++slot.generation;
    // The mixer reads the loader's memory directly, without a copy.
    command.samples = samples.data();
    // Left and right alternate, so 88200 samples are 44100 frames.
    command.frames = static_cast<uint32_t>(samples.size() / 2);
    // Seconds become frames, and a negative position starts at 0: at a rate of 48000, 0.5 s would
    // be frame 24000.
    command.position = static_cast<uint32_t>(
        std::lround(std::max(0.0f, slot.position) * static_cast<float>(sampleRate)));
    command.loop = slot.loop;
    command.paused = slot.paused;
    command.gain = GainOf(slot);
    // A voice started by Poll got a fresh askedAt above, so its delay leaves out the time spent
    // loading.
    command.requestedAt = Nanos(slot.askedAt);
    slot.sentGain = command.gain;
    Push(command);
}

void SdlAudioOutput::Send(int index) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Change;
    command.slot = static_cast<uint8_t>(index);
    command.loop = slot.loop;
    command.gain = GainOf(slot);
    slot.sentGain = command.gain;
    Push(command);
}

void SdlAudioOutput::SendStop(int index) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    // A waiting voice never reached the mixer, so clearing the flags is enough.
    if (!slot.waiting) {
        VoiceCommand command;
        command.kind = VoiceCommand::Kind::Stop;
        command.slot = static_cast<uint8_t>(index);
        Push(command);
    }
    // Free at once for the game, though the mixer may still be fading it out; FreeSlot therefore
    // prefers slots started longer ago.
    slot.used = false;
    slot.waiting = false;
}

float SdlAudioOutput::GainOf(Slot& slot) const {
    if (slot.group == nullptr) {
        return slot.volume;
    }
    // Remembered so that Poll can tell when the group's volume has moved since the last gain was
    // sent.
    slot.groupDb = slot.group->volumeDb();
    return slot.volume * slot.group->Gain();
}

SdlAudioOutput::ClipState& SdlAudioOutput::StateOf(const engine::AudioClip& clip) {
    // The loader is searched only on the first request for a clip; later calls return the stored
    // result, found or not.
    auto [it, added] = clips_.try_emplace(&clip);
    if (added && loader_) {
        it->second.file = loader_->Find(clip.Path());
        // When the loader has no files at all, single clips are not reported.
        if (!it->second.file && !loader_->files().empty()) {
            it->second.reported = true;
            log_.Error("The sound file " + (folder_ / (clip.Path() + ".ogg")).string() +
                       " is missing: " + clip.Path() + " plays silent");
        }
    }
    return it->second;
}

void SdlAudioOutput::Push(const VoiceCommand& command) {
    // Without a device nothing would empty the queue, so nothing is put in. A command that finds
    // it full is lost and counted.
    if (open_ && !mixer_.commands().Push(command)) {
        ++dropped_;
    }
}

void SdlAudioOutput::Poll() {
    for (int i = 0; i < VoiceMixer::maxVoices; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        if (!Active(i)) {
            continue;
        }
        if (slot.waiting) {
            ClipState& clip = StateOf(*slot.clip);
            // A waiting slot has both a loader and a file, because Start returns before setting
            // the flag when either is missing.
            if (loader_->StateOf(*clip.file) == ClipLoader::State::Loading) {
                continue;
            }
            // Ready or failed: start it where it would be by now, or report it.
            Voice voice;
            // Copied out, because Start writes over the slot these values come from.
            voice.source = slot.source;
            voice.clip = slot.clip;
            voice.volume = slot.volume;
            voice.loop = slot.loop;
            voice.paused = slot.paused;
            voice.group = slot.group;
            float waited =
                std::chrono::duration<float>(std::chrono::steady_clock::now() - slot.askedAt)
                    .count();
            // A clip asked for at 0 s that takes 0.3 s to load starts 0.3 s in, in step with the
            // game; a paused voice keeps its place.
            voice.position = slot.position + (slot.paused ? 0.0f : waited);
            float length = slot.clip->Length();
            if (voice.loop && length > 0.0f) {
                // A loop wraps round: 5 s into a 2 s clip is 1 s. The length is checked first
                // because fmod by zero gives no number.
                voice.position = std::fmod(voice.position, length);
            }
            bool main = slot.main;
            // Freed before the test below, so a voice that would already be over is let go without
            // being heard.
            slot.used = false;
            slot.waiting = false;
            if (voice.loop || voice.position < length) {
                Start(i, voice, main);
            }
            continue;
        }
        // Changes to a group's volume are found by comparing here, once a frame, and only for
        // voices already sent.
        if (slot.group != nullptr && slot.group->volumeDb() != slot.groupDb) {
            Send(i);
        }
    }
}

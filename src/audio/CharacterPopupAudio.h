#pragma once

#include <string_view>

#include "audio/BaseAudio.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The voice and the "out" sound of a pop-up, played by the pop-up's animation as it comes
// in and as it leaves: its animator, on the same object, names them with the events
// "PlayVoiceAudio" and "PlayOutAudio" (the kit's pop-up animators fire them as their "In"
// and "Out" states start); a pop-up without an animator calls PlayVoiceAudio and
// PlayOutAudio itself. Both play on the "SndFx" channel. The "out" sound plays from an
// object of its own (the pop-up's name followed by "Audio"), so that it is heard to its end
// after the pop-up has gone.
class CharacterPopupAudio : public BaseAudio {
public:
    CharacterPopupAudio(const engine::AudioClip* voice, const engine::AudioClip* out)
        : voiceClip(voice), outClip(out) {}

    static constexpr std::string_view voiceEvent = "PlayVoiceAudio";
    static constexpr std::string_view outEvent = "PlayOutAudio";

    const engine::AudioClip* voiceClip = nullptr;
    const engine::AudioClip* outClip = nullptr;
    engine::AudioSource* voiceAudio = nullptr;
    engine::AudioSource* outAudio = nullptr;

    void PlayVoiceAudio();
    void PlayOutAudio();

    // Makes the sources as the pop-up first shows, so that its opening can already speak.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription animationEvents_;
    // The "out" source's object is a root of its own, which may go before the pop-up does.
    engine::Ref<engine::Component> out_;
};

/*
 * Gives buttons and pop-up roots their sounds by adding components to them. Both methods take a
 * null `sounds` and then add nothing, so the builders can call them without checking first.
 */
#include "scenes/ScreenAudio.h"

#include "audio/AudioManager.h"
#include "audio/BaseAudio.h"
#include "audio/ButtonAudio.h"
#include "audio/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void ScreenAudio::Click(engine::Button& button, const GameSounds* sounds) {
    if (sounds != nullptr) {
        button.gameObject().AddComponent<ButtonAudio>(sounds->Get(GameSounds::Effect::ButtonClick));
    }
}

engine::AudioSource* ScreenAudio::OutSound(engine::GameObject& root, const GameSounds* sounds) {
    if (sounds == nullptr) {
        return nullptr;
    }
    // The source is only prepared here, with its clip and the sound effects' mixer group; playing
    // it is left to whoever holds the pointer.
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetClip(sounds->Get(GameSounds::Effect::PopupOut));
    source.SetOutputAudioMixerGroup(
        AudioManager::GetAudioMixerGroup(BaseAudio::ChannelName(BaseAudio::AudioChannel::SndFx)));
    return &source;
}

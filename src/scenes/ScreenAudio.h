#pragma once

class GameSounds;

namespace engine {
class AudioSource;
class Button;
class GameObject;
}  // namespace engine

// The front end's sounds on what the screen builders make: the click of a button and the
// sound of a pop-up leaving. Nothing in a run without sounds.
class ScreenAudio {
public:
    static void Click(engine::Button& button, const GameSounds* sounds);
    // A source on `root` with the leaving sound, for the screen's menuOutAudioSource; null in
    // a run without sounds.
    static engine::AudioSource* OutSound(engine::GameObject& root, const GameSounds* sounds);
};

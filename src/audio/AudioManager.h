#pragma once

// The stored volume settings and the sound channels. Each scene that plays sound first has
// the stored settings applied; the settings themselves come with the audio work, and until
// then there is nothing to apply.
class AudioManager {
public:
    static void Initialize();
};

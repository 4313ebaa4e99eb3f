#pragma once

#include "engine/core/Component.h"

// The music of the whole run: it lives from the first scene on and switches the music as
// scenes change and matches start and end. The music itself comes with the audio work;
// until then the controller exists, survives scene changes and plays nothing.
//
// The first one becomes Instance; a later one removes its own object.
class GeneralAudioController : public engine::Component {
public:
    // The run's music controller, or null while there is none.
    static GeneralAudioController* Instance();

    // Cross-fades from the menu music to the match music as a match starts.
    void FadeOutMenuToGameplayFullVolumeStart();
    // The fast and the normal version of the match music.
    void GameplayMusicToFast();
    void GameplayMusicToSlow();

    void Awake() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};

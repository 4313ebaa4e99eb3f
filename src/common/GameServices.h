#pragma once

class GameSounds;
class IAdsMediator;
class IAdvertising;
class TuningRecords;

namespace engine {
class SettingsStore;
}

// What the game's long-lived objects are built with. The app owns all of it for the whole
// run: it loads the tuning records, opens the settings store in the data folder, picks
// the advertising layer and the rewarded-video mediator and loads the sounds, then hands
// this to the scene builders, which pass it on to the objects they make (the game manager
// first of all).
struct GameServices {
    const TuningRecords& records;
    engine::SettingsStore& settings;
    IAdvertising& advertising;
    // Null in runs without sound (most tests): the game is silent.
    const GameSounds* sounds = nullptr;
    // Null in runs without one (most tests): no rewarded video is ever ready.
    IAdsMediator* adsMediator = nullptr;
    // The developer tools' stand-in videos (a short card that always earns its reward), which
    // the developer panel can put in the place of `adsMediator`; null where the platform has
    // none.
    IAdsMediator* simulatedAdsMediator = nullptr;
};

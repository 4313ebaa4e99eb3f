#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FakeAdsMediator.h"
#include "common/IAdvertising.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
class Resources;
}

class Character_Ctl;
class Elevator_Ctl;
class GameSounds;
class Floor_Ctl;
class Gameplay_Ctl;
struct CharacterSO;
class SceneContent;
class TuningRecords;
class SimulatedVideoAdsMediator;

// A real match, headless: the game's own records, scene content and templates from
// assets/ (loaded as the app loads them), a fresh in-memory settings store per
// test, the random generator seeded with 1 and frames of a fixed 1/60 s. LoadMatch boots
// the way `bellhop --scene Gameplay` does (the game manager and the long-lived managers
// first, then the "Gameplay" scene) and runs the frames until a normal match is playing
// (two: every Start runs in the first, play starts in the second) or the tutorial's first
// dialog is open (one).
//
//     class ElevatorTest : public MatchFixture {};
//     TEST_F(ElevatorTest, StopsAtFloor) {
//         LoadMatch();
//         StopSpawning();
//         Character_Ctl& guest = SpawnGuest("Gambler", 1, 3);
//         StepSeconds(2.0f);
//         ...
//     }
//
// Everything is stepped through whole frames (engine.Step()), as the game runs.
class MatchFixture : public ::testing::Test {
public:
    enum class MatchKind {
        // "TutorialDone" is stored: the match starts at once.
        Normal,
        // A first match: the tutorial, waiting at its first dialog.
        Tutorial,
    };

protected:
    MatchFixture();
    ~MatchFixture() override;

    // Boots into the match and runs its first frames (see above); loads the content first
    // when that has not been done yet. A normal match's first screens (the tip, the
    // pre-match missions) are closed after the first frame, as their closing animations
    // would end, so that play starts in the second.
    void LoadMatch(MatchKind kind = MatchKind::Normal);
    // The same, but only the first frame: a normal match's first screens stay open.
    void LoadMatchShowingItsScreens(MatchKind kind = MatchKind::Normal);
    // Closes every screen showing, top first, as at the end of its closing animation.
    void CloseScreens();
    // After a change to "Gameplay": steps until the match's first screens are open, closes
    // them and steps once more; whether play has started (within `maxSeconds`).
    bool StartPlaying(float maxSeconds = 1.0f);
    // After a normal match's end: steps until the result screen waits, taps its collect and
    // steps until the main menu is back; false when either did not come within
    // `maxSeconds`.
    bool CollectAndLeave(float maxSeconds = 30.0f);
    // Loads the records and the scene content and registers the scenes, once: for a test
    // that loads another scene before (or instead of) the match.
    void LoadContent();
    // Loads the game's sounds with the content, as the app does (by default a match is
    // silent: it has no GameSounds); call before the content is loaded.
    void LoadSounds();
    // Null unless LoadSounds was called.
    const GameSounds* sounds() const { return sounds_.get(); }

    void Step(int frames = 1);
    // As many whole frames as make up `seconds` of frame time (rounded to the nearest).
    void StepSeconds(float seconds);
    // Steps until `condition` holds after a frame; false when `maxSeconds` ran out first.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds);

    Gameplay_Ctl& match() const;
    // The floor with this floor number, 1 (bottom) to 5.
    Floor_Ctl& floor(int floorNumber) const;
    Elevator_Ctl& elevator() const;
    // The guests out in the scene now (active, not idle in the pool).
    std::vector<Character_Ctl*> Guests() const;
    // A guest kind of the game's records by its class ("Gambler", "Scientist").
    const CharacterSO& Kind(std::string_view charClass) const;

    // Stops the match's own spawn loop, so that only the test's guests appear.
    void StopSpawning();
    // Puts a guest of that kind on a floor as the spawn loop does (from the pool, added to
    // the floor's queue, the floor's siren re-evaluated, counted as spawned), wanting to go
    // to `destinationFloorNumber`, or nowhere.
    Character_Ctl& SpawnGuest(std::string_view charClass, int originFloorNumber,
                              std::optional<int> destinationFloorNumber);

    engine::SettingsStore& settings() { return *settings_; }
    // Once the content is loaded.
    const TuningRecords& records() const { return *records_; }
    // Error and exception lines logged so far.
    const std::vector<std::string>& errors() const { return errors_; }
    // Every line logged so far.
    const std::vector<std::string>& logLines() const { return logLines_; }
    int interstitialsShown() const { return advertising_.interstitials; }
    // The rewarded-video mediator the match's services carry: no video until a test says.
    FakeAdsMediator& adsMediator() { return adsMediator_; }
    // The developer panel's stand-in videos, as a development build's services carry them.
    SimulatedVideoAdsMediator& simulatedAdsMediator() { return *simulatedAdsMediator_; }

private:
    class Advertising : public IAdvertising {
    public:
        void ShowBanner() override {}
        void HideBanner() override {}
        void ShowInterstitial(std::function<void()> onClosed) override;

        int interstitials = 0;
    };

    // Declared before the engine, so that they outlive its objects.
    Advertising advertising_;
    FakeAdsMediator adsMediator_;
    std::unique_ptr<SimulatedVideoAdsMediator> simulatedAdsMediator_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<SceneContent> content_;
    std::unique_ptr<TuningRecords> records_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<GameSounds> sounds_;
    std::vector<std::string> errors_;
    std::vector<std::string> logLines_;

protected:
    engine::Engine engine;

private:
    engine::Subscription logSubscription_;
};

#pragma once

#include <vector>

#include "common/GameServices.h"
#include "common/GameplaySession.h"
#include "common/Match.h"
#include "common/MatchReportSource.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/CoroutineHandle.h"
#include "engine/coroutines/Task.h"
#include "match/GuestSpawner.h"
#include "match/HotelEventSchedule.h"

namespace engine {
class GameObject;
}  // namespace engine

struct CharacterSO;
struct GameVars;
class Character_Ctl;
class GameManager;
struct HotelEventSO;
class Boosters_Ctl;
class Elevator_Ctl;
class Floor_Ctl;
class HotelEvent_Ctl;
class InGameAudioManager;
class UI_Ctl;

// The match controller: the one object of the "Gameplay" scene that owns the match. When
// the scene starts it decides whether this match is the tutorial (no "TutorialDone"
// setting), builds the match from the game manager's records and the player's hotel layout,
// fills the pool with guests and opens the first screen; StartGame, called when that screen
// closes, starts the spawn loop, the elevator's boarding loop and, outside the tutorial, the
// hotel-event timer. GameOver ends the match once.
//
// The spawning is its GuestSpawner (match/GuestSpawner.h) and the hotel-event schedule its
// HotelEventSchedule (match/HotelEventSchedule.h); the design's operations of both stay
// here as forwarders. The subsystems see this controller only as the narrow Match
// (common/Match.h); what they report upwards (a floor overflowed, a guest was delivered,
// a tutorial step) reaches it as events it subscribes to.
//
// The scene builder adds it with the run's services, then fills the scene-assigned fields
// (floors from the bottom floor up, the elevator, the screen layer, the building) before the
// first frame. Times are scaled game seconds: they stand still at time scale 0.
class Gameplay_Ctl : public engine::Component, public Match, public MatchReportSource {
public:
    explicit Gameplay_Ctl(const GameServices& services);

    // The live match controller, or null outside a match.
    static Gameplay_Ctl* Instance();

    // The HUD on the same object, found at creation.
    UI_Ctl* uI_Ctl = nullptr;
    // The boosters, which come with their own work; none until then.
    Boosters_Ctl* boosters_Ctl = nullptr;
    bool is_Tutorial = false;
    // Root of the building; hotel events and the stop-spawn effect are placed under it.
    engine::GameObject* buildingTransform = nullptr;
    // Set once by the match end.
    bool gameOver = false;
    // From StartGame until the match ends or the tutorial stops play.
    bool playing = false;
    GameplaySession currentGameplaySession;
    Elevator_Ctl* elevator_Ctl = nullptr;
    HotelEvent_Ctl* hotelEvent_Ctl = nullptr;
    InGameAudioManager* inGameAudioManager = nullptr;
    // Root of the match's screen layer: the tutorial hides it, some screens open under it.
    engine::GameObject* uiCanvas = nullptr;
    // The five floors, bottom floor first; the elevator relies on this order.
    std::vector<Floor_Ctl*> floors;
    // The spawn rules, guest kinds and spawn clock of this match.
    GuestSpawner spawning{*this};
    // The running spawn loop, kept so that the stop-spawn booster can stop it.
    engine::CoroutineHandle charSpawnRoutine;
    // The bag of hotel event kinds and the kind launched last.
    HotelEventSchedule hotelEventSchedule{*this};
    // Fraction of a second gathered towards the session length.
    float secCounter = 0.0f;

    // Builds the match from a rules record: spawn rules, guest kinds, floors, events, pool.
    void SetUpGameVars(const GameVars& gameVars);
    // Starts play; called when the pre-match or the first tutorial screen closes.
    void StartGame();
    // The spawn loop, for the caller to start (StartGame, the stop-spawn booster).
    engine::Task SpawnCharacters();
    // Holds (false) or resumes (true) spawning, keeping the held time off the spawn clock.
    void SetAllowSpawn(bool value) override;
    void AddPauseTime(float seconds) override { spawning.pauseTime += seconds; }
    // Ends the match; `fullFloor` is the floor that had no room, null when forced.
    void GameOver(Floor_Ctl* fullFloor) override;
    // Adds to the session's coins and shows the new total on the HUD.
    void AddCoinsToSession(int coins) override;

    // Refills the bag of hotel event kinds from the game manager's list.
    void SetUpHotelEvents();
    // Starts a new hotel-event timer; called by each event once it has finished.
    void SpawnNextHotelEvent() override;
    // The next event kind, taken out of the bag; never the last one launched.
    const HotelEventSO* ChoseNextEvent();
    // A floor with the most occupied queue slots, drawn at random among equals.
    Floor_Ctl* GetMostCrowdedFloor();
    // Asks the music for its fast version while some floor is crowded, else the normal one.
    void ChechMusicSpeedChange();

    // The floor whose overflow ended the match, or null.
    Floor_Ctl* fullFloor() const { return fullFloor_; }

    // The match as the subsystems see it (Match).
    bool IsOver() const override { return gameOver; }
    bool IsPlaying() const override { return playing; }
    const std::vector<Floor_Ctl*>& Floors() const override { return floors; }
    GameplaySession& Session() override { return currentGameplaySession; }
    Elevator_Ctl* Elevator() const override { return elevator_Ctl; }
    CabinView* Cabin() const override;
    HotelEvent_Ctl* HotelEvents() const override { return hotelEvent_Ctl; }
    engine::GameObject* Building() const override { return buildingTransform; }
    engine::GameObject* ScreenLayer() const override { return uiCanvas; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<Field> ReportFields() const override;

    // Seconds of the full floor's end-of-match animation before the end text shows, and
    // before the camera zooms out after it.
    static constexpr float endTextDelay = 1.0f;
    static constexpr float cameraOutDelay = 2.5f;
    // The camera shake of an overflow.
    static constexpr float shakeDuration = 4.5f;
    static constexpr float shakeAmount = 0.07f;
    // A tutorial match that ends goes back to the main menu this much later.
    static constexpr float tutorialMenuDelay = 0.8f;
    // Tutorial limits.
    static constexpr int tutorialDeliveries = 4;
    static constexpr int tutorialSpawns = 4;

private:
    // Hears the floors' overflows and deliveries.
    void ListenToFloors();
    // A delivered guest's coins and counters.
    void GuestDelivered(const Floor_Ctl& floor, const Character_Ctl& guest, int coins);
    // Opens the tutorial dialog of this part and follows its steps.
    void OpenTutorial(int part);
    // Whether the records name at least two different event kinds: with fewer, the next
    // event could never differ from the last one, so the match has no events.
    bool EventKindsAllowEvents() const;
    engine::Task EndOfMatchAnimation(Floor_Ctl& full);
    engine::Task ReturnToMainMenu(float delayTime);
    // Opens the first screens of a normal match: the missions, whose close starts play, and
    // a tip over them.
    void OpenPreMatchScreen();
    // Evaluates the missions and opens the screens that follow a normal match's end.
    void OpenPostMatchScreens();

    GameServices services_;
    Floor_Ctl* fullFloor_ = nullptr;
    // Kept between draws of the most crowded floor, so that a spawn allocates nothing.
    std::vector<Floor_Ctl*> crowdedFloors_;
    std::vector<engine::Subscription> floorSubscriptions_;
    std::vector<engine::Subscription> tutorialSubscriptions_;
    std::vector<engine::Subscription> screenSubscriptions_;
    // The Scientist's marks and flipped controls, forwarded to the HUD.
    std::vector<engine::Subscription> hudSubscriptions_;
    bool duplicate_ = false;
};

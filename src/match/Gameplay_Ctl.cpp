/*
 * Runs one match from its first screen to its results. Awake makes the controller reachable and
 * Start loads the rules, rooms and guests, then opens the tutorial or the pre-match screen;
 * closing that screen calls StartGame, which starts the spawn loop, the elevator and the hotel
 * events. During play the floors report deliveries and overflows here, and these feed the shared
 * session statistics or end the match through GameOver. The flags playing and gameOver gate the
 * per-frame work, and the session record is what the HUD score, the missions and the run report
 * draw on.
 */
#include "match/Gameplay_Ctl.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioManager.h"
#include "audio/GeneralAudioController.h"
#include "common/DrawOrder.h"
#include "common/IAdvertising.h"
#include "common/MatchReport.h"
#include "common/PoolManager.h"
#include "common/SceneInstance.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tweens/TweenTargets.h"
#include "events/HotelEvent_Ctl.h"
#include "frontend/PostMatchMissionsDonePopup.h"
#include "frontend/PostMatchMissionsPopup.h"
#include "frontend/PrematchPopup.h"
#include "frontend/TipsPopup.h"
#include "frontend/TutorialPart1Popup.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "guests/special/ScientistGeneralAnimation.h"
#include "match/CameraAnim_Ctl.h"
#include "match/UI_Ctl.h"
#include "missions/Mission_Ctl.h"
#include "records/CharacterSO.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"
#include "run/GameManager.h"

namespace {

// The full floor's siren in the end-of-match animation.
constexpr float gameOverSirenAlpha = 0.85f;
// A rate, not a time, because the fade is speed based: covering an alpha of 0.85 at 3 per second
// takes about 0.28 seconds.
constexpr float gameOverSirenFadeSpeed = 3.0f;

// Collects the statistics record's fields for the run report.
struct ReportCollector {
    std::vector<MatchReportSource::Field>& fields;

    // A template, so that one collector takes statistics of different types and turns each into
    // the report's value type.
    template <class T>
    void operator()(std::string_view name, T& value) {
        fields.push_back({std::string(name), MatchReportSource::Value(value)});
    }
};

}  // namespace

Gameplay_Ctl::Gameplay_Ctl(const GameServices& services) : services_(services) {}

Gameplay_Ctl* Gameplay_Ctl::Instance() {
    return SceneInstance<Gameplay_Ctl>::Get();
}

void Gameplay_Ctl::Awake() {
    // Only the controller that wins the claim goes on. A later one marks itself, and Start and
    // OnDestroy then leave it out, so that it neither sets up a second match nor withdraws the
    // first one from the report and from Match.
    if (!SceneInstance<Gameplay_Ctl>::Claim(*this)) {
        duplicate_ = true;
        return;
    }
    Match::Publish(*this, gameObject().lifeToken());
    uI_Ctl = GetComponent<UI_Ctl>();
    // The Scientist's notifications belong to the class and not to an object, so they can be
    // subscribed here before any Scientist exists. The HUD pointer is checked on each call because
    // a match may have no HUD.
    hudSubscriptions_.push_back(
        ScientistGeneralAnimation::OnElectricityShown().Subscribe([this](bool shown) {
            if (uI_Ctl == nullptr) {
                return;
            }
            if (shown) {
                uI_Ctl->EnableScientistVisual();
            } else {
                uI_Ctl->DisableScientistVisual();
            }
        }));
    hudSubscriptions_.push_back(
        ScientistGeneralAnimation::OnControlsFlipped().Subscribe([this](bool flipped) {
            if (uI_Ctl == nullptr) {
                return;
            }
            if (flipped) {
                uI_Ctl->FlipButtonRotationUpsideDown();
            } else {
                uI_Ctl->FlipButtonRotationToNormal();
            }
        }));
    AudioManager::Initialize();
    // The statistics start from their defaults before the controller registers as a source of the
    // report.
    currentGameplaySession = GameplaySession{};
    MatchReport::Register(*this, *this);
}

void Gameplay_Ctl::Start() {
    if (duplicate_) {
        return;
    }
    ListenToFloors();
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        engine().log().Error("Gameplay_Ctl: a match needs the game manager, and there is none");
        return;
    }
    AnalyticsManager* analytics = AnalyticsManager::Instance(engine());
    // Only the presence of the key counts, not its value.
    if (services_.settings.HasKey("TutorialDone")) {
        if (analytics != nullptr) {
            analytics->StartGame();
        }
    } else {
        is_Tutorial = true;
        if (analytics != nullptr) {
            analytics->FirstPlayTimeTutorial();
        }
    }
    engine().time().SetTargetFrameRate(60);
    // is_Tutorial has to be settled by now, since it picks the rules record for the whole match.
    SetUpGameVars(is_Tutorial ? *gameManager->tutorialGameVars : *gameManager->gameVars);
    if (uI_Ctl != nullptr) {
        uI_Ctl->SetScore(0);
    }
    // Done before the pre-match screen opens, which is given the current missions.
    if (gameManager->mission_Ctl != nullptr) {
        gameManager->mission_Ctl->ResetProgressOnSingleMissions();
    }
    if (is_Tutorial) {
        OpenTutorial(1);
    } else {
        OpenPreMatchScreen();
    }
    // The spawn curve's clock runs from here: time on the first screen counts.
    spawning.gameStartTime = engine().time().time();
    services_.advertising.ShowBanner();
}

void Gameplay_Ctl::Update() {
    if (!playing || gameOver) {
        return;
    }
    // The tutorial is steered by counts alone and returns before the clock below, so its session
    // length stays 0. Once enough guests have spawned, spawning is held while the player delivers
    // those already there; reaching the delivery goal ends play and opens the second part.
    if (is_Tutorial) {
        if (currentGameplaySession.charactersDelivered >= tutorialDeliveries) {
            playing = false;
            OpenTutorial(2);
        } else if (currentGameplaySession.charactersSpawn >= tutorialSpawns) {
            spawning.allowSpawn = false;
        }
        return;
    }
    // The engine's frame time is already scaled: a paused frame adds nothing.
    secCounter += engine().time().deltaTime();
    // Taking off 1 instead of setting 0 keeps the remainder, so the count does not drift: 1.02
    // leaves 0.02. One second at most is counted per frame; after a frame of 2.5 seconds the
    // counter keeps 1.5 and the next frame counts another.
    if (secCounter > 1.0f) {
        secCounter -= 1.0f;
        ++currentGameplaySession.sessionLeght;
    }
}

void Gameplay_Ctl::OnDestroy() {
    if (duplicate_) {
        return;
    }
    MatchReport::Unregister(*this, *this);
    Match::Withdraw(*this);
    SceneInstance<Gameplay_Ctl>::Release(*this);
}

CabinView* Gameplay_Ctl::Cabin() const {
    return elevator_Ctl;
}

void Gameplay_Ctl::ListenToFloors() {
    // Starts from an empty list, so a repeated call does not leave two subscriptions per floor and
    // count each delivery twice.
    floorSubscriptions_.clear();
    for (Floor_Ctl* floor : floors) {
        if (floor == nullptr) {
            continue;
        }
        floorSubscriptions_.push_back(
            floor->OnOverflow().Subscribe([this](Floor_Ctl& full) { GameOver(&full); }));
        // The floor pointer is captured by value, because the callback outlives this loop and its
        // variable.
        floorSubscriptions_.push_back(
            floor->OnGuestDelivered().Subscribe([this, floor](Character_Ctl& guest, int coins) {
                GuestDelivered(*floor, guest, coins);
            }));
    }
}

// Each delivery adds its coins and raises the total. Floors 1 to 5 also have a counter of their
// own; a guest on a floor with another number counts in the total only.
void Gameplay_Ctl::GuestDelivered(const Floor_Ctl& floor, const Character_Ctl& guest, int coins) {
    AddCoinsToSession(coins);
    GameplaySession& session = currentGameplaySession;
    ++session.charactersDelivered;
    switch (floor.floorNumber) {
        case 1:
            ++session.charactersDeliveredFloor1;
            break;
        case 2:
            ++session.charactersDeliveredFloor2;
            break;
        case 3:
            ++session.charactersDeliveredFloor3;
            break;
        case 4:
            ++session.charactersDeliveredFloor4;
            break;
        case 5:
            ++session.charactersDeliveredFloor5;
            break;
        default:
            break;
    }
    // Counted on top of the delivery itself, so such a guest raises both numbers.
    if (guest.groupBonus) {
        ++session.sameFloorDelivered;
    }
}

void Gameplay_Ctl::OpenTutorial(int part) {
    // The callbacks are attached before Init shows a part, so that closing it cannot be missed.
    TutorialPart1Popup& dialog = TutorialPart1Popup::GetInstance(nullptr);
    // Closing the first part starts the match while the tutorial is not done; the last
    // step zooms the camera out.
    tutorialSubscriptions_.push_back(dialog.OnPopupClosed().Subscribe([this] {
        if (!services_.settings.HasKey("TutorialDone")) {
            StartGame();
        }
    }));
    tutorialSubscriptions_.push_back(dialog.OnTutorialDone().Subscribe([] {
        if (CameraAnim_Ctl* camera = CameraAnim_Ctl::Instance()) {
            camera->CameraGameOverAnim();
        }
    }));
    if (part != 2) {
        dialog.Init(part);
        return;
    }
    // The goal is reached: play and the elevator stop, the dialog talks on, and the
    // match's screen layer goes.
    playing = false;
    if (elevator_Ctl != nullptr) {
        elevator_Ctl->Halt();
    }
    dialog.Init(part);
    if (uiCanvas != nullptr) {
        uiCanvas->SetActive(false);
    }
}

// Readies a match in a fixed order: the rules, the room of each floor with its guest, the hotel
// events, and last the guest pool, which is filled when spawning.characters already lists this
// match's guests.
void Gameplay_Ctl::SetUpGameVars(const GameVars& gameVars) {
    // Start returns before this without a game manager; a caller outside a match gets a
    // logged error and no set-up.
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        engine().log().Error("Gameplay_Ctl: a match needs the game manager, and there is none");
        return;
    }
    GameManager& gameManager = *manager;
    spawning.SetUpRules(gameVars, gameManager.unlockedSpecialCharacters);

    if (gameManager.playersHotelLayout.empty()) {
        gameManager.LoadPlayersHotelLayout();
    }
    // A copy, so that the rooms filled in below stay out of the player's stored layout.
    std::vector<const FloorSO*> layout = gameManager.playersHotelLayout;
    // A saved layout naming rooms the player does not own leaves floors without a room:
    // they show owned rooms not yet in the hotel, for this match only.
    for (size_t i = layout.size(); i < floors.size() && !gameManager.unlockedFloors.empty(); ++i) {
        // Takes the first owned room that the layout does not have yet, and repeats the first
        // owned room when all are in use. With layout {A}, owned rooms {A, B} and three floors,
        // floor 2 gets B and floor 3 gets A again.
        auto unused =
            std::find_if(gameManager.unlockedFloors.begin(), gameManager.unlockedFloors.end(),
                         [&](const FloorSO* room) {
                             return std::find(layout.begin(), layout.end(), room) == layout.end();
                         });
        layout.push_back(unused != gameManager.unlockedFloors.end()
                             ? *unused
                             : gameManager.unlockedFloors.front());
        engine().log().Warning("Gameplay_Ctl: the hotel layout has no room for floor " +
                               std::to_string(i + 1) + "; it shows " + layout.back()->floorName);
    }
    spawning.characters.clear();
    // The list of tied floors holds each floor once at most, so with this room GetMostCrowdedFloor
    // does not allocate during play.
    crowdedFloors_.reserve(floors.size());
    // One index ties the three together: entry i of the layout gives the guest at place i and the
    // room of floor i. The shorter list ends the loop. The room has to be assigned before Setup
    // runs on the floor.
    for (size_t i = 0; i < layout.size() && i < floors.size(); ++i) {
        spawning.characters.push_back(layout[i]->floorCharacter);
        floors[i]->floor = layout[i];
        floors[i]->Setup();
    }

    SetUpHotelEvents();

    // The pool is built with the match scene, beside this controller.
    if (PoolManager* pool = PoolManager::Instance()) {
        spawning.FillPool(*pool, gameManager.unlockedSpecialCharacters);
    } else {
        engine().log().Error("Gameplay_Ctl: the match scene has no pool for its guests");
    }
}

// Called when the pre-match screen or the first tutorial part closes. It needs the rules and the
// pool that Start has set up.
void Gameplay_Ctl::StartGame() {
    if (GeneralAudioController* music = GeneralAudioController::Instance()) {
        music->FadeOutMenuToGameplayFullVolumeStart();
    }
    // The handle is kept so that the stop-spawn booster can end this loop and put its own in its
    // place.
    charSpawnRoutine = StartCoroutine(SpawnCharacters());
    if (elevator_Ctl != nullptr) {
        // Started on the elevator and not on this controller, so the coroutine belongs to the
        // elevator's object, which also keeps its handle.
        elevator_Ctl->charsGetOutInEnumerator =
            elevator_Ctl->StartCoroutine(elevator_Ctl->HandleCharOutIn());
    }
    playing = true;
    // The tutorial has no hotel events. In other matches a lack of event kinds is logged, and the
    // match goes on without events.
    if (!is_Tutorial) {
        if (EventKindsAllowEvents()) {
            SpawnNextHotelEvent();
        } else {
            engine().log().Warning(
                "No hotel events this match: the records name fewer than two different event "
                "kinds, and the same kind never comes twice in a row");
        }
    }
    services_.advertising.ShowBanner();
}

// Hands out the spawn loop as a task for the caller to start; StartGame and the stop-spawn booster
// both do so.
engine::Task Gameplay_Ctl::SpawnCharacters() {
    return spawning.SpawnCharacters();
}

void Gameplay_Ctl::SetAllowSpawn(bool value) {
    spawning.SetAllowSpawn(value);
}

// Ends the match once, either for a floor that overflowed or, with null, without one. Without a
// full floor there is no shake, siren or end text, and the camera zooms out at once. Hiding the
// HUD comes before the check, so it happens on every call.
void Gameplay_Ctl::GameOver(Floor_Ctl* fullFloor) {
    if (uI_Ctl != nullptr) {
        uI_Ctl->HideUI();
    }
    // A second floor may overflow after the first. It is ignored, so the first full floor stays
    // the one in the report and the results are paid out once.
    if (gameOver) {
        return;
    }
    // These two checks run while the match still counts as running and before the elevator is
    // halted.
    if (elevator_Ctl != nullptr) {
        elevator_Ctl->TimeWithoutMehChech();
        elevator_Ctl->TimeWithSpecialCharChech();
    }
    GameManager* gameManager = GameManager::Instance();
    // The stored setting and the game manager's flag change together, and a tutorial does not
    // count as the first match.
    if (!is_Tutorial && gameManager != nullptr && !gameManager->firstMatchPlayed) {
        services_.settings.SetInt("firstMatchPlayed", 1);
        gameManager->firstMatchPlayed = true;
    }
    gameOver = true;
    playing = false;
    fullFloor_ = fullFloor;
    if (elevator_Ctl != nullptr) {
        elevator_Ctl->Halt();
    }
    if (gameManager != nullptr) {
        gameManager->GameOver();
    }
    if (fullFloor == nullptr) {
        if (CameraAnim_Ctl* camera = CameraAnim_Ctl::Instance()) {
            camera->CameraGameOverAnim();
        }
    } else {
        StartCoroutine(EndOfMatchAnimation(*fullFloor));
    }
    // A tutorial skips the missions and their rewards and goes back to the menu after a delay.
    if (is_Tutorial) {
        StartCoroutine(ReturnToMainMenu(tutorialMenuDelay));
        return;
    }
    // Does not wait for EndOfMatchAnimation, which goes on as a coroutine beside the screens.
    OpenPostMatchScreens();
}

// The shake and the sirens start at once, the grey fade and the end text follow after
// endTextDelay, and the camera zooms out cameraOutDelay after that. With delays of 1 and 2 seconds
// the zoom would start at second 3.
engine::Task Gameplay_Ctl::EndOfMatchAnimation(Floor_Ctl& full) {
    CameraAnim_Ctl* camera = CameraAnim_Ctl::Instance();
    if (camera != nullptr) {
        // Started on the camera's controller, so the shake runs beside this sequence and does not
        // hold up the waits below.
        camera->StartCoroutine(camera->DoShake(shakeDuration, shakeAmount, 1.0f));
    }
    for (Floor_Ctl* floor : floors) {
        if (floor->siren == nullptr) {
            continue;
        }
        engine::Animator* animator = floor->siren->GetComponent<engine::Animator>();
        if (floor != &full) {
            if (animator != nullptr) {
                animator->SetTrigger("Hide");
            }
            continue;
        }
        if (animator != nullptr) {
            animator->SetTrigger("GameOver");
        }
        // The glow is the siren's second child, so at least two children must exist before index 1
        // is read.
        if (floor->siren->ChildCount() > 1) {
            if (auto* sprite = floor->siren->GetChild(1).GetComponent<engine::SpriteRenderer>()) {
                sprite->SetSortingOrder(DrawOrder::fullFloorGlow);
                engine::FadeTo(*sprite, gameOverSirenAlpha, gameOverSirenFadeSpeed).SetSpeedBased();
            }
        }
    }
    co_await engine::WaitForSeconds{endTextDelay};
    if (uI_Ctl != nullptr) {
        uI_Ctl->FadeToGreyAndShowEndGameText();
    }
    co_await engine::WaitForSeconds{cameraOutDelay};
    // The camera was looked up before the waits and may be gone by now. Comparing the pointers
    // does not touch the old object, and the zoom runs only if it is still the scene's controller.
    if (camera != nullptr && CameraAnim_Ctl::Instance() == camera) {
        camera->CameraGameOverAnim();
    }
}

engine::Task Gameplay_Ctl::ReturnToMainMenu(float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    // Looked up after the wait, so no pointer is held across the delay.
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene("MainMenu");
    }
}

// Outside the tutorial the match begins from here: closing the dialog starts play and the zoom-in
// together. The callback is attached before Init fills the dialog.
void Gameplay_Ctl::OpenPreMatchScreen() {
    GameManager* gameManager = GameManager::Instance();
    if (uI_Ctl == nullptr || uI_Ctl->gameUiTransform == nullptr || gameManager == nullptr ||
        gameManager->mission_Ctl == nullptr) {
        engine().log().Error("Gameplay_Ctl: the match has no screen root or no missions to open");
        return;
    }
    engine::GameObject& screens = *uI_Ctl->gameUiTransform;
    PrematchPopup& prematch = PrematchPopup::GetInstance(screens);
    screenSubscriptions_.push_back(prematch.OnPopupClosed().Subscribe([this] {
        StartGame();
        if (CameraAnim_Ctl* camera = CameraAnim_Ctl::Instance()) {
            camera->CameraStartAnim();
        }
    }));
    prematch.Init(gameManager->mission_Ctl->currentMissions());
    TipsPopup::GetInstance(screens);
}

void Gameplay_Ctl::OpenPostMatchScreens() {
    GameManager* gameManager = GameManager::Instance();
    if (uI_Ctl == nullptr || uI_Ctl->gameUiTransform == nullptr || gameManager == nullptr ||
        gameManager->mission_Ctl == nullptr) {
        engine().log().Error("Gameplay_Ctl: the match has no screen root or no missions to show");
        return;
    }
    Mission_Ctl& missions = *gameManager->mission_Ctl;
    // The missions take the match's results at once, so that nothing is lost if the game
    // closes during the screens; the post-match screen plays out what happened.
    MissionsEvaluation evaluation = missions.EvaluateAndReward(currentGameplaySession);
    engine::GameObject& screens = *uI_Ctl->gameUiTransform;
    // When the missions report that nothing was evaluated there is no progress to play out, so a
    // screen that takes no results is shown instead.
    if (!evaluation.evaluated) {
        PostMatchMissionsDonePopup::GetInstance(screens).Init();
        return;
    }
    // The rules record is one the loader never leaves empty.
    PostMatchMissionsPopup::GetInstance(screens).Init(
        missions.currentMissions(), evaluation,
        gameManager->gameVars->hardCurrencyRewardForAllMissionsCompleted);
}

// The HUD gets the new total, not the amount added: 30 coins on top of 120 show 150. Without a HUD
// the coins still count.
void Gameplay_Ctl::AddCoinsToSession(int coins) {
    currentGameplaySession.totalCoins += coins;
    if (uI_Ctl != nullptr) {
        uI_Ctl->SetScore(currentGameplaySession.totalCoins);
    }
}

void Gameplay_Ctl::SetUpHotelEvents() {
    if (const GameManager* gameManager = GameManager::Instance()) {
        hotelEventSchedule.SetUpHotelEvents(*gameManager);
    }
}

// Checks the event kinds itself, so a caller other than StartGame need not do so first; if they do
// not allow events, no timer starts.
void Gameplay_Ctl::SpawnNextHotelEvent() {
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager != nullptr && HotelEventSchedule::EventKindsAllowEvents(*gameManager)) {
        StartCoroutine(hotelEventSchedule.HotelEventTimer(*gameManager));
    }
}

bool Gameplay_Ctl::EventKindsAllowEvents() const {
    const GameManager* gameManager = GameManager::Instance();
    return gameManager != nullptr && HotelEventSchedule::EventKindsAllowEvents(*gameManager);
}

// Gives null without a game manager, so callers have to check the result.
const HotelEventSO* Gameplay_Ctl::ChoseNextEvent() {
    const GameManager* gameManager = GameManager::Instance();
    return gameManager != nullptr ? hotelEventSchedule.ChoseNextEvent(*gameManager) : nullptr;
}

// Collects the floors that share the highest count and picks one at random. Counts of 2, 4, 1, 4
// first list floor 1, then floor 2 alone, then floors 2 and 4. As the best count starts at 0,
// empty floors tie as well, so a hotel without guests gives a random empty floor; null comes back
// only when there are no floors.
Floor_Ctl* Gameplay_Ctl::GetMostCrowdedFloor() {
    int best = 0;
    crowdedFloors_.clear();
    for (Floor_Ctl* floor : floors) {
        int count = floor->GetNumberOfCharactersOnFloor();
        if (count > best) {
            best = count;
            crowdedFloors_.assign(1, floor);
        } else if (count == best) {
            crowdedFloors_.push_back(floor);
        }
    }
    if (crowdedFloors_.empty()) {
        return nullptr;
    }
    return crowdedFloors_[static_cast<size_t>(
        engine().random().Range(0, static_cast<int>(crowdedFloors_.size())))];
}

// Which of several tied floors is picked does not matter here, since only its count is used. The
// limit itself already means fast music: with a limit of 5, a count of 4 gives slow and 5 gives
// fast.
void Gameplay_Ctl::ChechMusicSpeedChange() {
    Floor_Ctl* crowded = GetMostCrowdedFloor();
    GeneralAudioController* music = GeneralAudioController::Instance();
    if (crowded == nullptr || music == nullptr) {
        return;
    }
    // Spawns and boosters run only in a match, which a game manager always goes with.
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        return;
    }
    if (crowded->GetNumberOfCharactersOnFloor() <
        gameManager->gameVars->numberOfCharsForFastMusic) {
        music->GameplayMusicToSlow();
    } else {
        music->GameplayMusicToFast();
    }
}

std::vector<MatchReportSource::Field> Gameplay_Ctl::ReportFields() const {
    std::vector<Field> fields;
    ReportCollector collector{fields};
    // The collector takes its values by non-const reference, so it visits a copy and this const
    // method leaves the live statistics alone.
    GameplaySession session = currentGameplaySession;
    session.VisitFields(collector);
    fields.push_back({"gameOver", gameOver});
    // A floor number of 0 says that no floor was full, either because the match still runs or
    // because it ended without an overflow.
    fields.push_back({"fullFloorNumber", fullFloor_ != nullptr ? fullFloor_->floorNumber : 0});
    return fields;
}

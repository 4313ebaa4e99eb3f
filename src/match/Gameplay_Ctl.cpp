#include "match/Gameplay_Ctl.h"

#include <algorithm>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioManager.h"
#include "audio/GeneralAudioController.h"
#include "common/IAdvertising.h"
#include "common/MatchReport.h"
#include "common/SceneInstance.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tweens/TweenTargets.h"
#include "events/HotelEvent_Ctl.h"
#include "frontend/TutorialPart1Popup.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/CameraAnim_Ctl.h"
#include "match/GameManager.h"
#include "match/PoolManager.h"
#include "match/UI_Ctl.h"
#include "missions/Mission_Ctl.h"
#include "records/CharacterSO.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"

namespace {

// Where a guest taken from the pool waits until its floor places it.
constexpr engine::Vec3 spawnPosition{-100.0f, 0.0f, 0.0f};
// Instances made in advance per special guest kind.
constexpr int pooledNumberPerSpecialCharacter = 2;
// A draw of 0 to 100 inclusive decides whether a guest is special.
constexpr int specialDrawEnd = 101;
// The full floor's siren in the end-of-match animation.
constexpr int gameOverSirenOrder = 15;
constexpr float gameOverSirenAlpha = 0.85f;
constexpr float gameOverSirenFadeSpeed = 3.0f;
// A normal match that ends goes back to the main menu once its end animation has played.
constexpr float postMatchMenuDelay = 6.0f;

// Collects the statistics record's fields for the run report.
struct ReportCollector {
    std::vector<MatchReportSource::Field>& fields;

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
    if (!SceneInstance<Gameplay_Ctl>::Claim(*this)) {
        duplicate_ = true;
        return;
    }
    uI_Ctl = GetComponent<UI_Ctl>();
    AudioManager::Initialize();
    currentGameplaySession = GameplaySession{};
    MatchReport::Register(*this, *this);
}

void Gameplay_Ctl::Start() {
    if (duplicate_) {
        return;
    }
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        engine().log().Error("Gameplay_Ctl: a match needs the game manager, and there is none");
        return;
    }
    if (services_.settings.HasKey("TutorialDone")) {
        AnalyticsManager::StartGame();
    } else {
        is_Tutorial = true;
        AnalyticsManager::FirstPlayTimeTutorial();
    }
    engine().time().SetTargetFrameRate(60);
    SetUpGameVars(is_Tutorial ? *gameManager->tutorialGameVars : *gameManager->gameVars);
    if (uI_Ctl != nullptr) {
        uI_Ctl->SetScore(0);
    }
    if (gameManager->mission_Ctl != nullptr) {
        gameManager->mission_Ctl->ResetProgressOnSingleMissions();
    }
    if (is_Tutorial) {
        TutorialPart1Popup::GetInstance(nullptr).Init(1);
    } else {
        OpenPreMatchScreen();
    }
    // The spawn curve's clock runs from here: time on the first screen counts.
    gameStartTime = engine().time().time();
    services_.advertising.ShowBanner();
}

void Gameplay_Ctl::Update() {
    if (!playing || gameOver) {
        return;
    }
    if (is_Tutorial) {
        if (currentGameplaySession.charactersDelivered >= tutorialDeliveries) {
            playing = false;
            TutorialPart1Popup::GetInstance(nullptr).Init(2);
        } else if (currentGameplaySession.charactersSpawn >= tutorialSpawns) {
            allowSpawn = false;
        }
        return;
    }
    // The engine's frame time is already scaled: a paused frame adds nothing.
    secCounter += engine().time().deltaTime();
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
    SceneInstance<Gameplay_Ctl>::Release(*this);
}

void Gameplay_Ctl::SetUpGameVars(const GameVars& gameVars) {
    GameManager& gameManager = *GameManager::Instance();
    spawnCurve = gameVars.spawnCurve;
    specialCharProb = gameVars.specialCharProb;
    maxCharsWithoutSpecial = gameVars.maxCharsWithoutSpecial;
    specialCharacters = gameManager.unlockedSpecialCharacters;

    if (gameManager.playersHotelLayout.empty()) {
        gameManager.LoadPlayersHotelLayout();
    }
    std::vector<const FloorSO*> layout = gameManager.playersHotelLayout;
    // A saved layout naming rooms the player does not own leaves floors without a room:
    // they show owned rooms not yet in the hotel, for this match only.
    for (size_t i = layout.size(); i < floors.size() && !gameManager.unlockedFloors.empty(); ++i) {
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
    characters.clear();
    crowdedFloors_.reserve(floors.size());
    for (size_t i = 0; i < layout.size() && i < floors.size(); ++i) {
        characters.push_back(layout[i]->floorCharacter);
        floors[i]->floor = layout[i];
        floors[i]->Setup();
    }

    SetUpHotelEvents();

    PoolManager& pool = *PoolManager::Instance();
    for (const CharacterSO* kind : characters) {
        pool.AddInstancesToPool(*kind->objectTemplate, pooledNumberPerCharacter);
    }
    for (const CharacterSO* kind : gameManager.unlockedSpecialCharacters) {
        pool.AddInstancesToPool(*kind->objectTemplate, pooledNumberPerSpecialCharacter);
    }
}

void Gameplay_Ctl::StartGame() {
    if (GeneralAudioController* music = GeneralAudioController::Instance()) {
        music->FadeOutMenuToGameplayFullVolumeStart();
    }
    charSpawnRoutine = StartCoroutine(SpawnCharacters());
    if (elevator_Ctl != nullptr) {
        elevator_Ctl->charsGetOutInEnumerator =
            elevator_Ctl->StartCoroutine(elevator_Ctl->HandleCharOutIn());
    }
    playing = true;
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

engine::Task Gameplay_Ctl::SpawnCharacters() {
    while (!gameOver) {
        float now = engine().time().time();
        co_await engine::WaitForSeconds{
            spawnCurve.Evaluate(now - gameStartTime - pauseTime - waitTime)};
        // A match that ended during the wait gets no more guests.
        if (gameOver) {
            co_return;
        }
        if (allowSpawn) {
            SpawnOne();
        }
    }
}

void Gameplay_Ctl::SpawnOne() {
    const CharacterSO* kind = DrawKind();
    if (kind == nullptr || floors.empty()) {
        return;
    }
    engine::Random& random = engine().random();
    engine::GameObject& object = PoolManager::Instance()->InstantiatePooled(
        *kind->objectTemplate, spawnPosition, engine::Vec3::Zero());
    Character_Ctl* guest = object.GetComponent<Character_Ctl>();
    if (guest == nullptr) {
        engine().log().Error("Gameplay_Ctl: the template of " + kind->charClass +
                             " makes no guest");
        return;
    }
    guest->character = kind;
    Floor_Ctl* origin = floors[random.Range(0, static_cast<int>(floors.size()))];
    origin->AddCharacter(*guest);

    Floor_Ctl* destination = nullptr;
    if (kind->hasDestination && floors.size() > 1) {
        do {
            destination = floors[random.Range(0, static_cast<int>(floors.size()))];
        } while (destination == guest->currentFloor);
    }
    guest->SetStartingDestinationFloor(destination);
    guest->SetDestinationFloor(destination, false);
    ChechMusicSpeedChange();
    guest->currentFloor->EvaluateSiren();
    ++currentGameplaySession.charactersSpawn;
}

const CharacterSO* Gameplay_Ctl::DrawKind() {
    bool special = currentStepsWithoutSpecial >= maxCharsWithoutSpecial;
    if (!special) {
        special = specialCharProb >= static_cast<float>(engine().random().Range(0, specialDrawEnd));
    }
    // Without special kinds, a special guest that is due comes as a normal one.
    if (special && specialCharacters.empty()) {
        special = false;
    }
    const std::vector<const CharacterSO*>& kinds = special ? specialCharacters : characters;
    if (special) {
        currentStepsWithoutSpecial = 0;
    } else {
        ++currentStepsWithoutSpecial;
    }
    if (kinds.empty()) {
        return nullptr;
    }
    return kinds[engine().random().Range(0, static_cast<int>(kinds.size()))];
}

void Gameplay_Ctl::SetAllowSpawn(bool value) {
    float now = engine().time().time();
    if (value) {
        waitTime += now - waitTimeCtl;
    } else {
        waitTimeCtl = now;
    }
    allowSpawn = value;
}

void Gameplay_Ctl::GameOver(Floor_Ctl* fullFloor) {
    if (uI_Ctl != nullptr) {
        uI_Ctl->HideUI();
    }
    if (gameOver) {
        return;
    }
    if (elevator_Ctl != nullptr) {
        elevator_Ctl->TimeWithoutMehChech();
        elevator_Ctl->TimeWithSpecialCharChech();
    }
    GameManager* gameManager = GameManager::Instance();
    if (!is_Tutorial && gameManager != nullptr && !gameManager->firstMatchPlayed) {
        services_.settings.SetInt("firstMatchPlayed", 1);
        gameManager->firstMatchPlayed = true;
    }
    gameOver = true;
    playing = false;
    fullFloor_ = fullFloor;
    if (elevator_Ctl != nullptr) {
        elevator_Ctl->OnElevatorStop().Raise();
        elevator_Ctl->allowMovement = false;
        elevator_Ctl->currentDirection = Direction::NoDirection;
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
    if (is_Tutorial) {
        StartCoroutine(ReturnToMainMenu(tutorialMenuDelay));
        return;
    }
    OpenPostMatchScreens();
}

engine::Task Gameplay_Ctl::EndOfMatchAnimation(Floor_Ctl& full) {
    CameraAnim_Ctl* camera = CameraAnim_Ctl::Instance();
    if (camera != nullptr) {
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
        if (floor->siren->ChildCount() > 1) {
            if (auto* sprite = floor->siren->GetChild(1).GetComponent<engine::SpriteRenderer>()) {
                sprite->SetSortingOrder(gameOverSirenOrder);
                engine::FadeTo(*sprite, gameOverSirenAlpha, gameOverSirenFadeSpeed).SetSpeedBased();
            }
        }
    }
    co_await engine::WaitForSeconds{endTextDelay};
    if (uI_Ctl != nullptr) {
        uI_Ctl->FadeToGreyAndShowEndGameText();
    }
    co_await engine::WaitForSeconds{cameraOutDelay};
    if (camera != nullptr && CameraAnim_Ctl::Instance() == camera) {
        camera->CameraGameOverAnim();
    }
}

engine::Task Gameplay_Ctl::ReturnToMainMenu(float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene("MainMenu");
    }
}

void Gameplay_Ctl::OpenPreMatchScreen() {
    // The pre-match mission screen comes with the missions; until then the match starts at
    // once, as that screen's close would start it.
    StartCoroutine(StartWhenSceneHasStarted());
}

engine::Task Gameplay_Ctl::StartWhenSceneHasStarted() {
    // A screen closes a frame later at the earliest, when every object of the scene has
    // started (the elevator's slots exist only then).
    co_await engine::NextFrame{};
    StartGame();
}

void Gameplay_Ctl::OpenPostMatchScreens() {
    // The post-match mission and result screens come with the missions; until then the
    // match goes back to the main menu once its end has been shown, adding no coins to the
    // saved ones, as leaving the result screen without collecting would.
    StartCoroutine(ReturnToMainMenu(postMatchMenuDelay));
}

void Gameplay_Ctl::AddCoinsToSession(int coins) {
    currentGameplaySession.totalCoins += coins;
    if (uI_Ctl != nullptr) {
        uI_Ctl->SetScore(currentGameplaySession.totalCoins);
    }
}

void Gameplay_Ctl::SetUpHotelEvents() {
    const GameManager& gameManager = *GameManager::Instance();
    hotelEvents.insert(hotelEvents.end(), gameManager.avariableWildCardEvents.begin(),
                       gameManager.avariableWildCardEvents.end());
}

void Gameplay_Ctl::SpawnNextHotelEvent() {
    if (EventKindsAllowEvents()) {
        StartCoroutine(HotelEventTimer());
    }
}

bool Gameplay_Ctl::EventKindsAllowEvents() const {
    const std::vector<const HotelEventSO*>& kinds =
        GameManager::Instance()->avariableWildCardEvents;
    return std::any_of(kinds.begin(), kinds.end(),
                       [&kinds](const HotelEventSO* kind) { return kind != kinds.front(); });
}

engine::Task Gameplay_Ctl::HotelEventTimer() {
    const GameVars& rules = *GameManager::Instance()->gameVars;
    float wait = engine().random().Range(rules.minTimeForEvent, rules.maxTimeForEvent);
    while (true) {
        co_await engine::EndOfFrame{};
        if (gameOver) {
            co_return;
        }
        if (wait <= 0.0f) {
            break;
        }
        wait -= engine().time().deltaTime();
    }
    const HotelEventSO* next = ChoseNextEvent();
    if (next == nullptr) {
        co_return;
    }
    lastHotelEvent = next;
    if (hotelEvent_Ctl != nullptr) {
        hotelEvent_Ctl->LaunchHotelEvent(*next);
    }
    ++currentGameplaySession.totalHotelEvents;
}

const HotelEventSO* Gameplay_Ctl::ChoseNextEvent() {
    if (hotelEvents.empty()) {
        SetUpHotelEvents();
    }
    if (hotelEvents.empty()) {
        return nullptr;
    }
    // A list naming one kind twice can leave only the last kind in the bag: the next cycle
    // then starts at once, so the kind still never comes twice in a row.
    if (std::all_of(hotelEvents.begin(), hotelEvents.end(),
                    [this](const HotelEventSO* kind) { return kind == lastHotelEvent; })) {
        SetUpHotelEvents();
    }
    int index = 0;
    do {
        index = engine().random().Range(0, static_cast<int>(hotelEvents.size()));
    } while (hotelEvents[static_cast<size_t>(index)] == lastHotelEvent);
    const HotelEventSO* chosen = hotelEvents[static_cast<size_t>(index)];
    hotelEvents.erase(hotelEvents.begin() + index);
    return chosen;
}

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

void Gameplay_Ctl::ChechMusicSpeedChange() {
    Floor_Ctl* crowded = GetMostCrowdedFloor();
    GeneralAudioController* music = GeneralAudioController::Instance();
    if (crowded == nullptr || music == nullptr) {
        return;
    }
    if (crowded->GetNumberOfCharactersOnFloor() <
        GameManager::Instance()->gameVars->numberOfCharsForFastMusic) {
        music->GameplayMusicToSlow();
    } else {
        music->GameplayMusicToFast();
    }
}

std::vector<MatchReportSource::Field> Gameplay_Ctl::ReportFields() const {
    std::vector<Field> fields;
    ReportCollector collector{fields};
    GameplaySession session = currentGameplaySession;
    session.VisitFields(collector);
    fields.push_back({"gameOver", gameOver});
    fields.push_back({"fullFloorNumber", fullFloor_ != nullptr ? fullFloor_->floorNumber : 0});
    return fields;
}

/*
 * Loads the game's real content into a headless engine and drives a match frame by frame.
 * LoadContent prepares records, templates and scenes once, LoadMatch builds on it to boot the
 * "Gameplay" scene, and the stepping helpers then move time on in whole frames. Lookups such as
 * floor, elevator and SpawnGuest go through match(), which needs a loaded match and throws without
 * one.
 */
#include "match/MatchFixture.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "audio/GameSounds.h"
#include "common/GameServices.h"
#include "common/PoolManager.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/ui/Button.h"
#include "frontend/Popup.h"
#include "frontend/PrematchPopup.h"
#include "frontend/ResultScreenPopup.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/Pointer.h"
#include "platform/desktop/SimulatedVideoAdsMediator.h"
#include "records/FloorSO.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneRegistry.h"

// The ad counts as closed within the same call, so whatever waits for it goes on without a frame
// in between. The callback must not be empty, as calling an empty std::function throws.
void MatchFixture::Advertising::ShowInterstitial(std::function<void()> onClosed) {
    ++interstitials;
    onClosed();
}

MatchFixture::MatchFixture() : engine(engine::EngineConfig{1, 1.0f / 60.0f}) {
    simulatedAdsMediator_ = std::make_unique<SimulatedVideoAdsMediator>(engine);
    settings_ = std::make_unique<engine::SettingsStore>(
        std::make_unique<engine::MemorySettingsBackend>(), engine.log());
    // Being declared after the engine, the subscription is destroyed before it, while the log and
    // both vectors that the callback fills still exist.
    logSubscription_ = engine.log().OnMessage().Subscribe(
        [this](engine::LogLevel level, std::string_view message) {
            logLines_.emplace_back(message);
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) {
                errors_.emplace_back(message);
            }
        });
}

// Defined here because the header only forward-declares several of the types held by unique_ptr,
// and deleting them needs their full definitions.
MatchFixture::~MatchFixture() = default;

// LoadContent hands out the raw sounds pointer, null when there is none, to the templates and the
// services. Sounds loaded after it would therefore not reach them.
void MatchFixture::LoadSounds() {
    if (resources_ == nullptr) {
        resources_ = std::make_unique<engine::Resources>(BELLHOP_ASSETS_DIR);
    }
    engine::Result<std::unique_ptr<GameSounds>> sounds =
        GameSounds::Load(*resources_, engine.log());
    ASSERT_TRUE(sounds) << sounds.Error();
    sounds_ = std::move(sounds).Value();
}

void MatchFixture::LoadContent() {
    // The records are stored only after the content and templates have loaded, so they serve as
    // the mark that loading was done; a second call must not register everything again.
    if (records_ != nullptr) {
        return;
    }
    if (resources_ == nullptr) {
        resources_ = std::make_unique<engine::Resources>(BELLHOP_ASSETS_DIR);
    }
    engine::Result<SceneContent> content = SceneContent::Load(*resources_);
    ASSERT_TRUE(content) << content.Error();
    content_ = std::make_unique<SceneContent>(std::move(content).Value());
    // Holds a message when registering failed and is empty on success. The templates have to be
    // registered before the tuning records load, as those are given the template registry.
    std::optional<std::string> failed =
        SceneRegistry::RegisterTemplates(engine.templates(), *resources_, *content_, sounds_.get());
    ASSERT_FALSE(failed) << *failed;
    engine::Result<TuningRecords> records = TuningRecords::Load(*resources_, engine.templates());
    ASSERT_TRUE(records) << records.Error();
    records_ = std::make_unique<TuningRecords>(std::move(records).Value());
    SceneRegistry::RegisterAll(engine,
                               GameServices{*records_, *settings_, advertising_, sounds_.get(),
                                            &adsMediator_, simulatedAdsMediator_.get()},
                               *content_);
}

void MatchFixture::LoadMatch(MatchKind kind) {
    // A fatal assertion leaves just the function it stands in; this wrapper makes a failure in the
    // callee end this function too.
    ASSERT_NO_FATAL_FAILURE(LoadMatchShowingItsScreens(kind));
    if (kind == MatchKind::Normal) {
        CloseScreens();
        Step();
    }
}

void MatchFixture::LoadMatchShowingItsScreens(MatchKind kind) {
    ASSERT_NO_FATAL_FAILURE(LoadContent());
    if (kind == MatchKind::Normal) {
        // Has to be stored before the scene loads. The tutorial case removes nothing and relies on
        // the store being new in each test.
        settings_->SetInt("TutorialDone", 1);
    }
    ASSERT_TRUE(engine.scenes().LoadScene("Gameplay"));
    // As the app does: the start scene is there before the first frame.
    engine.scenes().CarryOutPendingLoad(engine);
    Step();
}

void MatchFixture::CloseScreens() {
    // Each closes as at the end of its "Out"; the pre-match screen's close starts play.
    for (Popup* top = Popup::Top(engine); top != nullptr; top = Popup::Top(engine)) {
        // The top screen is looked up afresh on every pass, and the loop ends when none is left,
        // so these two calls together must take the screen off the top.
        top->ClosePopup();
        top->gameObject().SetActive(false);
    }
}

bool MatchFixture::StartPlaying(float maxSeconds) {
    // StepUntil tests its condition after a frame, so at least one frame runs even if the screen
    // is already open.
    if (!StepUntil([] { return PrematchPopup::Instance() != nullptr; }, maxSeconds)) {
        return false;
    }
    CloseScreens();
    Step();
    return Gameplay_Ctl::Instance() != nullptr && Gameplay_Ctl::Instance()->playing;
}

bool MatchFixture::CollectAndLeave(float maxSeconds) {
    // Null both when no popup is open and when another kind is on top, so the wait goes on through
    // either.
    auto result = [this] { return dynamic_cast<ResultScreenPopup*>(Popup::Top(engine)); };
    if (!StepUntil([&] { return result() != nullptr && !result()->leaving(); }, maxSeconds)) {
        return false;
    }
    Pointer::Tap(engine, result()->collectButton->gameObject());
    // The limit applies to each of the two waits separately: with the default of 30 s the whole
    // call may take up to 60 s of frame time.
    return StepUntil([this] { return engine.scenes().activeSceneName() == "MainMenu"; },
                     maxSeconds);
}

void MatchFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step();
    }
}

void MatchFixture::StepSeconds(float seconds) {
    // Rounding rather than cutting off keeps a float quotient just below a whole number from
    // losing a frame: 0.05 s gives 3 frames, 2.3 s gives 138.
    Step(static_cast<int>(std::lround(seconds / engine.fixedDeltaTime())));
}

bool MatchFixture::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    // Rounded up, so a part of a frame still gets a whole one: 0.01 s gives 1 frame. With 0 s no
    // frame runs and the condition is not even tested.
    auto frames = static_cast<int>(std::ceil(maxSeconds / engine.fixedDeltaTime()));
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        if (condition()) {
            return true;
        }
    }
    return false;
}

Gameplay_Ctl& MatchFixture::match() const {
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    if (match == nullptr) {
        // Thrown because a function that returns a reference cannot use ASSERT_*; GoogleTest
        // reports the exception as a failure of the running test.
        throw std::logic_error("MatchFixture: no match is loaded");
    }
    return *match;
}

Floor_Ctl& MatchFixture::floor(int floorNumber) const {
    // Searched by number, so callers do not depend on the order in which the match keeps its
    // floors.
    for (Floor_Ctl* floor : match().floors) {
        if (floor->floorNumber == floorNumber) {
            return *floor;
        }
    }
    throw std::out_of_range("MatchFixture: no floor number " + std::to_string(floorNumber));
}

Elevator_Ctl& MatchFixture::elevator() const {
    return *match().elevator_Ctl;
}

std::vector<Character_Ctl*> MatchFixture::Guests() const {
    std::vector<Character_Ctl*> guests;
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        engine.GetRoot(i).GetComponentsInChildren<Character_Ctl>(guests);
    }
    return guests;
}

const CharacterSO& MatchFixture::Kind(std::string_view charClass) const {
    if (records_ == nullptr) {
        throw std::logic_error("MatchFixture: the records are loaded with the match");
    }
    // Special guests are searched first, then the rooms' guests, starting set before unlockable
    // set; the first match wins. The reference returned belongs to the loaded records.
    for (const CharacterSO* kind : records_->GameManager().unlockedSpecialCharacters) {
        if (kind->charClass == charClass) {
            return *kind;
        }
    }
    for (std::string_view folder : {TuningRecords::startingSet, TuningRecords::unlockableSet}) {
        for (const FloorSO* room : records_->Rooms(folder)) {
            if (room->floorCharacter->charClass == charClass) {
                return *room->floorCharacter;
            }
        }
    }
    throw std::out_of_range("MatchFixture: no guest kind " + std::string(charClass));
}

void MatchFixture::StopSpawning() {
    match().StopCoroutine(match().charSpawnRoutine);
}

Character_Ctl& MatchFixture::SpawnGuest(std::string_view charClass, int originFloorNumber,
                                        std::optional<int> destinationFloorNumber) {
    const CharacterSO& kind = Kind(charClass);
    engine::GameObject& object = PoolManager::Instance()->InstantiatePooled(
        *kind.objectTemplate, {-100.0f, 0.0f, 0.0f}, engine::Vec3::Zero());
    Character_Ctl& guest = *object.GetComponent<Character_Ctl>();
    guest.character = &kind;
    // If this guest overfills the floor, the match can end before this function returns; the
    // destination and the count below are still set.
    floor(originFloorNumber).AddCharacter(guest);
    Floor_Ctl* destination = destinationFloorNumber ? &floor(*destinationFloorNumber) : nullptr;
    guest.SetStartingDestinationFloor(destination);
    guest.SetDestinationFloor(destination, false);
    guest.currentFloor->EvaluateSiren();
    // The match's own spawn loop is bypassed here, so its counter has to be raised by hand to keep
    // the statistics right.
    ++match().currentGameplaySession.charactersSpawn;
    return guest;
}

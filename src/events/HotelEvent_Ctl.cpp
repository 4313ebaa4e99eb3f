#include "events/HotelEvent_Ctl.h"

#include <string>

#include "audio/InGameAudioManager.h"
#include "common/GameplaySession.h"
#include "common/Match.h"
#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/TweenTargets.h"
#include "events/HotelEventButton.h"
#include "records/HotelEventSO.h"
#include "run/GameManager.h"

void HotelEvent_Ctl::Start() {
    if (hotelEventButton == nullptr) {
        engine().log().Warning(
            "HotelEvent_Ctl: the match has no event button, so its events can only end by time");
    } else {
        hotelEventButtonContainerTransform = hotelEventButton->transform().parent();
        buttonPressed_ =
            hotelEventButton->WildCardButtonPressed().Subscribe([this] { ButtonPressed(); });
        if (buttonPositions.size() < 2) {
            engine().log().Warning("HotelEvent_Ctl: the event button has " +
                                   std::to_string(buttonPositions.size()) +
                                   " places; with fewer than two a hit cannot move it elsewhere");
        }
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        gameOver_ = gameManager->OnGameOver().Subscribe([this] { OnGameOver(); });
    }
}

void HotelEvent_Ctl::LaunchHotelEvent(const HotelEventSO& hotelEventSO) {
    Match* match = Match::Instance();
    if (match != nullptr && match->Elevator() != nullptr) {
        match->Elevator()->SetEnabledCollisionTrigger(true);
    }
    currentHotelEvent = &hotelEventSO;
    if (hotelEventButton != nullptr && hotelEventSO.tapImage != nullptr) {
        hotelEventButton->SetBubbleImage(*hotelEventSO.tapImage);
    }
    launchSequence_ = StartCoroutine(LaunchSequence());
    // A record that asks for no hits ends within the launch, and its event may close at once.
    if (!launchSequence_.Done()) {
        currentEvent = launchSequence_;
    }
}

engine::Task HotelEvent_Ctl::LaunchSequence() {
    const HotelEventSO& record = *currentHotelEvent;
    engine::Random& random = engine().random();
    currentEventMaxTime = random.Range(record.minTime, record.maxTime);
    currentRequieredTaps_ = random.Range(record.minTaps, record.maxTaps + 1);

    Match* match = Match::Instance();
    PoolManager* pool = PoolManager::Instance();
    if (pool != nullptr && record.objectTemplate != nullptr) {
        // The pool activates the object, which makes the event subscribe and apply its effect.
        pool->InstantiatePooled(*record.objectTemplate, engine::Vec3::Zero(), engine::Vec3::Zero(),
                                match != nullptr ? match->Building() : nullptr);
    }
    PlaceButtonOnRandomPos();

    // Success is tested first: a hit in the frame in which the time runs out still stops
    // the event.
    while (currentEventMaxTime > 0.0f && currentRequieredTaps_ > 0) {
        // The frame time is already scaled: the countdown stands still while paused.
        currentEventMaxTime -= engine().time().deltaTime();
        co_await engine::EndOfFrame{};
    }
    // A pause after the last hit in time must not bring the button back.
    StopCoroutine(buttonPressedIE_);
    HideButton();
    if (currentRequieredTaps_ <= 0) {
        // Read again: the countdown waited frames.
        if (Match* now = Match::Instance()) {
            ++now->Session().eventsStoppedBeforeTimer;
        }
        hotelEventFinisheBySucess_.Raise();
    } else {
        hotelEventFinisheByTime_.Raise();
    }
}

void HotelEvent_Ctl::PlaceButtonOnRandomPos() {
    engine::Transform* container = hotelEventButtonContainerTransform;
    if (container == nullptr) {
        return;
    }
    container->SetLocalScale(engine::Vec3::Zero());
    container->gameObject().SetActive(true);
    int count = static_cast<int>(buttonPositions.size());
    if (count > 0) {
        int index = 0;
        if (count > 1) {
            do {
                index = engine().random().Range(0, count);
            } while (index == lastIndex_);
        }
        lastIndex_ = index;
        container->SetPosition(buttonPositions[static_cast<size_t>(index)]->position());
    }
    // Reduced motion: the button is there at once instead of springing out.
    float appearTime = engine().presentation().reducedMotion() ? 0.0f : buttonAppearTime;
    engine::ScaleTo(*container, 1.0f, appearTime).SetEase(engine::Ease::OutElastic);
}

bool HotelEvent_Ctl::IsCountingDown() const {
    return launchSequence_.valid() && !launchSequence_.Done();
}

void HotelEvent_Ctl::ButtonPressed() {
    // A button still in view after the match's end takes no more hits.
    if (!IsCountingDown()) {
        return;
    }
    // Every hit sounds, the last one too, as the running event's button sounds (silent until
    // the match's first thief has given it a clip).
    if (InGameAudioManager* sound = InGameAudioManager::Instance()) {
        sound->HotelEventButton();
    }
    --currentRequieredTaps_;
    if (currentRequieredTaps_ > 0) {
        StopCoroutine(buttonPressedIE_);
        buttonPressedIE_ = StartCoroutine(ButtonPressedIE());
    }
}

engine::Task HotelEvent_Ctl::ButtonPressedIE() {
    HideButton();
    buttonWaitTime_ = engine().random().Range(buttonWaitIntervalMin, buttonWaitIntervalMax);
    co_await engine::WaitForSeconds{buttonWaitTime_};
    if (currentRequieredTaps_ > 0) {
        PlaceButtonOnRandomPos();
    }
}

void HotelEvent_Ctl::HideButton() {
    if (hotelEventButtonContainerTransform != nullptr) {
        hotelEventButtonContainerTransform->gameObject().SetActive(false);
    }
}

void HotelEvent_Ctl::OnGameOver() {
    hotelEventFinisheByTime_.Raise();
    // The button stays where it is; the event's own object plays its ending.
    StopCoroutine(launchSequence_);
    StopCoroutine(buttonPressedIE_);
}

void HotelEvent_Ctl::EventClosed() {
    Match* match = Match::Instance();
    if (match == nullptr) {
        return;
    }
    if (match->Elevator() != nullptr) {
        match->Elevator()->SetEnabledCollisionTrigger(false);
    }
    if (match->HotelEvents() != nullptr) {
        match->HotelEvents()->currentEvent = {};
    }
    if (!match->IsOver()) {
        match->SpawnNextHotelEvent();
    }
}

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/CoroutineHandle.h"
#include "engine/coroutines/Task.h"

namespace engine {
class Transform;
}

struct HotelEventSO;
class HotelEventButton;

// Runs the hotel events of a match (the thief, the coin sucker, the power outage), one at a
// time, as the match's event timer launches them. A launched event gets its own object from
// the pool under the building, the event button shows at one of its places, and the event's
// time counts down. The player stops the event by hitting the button the required number of
// times in time, by tapping it or by driving the elevator through it (the elevator's trigger
// box is on from the launch until the event's own object closes the event); every hit but
// the last hides the button for a moment and shows it at another place.
//
// The event ends by success (every hit done in time) or by time (time ran out, or the match
// ended): the controller raises HotelEventFinisheBySucess or HotelEventFinisheByTime, and the
// event's object, subscribed to both while it is active, plays its ending, undoes its effect,
// switches the elevator's trigger off, clears `currentEvent`, asks the match for the next
// event unless the match is over, and goes back to the pool.
//
// It sits on the match controller's object. The scene builder fills the button and its
// places before the first frame; the controller reads them when it starts.
class HotelEvent_Ctl : public engine::Component {
public:
    HotelEventButton* hotelEventButton = nullptr;
    // The button's parent: shown, hidden, moved and scaled as a whole. Taken from the button
    // when the controller starts.
    engine::Transform* hotelEventButtonContainerTransform = nullptr;
    // Bounds of the pause after a hit, in seconds.
    float buttonWaitIntervalMin = 0.5f;
    float buttonWaitIntervalMax = 1.0f;
    // Seconds left for the running event. Event behaviours may write it: 0 ends the event by
    // time at the controller's next frame.
    float currentEventMaxTime = 0.0f;
    // The places the button shows at; two consecutive places always differ.
    std::vector<engine::Transform*> buttonPositions;
    // Record of the running (or last) event.
    const HotelEventSO* currentHotelEvent = nullptr;
    // The running event's launch sequence; the event behaviour sets it to none (`{}`) when
    // it closes, so an event is open while it is valid.
    engine::CoroutineHandle currentEvent;

    // Seconds the button takes to grow to full size at a new place.
    static constexpr float buttonAppearTime = 0.8f;

    engine::Events<>& HotelEventFinisheByTime() { return hotelEventFinisheByTime_; }
    engine::Events<>& HotelEventFinisheBySucess() { return hotelEventFinisheBySucess_; }

    // Starts an event of this kind; returns at once.
    void LaunchHotelEvent(const HotelEventSO& hotelEventSO);
    // One hit on the button.
    void ButtonPressed();
    // The match is over: the running event ends by time and no next one comes.
    void OnGameOver();
    // Shows the button, growing, at a place other than the last one.
    void PlaceButtonOnRandomPos();
    // What every event does once its ending has played: the elevator's trigger goes off,
    // the event is no longer current, and, unless the match is over, the next one is timed.
    static void EventClosed();

    // Whether a launched event is still counting down (its ending has not begun).
    bool IsCountingDown() const;
    // Hits still needed to stop the running event.
    int currentRequieredTaps() const { return currentRequieredTaps_; }
    // Index in buttonPositions of the last place used; -1 before the first.
    int lastIndex() const { return lastIndex_; }

    void Start() override;

private:
    engine::Task LaunchSequence();
    engine::Task ButtonPressedIE();
    void HideButton();

    int lastIndex_ = -1;
    int currentRequieredTaps_ = 0;
    // The pause after a hit now in use.
    float buttonWaitTime_ = 0.0f;
    // Kept apart from currentEvent, which the event behaviours clear.
    engine::CoroutineHandle launchSequence_;
    engine::CoroutineHandle buttonPressedIE_;
    engine::Events<> hotelEventFinisheByTime_;
    engine::Events<> hotelEventFinisheBySucess_;
    engine::Subscription gameOver_;
    engine::Subscription buttonPressed_;
};

/*
 * Draws hotel events from a bag that is refilled when it runs out, and launches one after a random
 * wait. HotelEventTimer counts the wait down, takes a kind from ChoseNextEvent and records it as
 * the last one, which the next draw then avoids. Each timer run launches at most one event, so
 * another run is needed for the next.
 */
#include "match/HotelEventSchedule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "events/HotelEvent_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "records/GameVars.h"
#include "run/GameManager.h"

void HotelEventSchedule::SetUpHotelEvents(const GameManager& gameManager) {
    hotelEvents.insert(hotelEvents.end(), gameManager.avariableWildCardEvents.begin(),
                       gameManager.avariableWildCardEvents.end());
}

bool HotelEventSchedule::EventKindsAllowEvents(const GameManager& gameManager) {
    const std::vector<const HotelEventSO*>& kinds = gameManager.avariableWildCardEvents;
    // Comparing with the first entry is enough: A, A gives false and A, B gives true. An empty
    // list gives false without reading front().
    return std::any_of(kinds.begin(), kinds.end(),
                       [&kinds](const HotelEventSO* kind) { return kind != kinds.front(); });
}

engine::Task HotelEventSchedule::HotelEventTimer(const GameManager& gameManager) {
    engine::Engine& engine = match_.engine();
    const GameVars& rules = *gameManager.gameVars;
    float wait = engine.random().Range(rules.minTimeForEvent, rules.maxTimeForEvent);
    while (true) {
        co_await engine::EndOfFrame{};
        // Tested before the countdown, so a match that ends on the frame the wait runs out
        // launches nothing.
        if (match_.gameOver) {
            co_return;
        }
        if (wait <= 0.0f) {
            break;
        }
        wait -= engine.time().deltaTime();
    }
    const HotelEventSO* next = ChoseNextEvent(gameManager);
    if (next == nullptr) {
        co_return;
    }
    lastHotelEvent = next;
    if (match_.hotelEvent_Ctl != nullptr) {
        match_.hotelEvent_Ctl->LaunchHotelEvent(*next);
    }
    ++match_.currentGameplaySession.totalHotelEvents;
}

const HotelEventSO* HotelEventSchedule::ChoseNextEvent(const GameManager& gameManager) {
    if (hotelEvents.empty()) {
        SetUpHotelEvents(gameManager);
    }
    if (hotelEvents.empty()) {
        return nullptr;
    }
    // A list naming one kind twice can leave only the last kind in the bag: the next cycle
    // then starts at once, so the kind still never comes twice in a row.
    if (std::all_of(hotelEvents.begin(), hotelEvents.end(),
                    [this](const HotelEventSO* kind) { return kind == lastHotelEvent; })) {
        SetUpHotelEvents(gameManager);
    }
    int index = 0;
    engine::Random& random = match_.engine().random();
    // Ends because the bag holds some other kind by now, given a list with two different kinds.
    // With A and B in the bag and A last, it redraws until B.
    do {
        index = random.Range(0, static_cast<int>(hotelEvents.size()));
    } while (hotelEvents[static_cast<size_t>(index)] == lastHotelEvent);
    const HotelEventSO* chosen = hotelEvents[static_cast<size_t>(index)];
    hotelEvents.erase(hotelEvents.begin() + index);
    return chosen;
}

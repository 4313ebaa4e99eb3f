#pragma once

#include <chrono>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "frontend/ReviewConditions.h"

namespace engine {
class SettingsStore;
}

class RateUsPanel_Ctl;

// Decides when the player is asked to rate the game. It keeps the review conditions
// (ReviewConditions) under the setting "reviewConditions", counts the sessions that ended
// without a crash from the platform's crash reports, and judges three conditions on a new
// best score: more than 12 hours since the first launch, more than 2 rooms collected beyond
// the starting ones, and at least 5 sessions without a crash. When all three hold the
// rate-us panel (RateUsPanel_Ctl) opens, once per install; the developer panel can open it
// at any time.
//
// One per run: the first scene adds it, it survives every scene change, and one made later
// removes its own object. When it starts it loads the record (a new one, stored at once,
// records the first launch), then looks at the platform's last crash report: a report it
// has not seen yet resets the count, otherwise the session before this one ended cleanly
// and counts. The record is stored again when the application quits.
class Review_Ctl : public engine::Component {
public:
    static constexpr std::string_view settingsKey = "reviewConditions";
    static constexpr std::string_view unreadableKeyPrefix = "reviewConditions.unreadable.";

    explicit Review_Ctl(engine::SettingsStore& settings) : settings_(settings) {}

    // The controller of the run, or null while there is none.
    static Review_Ctl* Instance();

    ReviewConditions reviewConditionsStatus;
    int numberOfHoursPlayedGoal = 12;
    int numberOfCollecteRoomsGoal = 2;
    int sessionsWithoutCrashGoal = 5;

    // Judges and logs the three conditions; true when all three hold.
    bool CanShowPopUp();
    // By the engine's clock, so that a test, a developer tool or a replay decides "now".
    bool MoreThan12HoursSinceFirstLaunch() const;
    bool MoreThan12HoursSinceFirstLaunch(ReviewConditions::Clock::time_point now) const;
    // On a new best score: opens the rate-us panel when the conditions hold and it has not
    // opened on its own before, and remembers that it has.
    void CheckAndShowReviewFLow();
    // Opens the rate-us panel over the current scene.
    RateUsPanel_Ctl& ShowReviewPopup();
    // Stores the record as compact JSON.
    void StoreConditions();

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Rooms a new player owns.
    static constexpr int startingRooms = 5;

private:
    void LoadConditions();
    void CheckCrashReport(bool newRecord);

    engine::SettingsStore& settings_;
    bool duplicate_ = false;
};

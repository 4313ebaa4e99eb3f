/*
 * Keeps the record that decides when the rating request may open, and opens it. Awake claims the
 * single instance, loads the record, updates the crash-free count and stores the result; the count
 * therefore changes once per launch. Later a new best score calls CheckAndShowReviewFLow, which
 * judges the record and the unlocked floors and marks the request as shown.
 */
#include "frontend/Review_Ctl.h"

#include <string>

#include "common/SceneInstance.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "frontend/RateUsPanel_Ctl.h"
#include "progress/PlayerDataManager.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The stored time has lost its fraction of a second. A crash at 09:30:00.750 reads back as
// 09:30:00, and an exact comparison would take it for a new crash at each launch.
bool SameSecond(ReviewConditions::Clock::time_point a, ReviewConditions::Clock::time_point b) {
    using std::chrono::floor;
    using std::chrono::seconds;
    return floor<seconds>(a) == floor<seconds>(b);
}

}  // namespace

Review_Ctl* Review_Ctl::Instance() {
    return SceneInstance<Review_Ctl>::Get();
}

void Review_Ctl::Awake() {
    if (!SceneInstance<Review_Ctl>::Claim(*this)) {
        // Remembered so that this instance neither stores its empty record nor releases the claim
        // held by the other one.
        duplicate_ = true;
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    LoadConditions();
}

void Review_Ctl::OnApplicationQuit() {
    if (!duplicate_) {
        StoreConditions();
    }
}

void Review_Ctl::OnDestroy() {
    if (!duplicate_) {
        SceneInstance<Review_Ctl>::Release(*this);
    }
}

void Review_Ctl::LoadConditions() {
    // Passed on to CheckCrashReport: without an earlier record there is no earlier session to
    // count.
    bool newRecord = !settings_.HasKey(settingsKey);
    if (!newRecord) {
        std::string text = settings_.GetString(settingsKey);
        std::string error;
        if (std::optional<ReviewConditions> read = ReviewConditions::FromJson(text, error)) {
            reviewConditionsStatus = *read;
        } else {
            // Looks for the first free number, so earlier copies are not overwritten: with 1 and 2
            // taken, this text goes under 3. The copy has to be made here, because StoreConditions
            // below replaces the original.
            int n = 1;
            while (settings_.HasKey(std::string(unreadableKeyPrefix) + std::to_string(n))) {
                ++n;
            }
            std::string copyKey = std::string(unreadableKeyPrefix) + std::to_string(n);
            std::string kept = settings_.SetString(copyKey, text)
                                   ? "kept the text under '" + copyKey + "'"
                                   : "could not keep a copy of the text";
            engine().log().Error("Cannot read the review conditions: " + error + "; " + kept +
                                 " and started a new record");
            newRecord = true;
        }
    }
    // Also covers a record that was read but has no usable first launch time; its waiting time
    // starts now.
    if (!reviewConditionsStatus.firstLaunchTime) {
        reviewConditionsStatus.firstLaunchTime = engine().clock().UtcNow();
    }
    CheckCrashReport(newRecord);
    // Stored right away, so the new count and first launch time survive a session that does not
    // reach OnApplicationQuit.
    StoreConditions();
}

void Review_Ctl::CheckCrashReport(bool newRecord) {
    const std::optional<engine::CrashReport>& report = engine().application().lastCrashReport();
    const std::optional<ReviewConditions::Clock::time_point>& seen =
        reviewConditionsStatus.lastCrashReportDetected;
    // The platform may go on returning the same report, so its time is remembered. With a count of
    // 3, a new report sets 0; at the next launch the same report is recognised and the count
    // becomes 1.
    if (report && (!seen || !SameSecond(*seen, report->time))) {
        reviewConditionsStatus.lastCrashReportDetected = report->time;
        reviewConditionsStatus.sessionsWithoutCrash = 0;
        engine().log().Info("Review: the session started at " +
                            ReviewConditions::TimeText(report->time) +
                            " crashed; sessions without a crash count from 0");
        return;
    }
    // The session before this one ended cleanly.
    if (!newRecord) {
        ++reviewConditionsStatus.sessionsWithoutCrash;
    }
}

void Review_Ctl::StoreConditions() {
    settings_.SetString(settingsKey, reviewConditionsStatus.ToJson());
}

bool Review_Ctl::MoreThan12HoursSinceFirstLaunch() const {
    return MoreThan12HoursSinceFirstLaunch(engine().clock().UtcNow());
}

// Compares fractional hours with `numberOfHoursPlayedGoal`: at 12, exactly 12 hours is not enough,
// and one second more is. An unknown first launch, or a clock set back before it, gives false.
bool Review_Ctl::MoreThan12HoursSinceFirstLaunch(ReviewConditions::Clock::time_point now) const {
    if (!reviewConditionsStatus.firstLaunchTime) {
        return false;
    }
    double hours = std::chrono::duration<double, std::ratio<3600>>(
                       now - *reviewConditionsStatus.firstLaunchTime)
                       .count();
    return hours > static_cast<double>(numberOfHoursPlayedGoal);
}

bool Review_Ctl::CanShowPopUp() {
    engine::Log& log = engine().log();
    bool hours = MoreThan12HoursSinceFirstLaunch();
    log.Info(std::string("MoreThan12HoursSinceFirstLaunch: ") + TrueFalse(hours));
    // Closed player data counts as no floors and fails the condition. Otherwise the goal must be
    // exceeded: 7 floors give 7 - 5 = 2, which is not above 2, so 8 are needed.
    int unlocked = PlayerDataManager::IsOpen()
                       ? static_cast<int>(PlayerDataManager::GetUnlockedFloors().size())
                       : 0;
    bool rooms = numberOfCollecteRoomsGoal < unlocked - startingRooms;
    log.Info(std::string("numberOfCollecteRoomsGoal: ") + TrueFalse(rooms));
    bool sessions = reviewConditionsStatus.sessionsWithoutCrash >= sessionsWithoutCrashGoal;
    log.Info(std::string("sessionsWithoutCrashGoal: ") + TrueFalse(sessions));
    // The three results are worked out before they are combined, so the log shows each one even
    // when the first fails.
    return hours && rooms && sessions;
}

void Review_Ctl::CheckAndShowReviewFLow() {
    if (!CanShowPopUp() || reviewConditionsStatus.promptShown) {
        return;
    }
    ShowReviewPopup();
    // Set here and not in ShowReviewPopup, so opening the panel directly does not use up the
    // automatic request. Storing at once keeps it from returning after a crash.
    reviewConditionsStatus.promptShown = true;
    StoreConditions();
}

RateUsPanel_Ctl& Review_Ctl::ShowReviewPopup() {
    return RateUsPanel_Ctl::GetInstance(engine());
}

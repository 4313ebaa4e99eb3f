#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "common/Mission.h"
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "missions/MissionsEvaluation.h"

struct GameplaySession;
struct GameVars;

// The player's three current missions for the whole run: one "Easy", one "Medium" and one
// "Hard", in this order. It lives on the game manager's object. The missions are the very
// list of the player's record (PlayerDataManager), changed in place and saved at once.
//
// A set is drawn whole the first time (CreateMissionList) and again when its time is up
// (ReplaceAllMissions): the times are the three-hour slots of the device's local clock
// (0:00, 3:00, ... 21:00, read through the engine's Clock), and each new set refills both
// booster stocks to 3. One mission can be replaced on its own (after a rewarded video),
// which starts the countdown again from the current slot. Missions progress only when a
// match ends, by a measure of the match's statistics chosen by the mission's name; each
// completed mission pays its coins once, and completing the whole set pays hard currency
// once.
//
// When it is created it checks the saved list: missions of unknown names, with a goal
// below 1, of no known difficulty or of a difficulty already held are dropped, the rest are
// put in difficulty order with their progress, and a missing difficulty gets a new mission.
// One log line says what was repaired. An empty list is a first run and is left for
// CreateMissionList. A set time later than the clock's now (the clock was set back) is
// moved to the current slot, here and whenever the panel asks for a renewal.
//
// A mission replaced by a reward (RewardManager::OnReplaceMission) is also reported to
// analytics and counted in the running match's replacedMissionCount.
class Mission_Ctl : public engine::Component {
public:
    explicit Mission_Ctl(const GameVars& gameVars);

    // The current missions: the player's record's own list.
    std::vector<Mission>& currentMissions() const;

    // Raised with the index of a mission that ReplaceMission has just replaced, so that the
    // screen showing it can redraw that row.
    engine::Events<int>& OnMissionReplaced() { return onMissionReplaced_; }

    // The first set, on a first run; refills the booster stocks.
    void CreateMissionList();
    // A whole new set whose missions avoid the old ones; refills the booster stocks.
    void ReplaceAllMissions();
    // Puts a new mission of the same difficulty, named unlike all three current ones, where
    // `missionToReplace` (one of currentMissions()) stands, and restarts the countdown.
    void ReplaceMission(const Mission& missionToReplace);
    // For the mission panel: draws the first set when there is none, and a new set when the
    // current one's time is up. True when the set changed.
    bool RenewMissionsIfDue();

    // Now, floored to its three-hour slot.
    std::chrono::local_seconds GetRoundedTo12Time() const;
    // When the current set is due to be renewed: the last mission time plus the hours of a
    // set. A last mission time later than now (the clock was set back) counts from the
    // current slot instead, so the wait is never longer than one set's time.
    std::chrono::local_seconds NextMissionsTime() const;
    // A countdown as the mission screens show it: the hours, minutes and seconds of
    // `remaining`, two digits each, joined by `doublePointString`; the hours are those of the
    // day, so a remainder of a day or more wraps. "00:00:00" once nothing remains. A screen
    // takes NextMissionsTime() when it opens and shows, every frame,
    // CountdownText(next - engine().clock().Now()).
    static std::string CountdownText(std::chrono::milliseconds remaining,
                                     std::string_view doublePointString = ":");

    // How many current missions have reached their goal.
    int GetNumberOfMissionsCompleted() const;
    // Called at the start of every match: one-match missions not yet done start again.
    void ResetProgressOnSingleMissions();

    // Everything a match's end does to the missions, for the post-match screen: unless all
    // three were completed before, adds each unfinished mission's measure of `session`,
    // pays each completed and unpaid mission's coins into the session's
    // totalCoinsFromMissions (counting it in totalMissionsCompleted), sets an unfinished
    // "Single" mission back to 0, and gives the set's hard currency when this match
    // completed the set and the set has not had it yet. The mission coins are in the
    // player's balance at once (see GetCoinsFromCurrentMissionsAndMarkAsDone); the result
    // screen's collect adds the rest of the match's coins.
    MissionsEvaluation EvaluateAndReward(GameplaySession& session);
    // Adds each unfinished mission's measure of `session` to its progress.
    void EvaluateMissionsOnGameOver(const GameplaySession& session);
    // The coins of a completed mission whose reward is unpaid, marking it paid; else 0.
    // The coins go into the player's balance in the same save that marks the mission paid:
    // a game that stops before the result screen's collect cannot lose coins it already
    // counts as paid.
    int GetCoinsFromCurrentMissionsAndMarkAsDone(int index);

    void Awake() override;

private:
    // A new mission of that difficulty avoiding the texts, appended when the table has one.
    void AppendMission(std::vector<Mission>& list, std::string_view difficulty,
                       const std::vector<std::string>& exclusions);
    // Stores a new set's time and refills the stocks, saving the record.
    void StartNewSet();
    void RepairSavedMissions();
    // A set time later than now (the clock was set back) becomes the current slot, so that
    // the set renews within one set's time of the clock as it now stands.
    void KeepSetTimeInThePast();
    // A watched "ReplaceMission" video for mission `index`.
    void ReplaceByReward(int index);

    const GameVars& gameVars_;
    engine::Events<int> onMissionReplaced_;
    engine::Subscription replaceReward_;
};

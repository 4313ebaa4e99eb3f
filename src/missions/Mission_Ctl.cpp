/*
 * Keeps the player's current set of missions: it repairs the saved set, renews it when its time is
 * up, replaces single missions, and adds a finished match's results and pays the rewards. The
 * missions live in the player record, and the methods here change that list in place through
 * currentMissions, so a player record must be open. The mission table must be loaded before Awake,
 * because the repair looks up each saved name in it. A set's age is counted from the start of a
 * three-hour slot of the local clock, and NextMissionsTime adds the configured wait. After a match
 * EvaluateAndReward does the evaluation, the payments and the resets in that order.
 */
#include "missions/Mission_Ctl.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "analytics/AnalyticsManager.h"
#include "common/GameplaySession.h"
#include "common/Match.h"
#include "engine/core/Engine.h"
#include "missions/MissionDispacher.h"
#include "missions/MissionManager.h"
#include "progress/PlayerDataManager.h"
#include "progress/RewardManager.h"
#include "records/GameVars.h"

namespace {

using namespace std::chrono;

// Both booster stocks after every new set.
constexpr int boostersPerSet = 3;
// The length of a renewal slot of the local clock.
constexpr int slotHours = 3;

// A mission without a floor has objFloor -1 and ends in the default branch, so it gains 0.
int DeliveredTo(const GameplaySession& s, int floor) {
    switch (floor) {
        case 1:
            return s.charactersDeliveredFloor1;
        case 2:
            return s.charactersDeliveredFloor2;
        case 3:
            return s.charactersDeliveredFloor3;
        case 4:
            return s.charactersDeliveredFloor4;
        case 5:
            return s.charactersDeliveredFloor5;
        default:
            return 0;
    }
}

// Whole seconds; the stop-time fields count floors from 0.
int StoodAt(const GameplaySession& s, int floor) {
    switch (floor) {
        case 1:
            return static_cast<int>(s.elevatorStopedAtFloor0);
        case 2:
            return static_cast<int>(s.elevatorStopedAtFloor1);
        case 3:
            return static_cast<int>(s.elevatorStopedAtFloor2);
        case 4:
            return static_cast<int>(s.elevatorStopedAtFloor3);
        case 5:
            return static_cast<int>(s.elevatorStopedAtFloor4);
        default:
            return 0;
    }
}

using Measure = int (*)(const GameplaySession&, int objFloor);

// The lambdas in the table capture nothing, so they convert to plain function pointers and the
// table can be constexpr.
struct NamedMeasure {
    std::string_view missionName;
    Measure measure;
};

// What a match adds to a mission, by the mission's name (exact text). A name that is not
// here, and a floor mission without a floor, gain nothing.
constexpr NamedMeasure measures[] = {
    {"Nonstop", [](const GameplaySession& s, int) { return s.sessionLeght; }},
    {"Workload", [](const GameplaySession& s, int) { return s.charactersDelivered; }},
    {"Busy", [](const GameplaySession& s, int floor) { return DeliveredTo(s, floor); }},
    {"Amity", [](const GameplaySession& s, int) { return s.sameFamilyDelivered; }},
    {"Kindred", [](const GameplaySession& s, int) { return s.sameFloorDelivered; }},
    {"Exclusive", [](const GameplaySession& s, int) { return s.specialCharactersDelivered; }},
    {"Favoritism", [](const GameplaySession& s, int) { return s.specialCharactersDelivered; }},
    {"Power Nap", [](const GameplaySession& s, int floor) { return StoodAt(s, floor); }},
    {"Supplements", [](const GameplaySession& s, int) { return s.powerupsUsed; }},
    {"Straight edge", [](const GameplaySession& s,
                         int) { return s.powerupsUsed == 0 && !s.forcedGameOver ? 1 : 0; }},
    {"Hardwork", [](const GameplaySession& s, int) { return s.totalCoins; }},
    {"Prodigy", [](const GameplaySession& s, int) { return s.totalCoins; }},
    {"Eureka!", [](const GameplaySession& s, int) { return s.specialScientistsDelivered; }},
    {"Molten Core!", [](const GameplaySession& s, int) { return s.specialRepairmenDelivered; }},
    {"Love Birds", [](const GameplaySession& s, int) { return s.specialDoubleSpaceDelivered; }},
    {"Atlas", [](const GameplaySession& s, int) { return s.specialHeavyDelivered; }},
    {"Steady", [](const GameplaySession& s, int) { return s.perfectStopCount; }},
    {"Pinpoint", [](const GameplaySession& s, int) { return s.perfectStopCount; }},
    {"Intervention", [](const GameplaySession& s, int) { return s.eventsStoppedBeforeTimer; }},
    {"Spotless", [](const GameplaySession& s, int) { return s.bestTimeWithoutMeh; }},
    {"Marathon",
     [](const GameplaySession& s, int) { return static_cast<int>(s.elevatorMovedMeters); }},
    {"RPM", [](const GameplaySession& s, int) { return static_cast<int>(s.elevatorMovedMeters); }},
    {"Throuple",
     [](const GameplaySession& s, int) { return s.newlywedsAndRepairmanSameTimeAtElevator; }},
    {"Frank & Igor",
     [](const GameplaySession& s, int) { return s.scientistAndHaulerSameTimeAtElevator; }},
    {"Full House", [](const GameplaySession& s,
                      int) { return s.twoSpecialCharactersElevartorAtSameTimeCounter; }},
    {"Hijack", [](const GameplaySession& s, int) { return s.maxTimeWithSpecialCharInElevator; }},
    {"Private Party",
     [](const GameplaySession& s, int) { return s.elevatorFilledWithSpecialChars; }},
};

// Gives the amount to add for this match, not the new progress. The first entry with the same name
// decides.
int MeasureOf(const Mission& mission, const GameplaySession& session) {
    for (const NamedMeasure& entry : measures) {
        if (entry.missionName == mission.missionName) {
            return entry.measure(session, mission.objFloor);
        }
    }
    return 0;
}

// The position in Mission::difficulties is also the mission's place in the set; an unknown
// difficulty has none.
std::optional<size_t> SlotOf(std::string_view difficulty) {
    const auto& all = Mission::difficulties;
    auto it = std::find(all.begin(), all.end(), difficulty);
    if (it == all.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(it - all.begin());
}

// Pads to at least two digits, so 5 gives "05"; the buffer has room for any 64-bit value with its
// sign.
std::string TwoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof(text), "%02lld", value);
    return text;
}

}  // namespace

Mission_Ctl::Mission_Ctl(const GameVars& gameVars) : gameVars_(gameVars) {}

// Hands out the record's own list, not a copy: a change made through it is a change to the record,
// but still has to be saved.
std::vector<Mission>& Mission_Ctl::currentMissions() const {
    return PlayerDataManager::GetCurrentMissions();
}

void Mission_Ctl::Awake() {
    if (PlayerDataManager::IsOpen()) {
        // The repair comes first, since it can fill gaps in the set, and the time check then looks
        // at the repaired list.
        RepairSavedMissions();
        KeepSetTimeInThePast();
    }
    replaceReward_ =
        RewardManager::OnReplaceMission().Subscribe([this](int index) { ReplaceByReward(index); });
}

void Mission_Ctl::ReplaceByReward(int index) {
    std::vector<Mission>& list = currentMissions();
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine().log().Error("Mission_Ctl: there is no mission " + std::to_string(index) +
                             " to replace");
        return;
    }
    // Has to be a reference to the list's own element, as ReplaceMission finds the mission by its
    // address. The element is overwritten there, so the analytics call has to read the old name
    // and difficulty before it.
    const Mission& replaced = list[static_cast<size_t>(index)];
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->ChangedMission(replaced.missionName, replaced.difficulty);
    }
    // The screen that shows the mission redraws it on OnMissionReplaced.
    ReplaceMission(replaced);
    if (Match* match = Match::Instance()) {
        ++match->Session().replacedMissionCount;
    }
}

// A set time ahead of the clock would put off the renewal by the whole difference. If the set
// counts from 15:00 tomorrow and the clock says 14:20 today, the time becomes 12:00 today. An
// empty list has no set time to correct.
void Mission_Ctl::KeepSetTimeInThePast() {
    if (currentMissions().empty() ||
        PlayerDataManager::GetLastMissionTime() <= engine().clock().Now()) {
        return;
    }
    local_seconds slot = GetRoundedTo12Time();
    engine().log().Warning(
        "Missions: the clock is earlier than the time of the mission set; the set now counts "
        "from the current three-hour slot");
    PlayerDataManager::SetLastMissionTime(slot);
}

// Adds one mission, or none when the table has no enabled row of that difficulty, so callers
// compare sizes or test for empty. Only the first five exclusions are passed on; missing ones
// become empty texts.
void Mission_Ctl::AppendMission(std::vector<Mission>& list, std::string_view difficulty,
                                const std::vector<std::string>& exclusions) {
    auto excluded = [&exclusions](size_t i) {
        return i < exclusions.size() ? std::string_view(exclusions[i]) : std::string_view();
    };
    if (std::optional<Mission> drawn =
            MissionDispacher::GetMission(engine(), difficulty, excluded(0), excluded(1),
                                         excluded(2), excluded(3), excluded(4))) {
        list.push_back(std::move(*drawn));
    }
}

// Builds a first set. Each draw is kept away from the groups already in the set, so the first has
// no exclusions and the third has those of two missions.
void Mission_Ctl::CreateMissionList() {
    std::vector<Mission>& list = currentMissions();
    list.clear();
    std::vector<std::string> groups;
    for (std::string_view difficulty : Mission::difficulties) {
        AppendMission(list, difficulty, groups);
        // When a draw finds nothing, back() is still the previous mission and its group is listed
        // twice, which excludes nothing more.
        if (!list.empty()) {
            groups.push_back(list.back().missionGroup);
        }
    }
    PlayerDataManager::SetHardCurrencyGivenForMissionPack(false);
    StartNewSet();
}

void Mission_Ctl::ReplaceAllMissions() {
    std::vector<Mission>& list = currentMissions();
    // The old groups are excluded too, so that the new set differs from the last one. With three
    // old missions and two new ones the last draw has five exclusions, as many as GetMission
    // takes.
    std::vector<std::string> groups;
    for (const Mission& old : list) {
        groups.push_back(old.missionGroup);
    }
    // The new set is built apart and moved in at the end, so the old list stays whole during the
    // draws.
    std::vector<Mission> renewed;
    for (std::string_view difficulty : Mission::difficulties) {
        size_t before = renewed.size();
        AppendMission(renewed, difficulty, groups);
        if (renewed.size() > before) {
            groups.push_back(renewed.back().missionGroup);
        }
    }
    list = std::move(renewed);
    // A new set can earn the hard currency for a completed set again.
    PlayerDataManager::SetHardCurrencyGivenForMissionPack(false);
    StartNewSet();
}

void Mission_Ctl::StartNewSet() {
    // The time goes last: should the game stop between these saves, the set is still due
    // and renews again, so no refill is lost.
    PlayerDataManager::SetBooster1(boostersPerSet);
    PlayerDataManager::SetBooster2(boostersPerSet);
    PlayerDataManager::SetLastMissionTime(GetRoundedTo12Time());
}

// The mission is matched by address, not by content, so the caller must pass an element of
// currentMissions; a copy is not found.
void Mission_Ctl::ReplaceMission(const Mission& missionToReplace) {
    std::vector<Mission>& list = currentMissions();
    auto found = std::find_if(list.begin(), list.end(), [&](const Mission& mission) {
        return &mission == &missionToReplace;
    });
    if (found != list.end()) {
        // The replaced mission's own name is included, so the strict draw can't return the same
        // mission again.
        std::vector<std::string> names;
        for (const Mission& mission : list) {
            names.push_back(mission.missionName);
        }
        // Drawn into a list of its own: appending to the current one could move its elements and
        // leave `found` pointing nowhere.
        std::vector<Mission> drawn;
        AppendMission(drawn, found->difficulty, names);
        if (!drawn.empty()) {
            *found = std::move(drawn.front());
        }
    }
    // A replacement also restarts the wait for the next set from the current slot, but does not
    // refill the boosters.
    PlayerDataManager::SetLastMissionTime(GetRoundedTo12Time());
    if (found != list.end()) {
        // Raised after the list and the time are updated, so listeners read the new state. If no
        // mission could be drawn, the old one stays and the event still goes out.
        onMissionReplaced_.Raise(static_cast<int>(found - list.begin()));
    }
}

// Returns true when the set was created or renewed. The set time is corrected before the
// comparison, so a clock that was moved back can't hold up the renewal beyond the normal wait.
bool Mission_Ctl::RenewMissionsIfDue() {
    if (currentMissions().empty()) {
        CreateMissionList();
        return true;
    }
    KeepSetTimeInThePast();
    if (engine().clock().Now() < NextMissionsTime()) {
        return false;
    }
    ReplaceAllMissions();
    return true;
}

// Rounds down to the start of a three-hour slot, despite the name: at 14:20 the hour is 14 - 14 %
// 3 = 12, giving 12:00. Slots start anew at midnight, so from 00:00 to 02:59 the result is 00:00.
local_seconds Mission_Ctl::GetRoundedTo12Time() const {
    local_seconds now = floor<seconds>(engine().clock().Now());
    local_days day = floor<days>(now);
    auto hour = floor<hours>(now - day).count();
    return day + hours{hour - hour % slotHours};
}

// With a wait of 12 hours, a set made at 14:20 counts from 12:00 and is due at midnight. A set
// time in the future is replaced by the current slot for the answer only; nothing is saved here.
local_seconds Mission_Ctl::NextMissionsTime() const {
    local_seconds last = PlayerDataManager::GetLastMissionTime();
    if (last > engine().clock().Now()) {
        last = GetRoundedTo12Time();
    }
    return last + hours{gameVars_.hoursForNewMission};
}

std::string Mission_Ctl::CountdownText(milliseconds remaining, std::string_view doublePointString) {
    if (remaining <= milliseconds::zero()) {
        return "00:00:00";
    }
    std::string separator(doublePointString);
    // Every part is rounded down, so 3 h 5 min 7.9 s with ":" as separator reads 03:05:07.
    return TwoDigits(floor<hours>(remaining).count() % 24) + separator +
           TwoDigits(floor<minutes>(remaining).count() % 60) + separator +
           TwoDigits(floor<seconds>(remaining).count() % 60);
}

int Mission_Ctl::GetNumberOfMissionsCompleted() const {
    const std::vector<Mission>& list = currentMissions();
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [](const Mission& mission) { return mission.IsCompleted(); }));
}

void Mission_Ctl::ResetProgressOnSingleMissions() {
    bool changed = false;
    for (Mission& mission : currentMissions()) {
        int before = mission.progress;
        mission.ResetIfSingleAndNotCompleted();
        // Progress is compared before and after because the mission itself decides whether it
        // resets; the record is written only if at least one did.
        changed = changed || mission.progress != before;
    }
    if (changed) {
        PlayerDataManager::SaveData();
    }
}

void Mission_Ctl::EvaluateMissionsOnGameOver(const GameplaySession& session) {
    for (Mission& mission : currentMissions()) {
        // A completed mission gains nothing more from later matches.
        if (!mission.IsCompleted()) {
            mission.AddProgress(MeasureOf(mission, session));
        }
    }
    PlayerDataManager::SaveData();
}

// Returns the coins paid, or 0 for an index outside the list, an unfinished mission or one already
// paid, so a repeated call can't pay twice.
int Mission_Ctl::GetCoinsFromCurrentMissionsAndMarkAsDone(int index) {
    std::vector<Mission>& list = currentMissions();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return 0;
    }
    Mission& mission = list[static_cast<size_t>(index)];
    if (!mission.IsCompleted() || mission.rewardsGiven) {
        return 0;
    }
    // Marked before the coins are added, because the save that comes with the coins has to contain
    // the mark as well.
    mission.rewardsGiven = true;
    // The missions are the record's own list, so this one save keeps both.
    PlayerDataManager::AddCoins(mission.coinRew, false);
    return mission.coinRew;
}

// Runs once per finished match; a second call with the same session would add its results again.
// The session is changed too: it collects the coins and the number of missions paid here.
MissionsEvaluation Mission_Ctl::EvaluateAndReward(GameplaySession& session) {
    std::vector<Mission>& list = currentMissions();
    MissionsEvaluation result;
    result.completedBefore = GetNumberOfMissionsCompleted();
    // Outcomes are stored in list order, and nothing below resizes the list, so outcome i belongs
    // to mission i throughout. The progress before the match must be copied now, since the
    // evaluation overwrites it.
    for (const Mission& mission : list) {
        result.missions.push_back(
            {mission.goal, mission.progress, mission.progress, mission.progress, 0});
    }
    const int wholeSet = static_cast<int>(Mission::difficulties.size());
    // With the whole set completed before this match there is nothing to add, and the result
    // carries the unchanged progress.
    if (result.completedBefore == wholeSet) {
        result.completedAfter = result.completedBefore;
        return result;
    }
    result.evaluated = true;
    EvaluateMissionsOnGameOver(session);
    for (size_t i = 0; i < list.size(); ++i) {
        Mission& mission = list[i];
        MissionsEvaluation::Outcome& outcome = result.missions[i];
        // Taken between evaluation and reset: it shows what the match reached, while progressAfter
        // shows what is kept. The two can differ for a "Single" mission that missed its goal.
        outcome.progressEvaluated = mission.progress;
        // The mark decides, not whether this match completed the mission, so one completed earlier
        // but never paid is paid now.
        if (!mission.rewardsGiven && mission.IsCompleted()) {
            outcome.coinsPaid = GetCoinsFromCurrentMissionsAndMarkAsDone(static_cast<int>(i));
            session.totalCoinsFromMissions += outcome.coinsPaid;
            ++session.totalMissionsCompleted;
            result.coinsPaid += outcome.coinsPaid;
        } else if (!mission.IsCompleted()) {
            mission.ResetIfSingleAndNotCompleted();
        }
        outcome.progressAfter = mission.progress;
    }
    result.completedAfter = GetNumberOfMissionsCompleted();
    // Once per set: a set completed again after one of its missions was replaced pays
    // nothing more.
    if (result.completedAfter == wholeSet &&
        !PlayerDataManager::GetPlayerData().hardCurrencyGivenForMissionPack) {
        // The currency first: should the game stop in between, nothing is lost.
        PlayerDataManager::AddHardCurrency(gameVars_.hardCurrencyRewardForAllMissionsCompleted);
        PlayerDataManager::SetHardCurrencyGivenForMissionPack(true);
        result.hardCurrencyGiven = gameVars_.hardCurrencyRewardForAllMissionsCompleted;
    }
    // The resets in the loop came after the evaluation's own save, so they need this one.
    PlayerDataManager::SaveData();
    return result;
}

// Brings the saved list back to one valid mission per difficulty, in the fixed order. From Hard,
// Easy and a second Easy it keeps the first two, drops the third, draws a Medium and ends with
// Easy, Medium, Hard. An empty list is left to RenewMissionsIfDue, which creates a first set.
void Mission_Ctl::RepairSavedMissions() {
    std::vector<Mission>& list = currentMissions();
    if (list.empty()) {
        return;
    }
    // One place per difficulty. Kept missions are copied in, so the saved list stays untouched
    // until the repair is known to be needed.
    std::array<std::optional<Mission>, Mission::difficulties.size()> slots;
    std::vector<std::string> repairs;
    bool reordered = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const Mission& mission = list[i];
        const std::string named = "'" + mission.missionName + "'";
        std::optional<size_t> slot = SlotOf(mission.difficulty);
        if (!MissionManager::HasMissionNamed(mission.missionName)) {
            repairs.push_back("dropped " + named + ", which is no mission");
        } else if (mission.goal < 1) {
            repairs.push_back("dropped " + named + " with the goal " +
                              std::to_string(mission.goal));
        } else if (!slot) {
            repairs.push_back("dropped " + named + " of the difficulty '" + mission.difficulty +
                              "'");
        } else if (slots[*slot]) {
            repairs.push_back("dropped " + named + ", a second " + mission.difficulty + " mission");
        } else {
            reordered = reordered || *slot != i;
            slots[*slot] = mission;
        }
    }
    if (reordered) {
        repairs.emplace_back("put the missions in the order Easy, Medium, Hard");
    }
    // All kept names are gathered before the first draw, so a new Easy mission also avoids the
    // name of a kept Hard one. Each drawn name is added for the next draw.
    std::vector<std::string> names;
    for (const std::optional<Mission>& kept : slots) {
        if (kept) {
            names.push_back(kept->missionName);
        }
    }
    std::vector<Mission> repaired;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]) {
            repaired.push_back(std::move(*slots[i]));
            continue;
        }
        repairs.push_back("drew a new " + std::string(Mission::difficulties[i]) + " mission");
        size_t before = repaired.size();
        AppendMission(repaired, Mission::difficulties[i], names);
        if (repaired.size() > before) {
            names.push_back(repaired.back().missionName);
        }
    }
    // A valid list leaves here without a log line or a save.
    if (repairs.empty()) {
        return;
    }
    list = std::move(repaired);
    std::string line = "Missions: repaired the saved mission list:";
    for (size_t i = 0; i < repairs.size(); ++i) {
        line += (i == 0 ? " " : "; ") + repairs[i];
    }
    // One warning lists all repairs, separated by semicolons.
    engine().log().Warning(line);
    PlayerDataManager::SaveData();
}

/*
 * Replays the match's effect on the missions from a saved evaluation, without changing the
 * missions themselves. Init draws the state before the match and starts Sequence, which awaits its
 * stages in turn: the bars to the evaluated progress, the bars to the progress after the payout,
 * then the set bar. goals_ and evaluation_ carry the numbers from Init into the coroutine, and
 * barsRunning_ links the tweens' completion to the wait in AnimateBars. The last stage,
 * OpenResultScreen, puts up the next screen and removes this one.
 */
#include "frontend/PostMatchMissionsPopup.h"

#include <cmath>
#include <string>

#include "common/GameplaySession.h"
#include "common/Match.h"
#include "common/Mission.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/LoopType.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ResultScreenPopup.h"

PostMatchMissionsPopup& PostMatchMissionsPopup::GetInstance(engine::GameObject& parent) {
    return Open<PostMatchMissionsPopup>(resourcePath, &parent);
}

MissionRows::Row PostMatchMissionsPopup::RowOf(size_t index) const {
    switch (index) {
        case 0:
            return {mission1Text, mission1Fill, mission1AmmountText, progressTexts[0]};
        case 1:
            return {mission2Text, mission2Fill, mission2AmmountText, progressTexts[1]};
        default:
            return {mission3Text, mission3Fill, mission3AmmountText, progressTexts[2]};
    }
}

std::array<engine::Image*, 3> PostMatchMissionsPopup::Segments() const {
    return {completedMissionsFillBar1, completedMissionsFillBar2, completedMissionsFillBar3};
}

std::array<engine::Image*, 3> PostMatchMissionsPopup::Circles() const {
    return {completedMissionsCircle1, completedMissionsCircle2, completedMissionsCircle3};
}

void PostMatchMissionsPopup::Init(const std::vector<Mission>& missions,
                                  const MissionsEvaluation& evaluation, int hardCurrencyReward) {
    // Kept as a copy, because the sequence goes on reading it after Init has returned.
    evaluation_ = evaluation;
    goals_.clear();
    // Stops at three rows, since RowOf would send a higher index to the third row again.
    for (size_t i = 0; i < missions.size() && i < 3; ++i) {
        // The copy takes the earlier progress, so the caller's list stays as it is. A mission
        // without an outcome in the evaluation shows its present progress.
        Mission before = missions[i];
        if (i < evaluation.missions.size()) {
            before.progress = evaluation.missions[i].progressBefore;
        }
        MissionRows::Fill(RowOf(i), before);
        goals_.push_back(before.goal);
    }
    if (hardCurrencyGivenNumber != nullptr) {
        hardCurrencyGivenNumber->SetText("+" + std::to_string(hardCurrencyReward));
    }
    doneMissionsOnLoad = evaluation.completedBefore;
    for (int k = 0; k < 3; ++k) {
        auto at = static_cast<size_t>(k);
        // With 2 done before the match, k = 0 and 1 start full and lit, while k = 2 starts empty
        // and its circle keeps the colour it had.
        bool done = k < doneMissionsOnLoad;
        if (engine::Image* segment = Segments()[at]) {
            segment->SetFillAmount(done ? 1.0f : 0.0f);
        }
        if (engine::Image* circle = Circles()[at]; circle != nullptr && done) {
            circle->SetColor(circleColor);
        }
    }
    StartCoroutine(Sequence());
}

// Starts one tween for each bar that has to move, then waits until barsRunning_ is back at 0.
// Sequence calls it twice, choosing the outcome's field through the member pointer.
engine::Task PostMatchMissionsPopup::AnimateBars(int MissionsEvaluation::Outcome::*of) {
    barsRunning_ = 0;
    for (size_t i = 0; i < evaluation_.missions.size() && i < goals_.size(); ++i) {
        MissionsEvaluation::Outcome outcome = evaluation_.missions[i];
        MissionRows::Row row = RowOf(i);
        if (row.fill == nullptr) {
            continue;
        }
        int goal = goals_[i];
        float target = Mission::CompletionShare(outcome.*of, goal);
        // A bar already at its target gets no tween and is not counted; with none to move, the
        // count stays 0 and there is nothing to wait for.
        if (std::fabs(target - row.fill->fillAmount()) < 1e-4f) {
            continue;
        }
        ++barsRunning_;
        engine::Image* fill = row.fill;
        engine::Text* progress = row.progress;
        // Speed-based, so barSpeed is a rate and not a duration: from 0.2 to 0.5 takes 0.3 / 0.3 =
        // 1 second.
        engine::FillTo(*fill, target, barSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnUpdate([fill, progress, goal] {
                if (progress != nullptr) {
                    // Turns the fill back into a count: 0.5 of a goal of 40 reads 20.
                    int shown = static_cast<int>(std::lround(fill->fillAmount() * goal));
                    progress->SetText(MissionRows::ProgressLine(shown, goal));
                }
            })
            .OnComplete([this, progress, goal, value = outcome.*of] {
                // Ends on the outcome's own number, not on one rounded from the fill.
                if (progress != nullptr) {
                    progress->SetText(MissionRows::ProgressLine(value, goal));
                }
                --barsRunning_;
            });
    }
    co_await engine::WaitUntil{[this] { return barsRunning_ == 0; }};
}

engine::Task PostMatchMissionsPopup::Sequence() {
    co_await engine::WaitForSeconds{startDelay};
    for (const MissionsEvaluation::Outcome& outcome : evaluation_.missions) {
        // One growing bar is enough to start the sound, which serves all the bars and stops after
        // the first AnimateBars.
        if (outcome.progressEvaluated > outcome.progressBefore) {
            engine().log().Info("Play fillingBarAudioS");
            if (fillingBarAudioS != nullptr) {
                fillingBarAudioS->Play();
            }
            break;
        }
    }
    co_await AnimateBars(&MissionsEvaluation::Outcome::progressEvaluated);
    if (fillingBarAudioS != nullptr) {
        fillingBarAudioS->Stop();
    }
    co_await engine::WaitForSeconds{payoutDelay};
    co_await AnimateBars(&MissionsEvaluation::Outcome::progressAfter);
    co_await engine::WaitForSeconds{afterBarsDelay};
    int completed = evaluation_.completedAfter;
    engine().log().Info("GameManager.Instance.mission_Ctl.GetNumberOfMissionsCompleted(): " +
                        std::to_string(completed));
    engine().log().Info("doneMissionsOnLoad: " + std::to_string(doneMissionsOnLoad));
    // The range check also keeps SetBar's index within its arrays of three. The wait here matches
    // the one SetBar ends with.
    if (completed == doneMissionsOnLoad || completed < 1 || completed > 3) {
        co_await engine::WaitForSeconds{afterBarsDelay};
    } else {
        co_await SetBar(completed);
    }
    OpenResultScreen();
}

engine::Task PostMatchMissionsPopup::SetBar(int completed) {
    // Starts from the first segment even when it is full already: going from 1 done to 2, the
    // first 0.7 seconds pass on the full segment, the next 0.7 fill the second, and the closing
    // 1.3 bring it to 2.7 seconds.
    for (int k = 0; k < completed; ++k) {
        auto at = static_cast<size_t>(k);
        if (engine::Image* segment = Segments()[at]) {
            engine::FillTo(*segment, 1.0f, segmentTime).SetEase(engine::Ease::Linear);
        }
        co_await engine::WaitForSeconds{segmentTime};
        if (engine::Image* circle = Circles()[at]) {
            circle->SetColor(circleColor);
        }
        // The set's hard currency was given with the match's end; this is where it shows.
        // Reduced motion: the number shows without its pop.
        if (k == 2 && evaluation_.hardCurrencyGiven > 0 && hardCurrencyGivenNumber != nullptr &&
            !engine().presentation().reducedMotion()) {
            engine::Transform& number = hardCurrencyGivenNumber->transform();
            engine::ScaleTo(number, rewardPopScale, rewardPopTime)
                .SetLoops(2, engine::LoopType::Yoyo);
        }
    }
    co_await engine::WaitForSeconds{afterBarsDelay};
}

void PostMatchMissionsPopup::OpenResultScreen() {
    Match* match = Match::Instance();
    engine::GameObject* parent = gameObject().parent();
    if (match != nullptr && parent != nullptr) {
        GameplaySession& session = match->Session();
        session.totalScore = session.totalCoins + session.totalCoinsFromMissions;
        ResultScreenPopup::GetInstance(*parent).Init(session.totalCoins,
                                                     session.totalCoinsFromMissions);
    }
    // Also reached without a match or a parent, so the screen does not stay behind; it goes
    // without "Out" or the closing sound.
    ClosePopup();
}

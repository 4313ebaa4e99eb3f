#pragma once

#include <array>
#include <vector>

#include "engine/coroutines/Task.h"
#include "engine/math/Color.h"
#include "frontend/MissionRows.h"
#include "frontend/Popup.h"
#include "missions/MissionsEvaluation.h"

class Mission;

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

// After a match in which not all three missions were done before it: shows what the match
// did to them. The missions have taken the match's results already (the match's end
// evaluates and pays, Mission_Ctl::EvaluateAndReward, so closing the game now loses
// nothing); this screen plays it out. A second in, the bars grow to the evaluated progress
// at 0.3 of a bar a second (the filling sound plays while one grows); half a second after
// that, each bar goes to its share after the payout (an unfinished one-match mission falls
// back to 0); then, when the match completed missions, the set bar's segments fill one by
// one over 0.7 s each, lighting their circles, the third bringing the set's hard currency.
// Then the result screen opens with the match's delivery and mission coins, and this screen
// is gone.
class PostMatchMissionsPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.PostMatchMissions";

    // A new post-match screen under `parent` (the HUD's screen root).
    static PostMatchMissionsPopup& GetInstance(engine::GameObject& parent);

    // The colour of a lit circle of the set bar.
    engine::Color circleColor;
    engine::Text* mission1Text = nullptr;
    engine::Text* mission2Text = nullptr;
    engine::Text* mission3Text = nullptr;
    engine::Text* mission1AmmountText = nullptr;
    engine::Text* mission2AmmountText = nullptr;
    engine::Text* mission3AmmountText = nullptr;
    engine::Image* mission1Fill = nullptr;
    engine::Image* mission2Fill = nullptr;
    engine::Image* mission3Fill = nullptr;
    engine::Image* completedMissionsFillBar1 = nullptr;
    engine::Image* completedMissionsFillBar2 = nullptr;
    engine::Image* completedMissionsFillBar3 = nullptr;
    engine::Image* completedMissionsCircle1 = nullptr;
    engine::Image* completedMissionsCircle2 = nullptr;
    engine::Image* completedMissionsCircle3 = nullptr;
    // What completing the set pays, at the set bar's end; it pops when paid.
    engine::Text* hardCurrencyGivenNumber = nullptr;
    int doneMissionsOnLoad = 0;
    engine::AudioSource* fillingBarAudioS = nullptr;
    // The progress written on each bar ("12/40").
    std::array<engine::Text*, 3> progressTexts{};

    // Shows the missions as they were before the match and starts the sequence; `missions`
    // is the current set (the controller's list), `evaluation` what the match's end did.
    void Init(const std::vector<Mission>& missions, const MissionsEvaluation& evaluation,
              int hardCurrencyReward);

    // A bar's speed, in bars a second, and the timings of the sequence.
    static constexpr float barSpeed = 0.3f;
    static constexpr float startDelay = 1.0f;
    static constexpr float payoutDelay = 0.5f;
    static constexpr float afterBarsDelay = 1.3f;
    static constexpr float segmentTime = 0.7f;
    // The pop of the set's reward as it is paid.
    static constexpr float rewardPopScale = 1.4f;
    static constexpr float rewardPopTime = 0.2f;

private:
    MissionRows::Row RowOf(size_t index) const;
    std::array<engine::Image*, 3> Segments() const;
    std::array<engine::Image*, 3> Circles() const;
    // Sends the three bars to the progress `of` gives, at barSpeed; true when all are there.
    engine::Task AnimateBars(int MissionsEvaluation::Outcome::*of);
    engine::Task Sequence();
    engine::Task SetBar(int completed);
    void OpenResultScreen();

    std::vector<int> goals_;
    MissionsEvaluation evaluation_;
    int barsRunning_ = 0;
};

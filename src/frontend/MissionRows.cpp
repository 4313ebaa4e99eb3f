/*
 * Turns a mission into the texts and bar of one row, skipping parts the screen does not have.
 */
#include "frontend/MissionRows.h"

#include <algorithm>

#include "common/Mission.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string MissionRows::RewardLine(const Mission& mission) {
    return "Reward: +" + std::to_string(mission.coinRew);
}

std::string MissionRows::ProgressLine(int progress, int goal) {
    // Progress 45 of 40 reads "40/40", and -3 reads "0/40". The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    return std::to_string(std::clamp(progress, 0, std::max(goal, 0))) + "/" + std::to_string(goal);
}

void MissionRows::Fill(const Row& row, const Mission& mission) {
    if (row.text != nullptr) {
        row.text->SetText(mission.description);
    }
    if (row.fill != nullptr) {
        row.fill->SetFillAmount(mission.GetCompletionPropertion());
    }
    if (row.reward != nullptr) {
        row.reward->SetText(RewardLine(mission));
    }
    if (row.progress != nullptr) {
        row.progress->SetText(ProgressLine(mission.progress, mission.goal));
    }
}

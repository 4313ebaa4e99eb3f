/*
 * Picks a reward's effect by its kind: currencies go straight to the player data, a mission
 * replacement only to the event's listeners.
 */
#include "progress/RewardManager.h"

#include "common/RewardType.h"
#include "progress/PlayerDataManager.h"

void RewardManager::GiveReward(std::string_view rewardType, int amount) {
    if (rewardType == RewardType::Give200Coins) {
        // The coins added are `amount`; the 200 in the kind's name plays no part.
        PlayerDataManager::AddCoins(amount, true);
    } else if (rewardType == RewardType::GetHardCurrency) {
        PlayerDataManager::AddHardCurrency(amount);
    } else if (rewardType == RewardType::ReplaceMission) {
        OnReplaceMission().Raise(amount);
    }
}

engine::Events<int>& RewardManager::OnReplaceMission() {
    static engine::Events<int> onReplaceMission;
    return onReplaceMission;
}

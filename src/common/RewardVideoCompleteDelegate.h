#pragma once

#include <functional>

// Runs when a rewarded video ends: `rewardEarned` is true when it was watched far enough to
// earn the reward.
using RewardVideoCompleteDelegate = std::function<void(bool rewardEarned)>;

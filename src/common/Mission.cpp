/*
 * Counts progress towards a mission's goal and expresses it as a share.
 */
#include "common/Mission.h"

#include <algorithm>

void Mission::AddProgress(int value) {
    if (progress < goal) {
        progress += value;
    }
}

void Mission::ResetIfSingleAndNotCompleted() {
    if (type == "Single" && progress < goal) {
        progress = 0;
    }
}

float Mission::CompletionShare(int progress, int goal) {
    if (goal < 1) {
        return 1.0f;
    }
    // Without the casts, 3 of 4 would give 0, not 0.75.
    return std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
}

#include "missions/Mission_Ctl.h"

#include <vector>

#include "common/Mission.h"
#include "progress/PlayerDataManager.h"

int Mission_Ctl::GetNumberOfMissionsCompleted() const {
    int completed = 0;
    for (const Mission& mission : PlayerDataManager::GetCurrentMissions()) {
        if (mission.progress >= mission.goal) {
            ++completed;
        }
    }
    return completed;
}

void Mission_Ctl::ResetProgressOnSingleMissions() {}

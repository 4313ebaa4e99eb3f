#pragma once

#include "engine/core/Component.h"

// The player's three current missions for the whole run, kept in the player record. It
// lives on the game manager's object. Drawing, tracking and evaluating missions come with
// the mission work; until then a match start resets nothing.
class Mission_Ctl : public engine::Component {
public:
    // How many current missions have reached their goal.
    int GetNumberOfMissionsCompleted() const;
    // Called at the start of every match: one-match missions not yet done start again.
    void ResetProgressOnSingleMissions();
};

#pragma once

#include <string>

// One row of the mission table, as read: the eleven columns in their order. A mission the
// player holds (Mission) is made from one of these.
struct MissionRaw {
    // The mission kind: it decides what a match adds to the mission's progress.
    std::string missionName;
    int tier = 0;
    // Drawing a mission keeps other missions whose name equals this text out of its set.
    std::string missionGroup;
    // "Single": the goal must be reached within one match.
    std::string type;
    // "Easy", "Medium" or "Hard".
    std::string difficulty;
    // Shown to the player; a capital X stands for the floor when the mission has one.
    std::string description;
    // The goal.
    int variableA = 0;
    // "X": the mission is about one floor, drawn when the mission is made.
    std::string variableB;
    int expRew = 0;
    int coinRew = 0;
    // Only enabled rows are drawn.
    bool enabled = false;
};

#pragma once

// The mission table: read once at start-up by the game manager, drawn from by the mission
// controller.
class MissionManager {
public:
    // Loads the mission table. The table reader comes with the mission work; until then
    // there is nothing to load.
    static void Init();
};

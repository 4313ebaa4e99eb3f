#pragma once

#include <string>

#include "engine/TempFolder.h"
#include "match/MatchFixture.h"

// The data folder of a DevToolsFixture, in a base of its own so that it outlives the engine:
// the long-lived managers still write into it as the engine goes.
struct DevToolsDataFolder {
    engine::test::TempFolder dataFolder;
};

// The game booted into its main menu on a later start (the tutorial done), as a development
// build with a data folder of its own (the analytics user file, the analytics switch's file)
// and a package identifier: the world the developer tools and the rate-us panel live in.
class DevToolsFixture : protected DevToolsDataFolder, public MatchFixture {
protected:
    static constexpr const char* packageIdentifier = "games.example.bellhop";

    // Gives the engine the facts (a development build unless `development` is false), stores
    // "TutorialDone", loads the content and "MainMenu", and runs its first frame.
    void BootMenu(bool development = true);
};

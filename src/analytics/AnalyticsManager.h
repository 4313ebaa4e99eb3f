#pragma once

// The front door of analytics. The game calls one operation per milestone; the reporting
// itself comes with the analytics work, and until then these milestones report nothing.
class AnalyticsManager {
public:
    // The main screen has been reached.
    static void StartMainScreen();
    // Reports the user data properties.
    static void LogUserData();
    // A match that is not the tutorial has started.
    static void StartGame();
    // The first tutorial match has started.
    static void FirstPlayTimeTutorial();
};

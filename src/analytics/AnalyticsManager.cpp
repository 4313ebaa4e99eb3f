#include "analytics/AnalyticsManager.h"

void AnalyticsManager::StartMainScreen() {}

void AnalyticsManager::LogUserData() {}

void AnalyticsManager::StartGame() {}

void AnalyticsManager::FirstPlayTimeTutorial() {}

#include "missions/MissionManager.h"

void MissionManager::Init() {}

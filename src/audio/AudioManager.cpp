#include "audio/AudioManager.h"

void AudioManager::Initialize() {}

/*
 * Both operations ignore their arguments and return without doing anything.
 */
#include "engine/Tweens.h"

namespace engine {

void Tweens::Step(float, float) {}

void Tweens::KillTargetsOf(const GameObject&) {}

}  // namespace engine

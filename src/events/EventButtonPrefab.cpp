/*
 * Spins `ray` from 0 to 360 degrees at an even speed; 360 looks like 0, so the loop's restart is
 * unseen.
 */
#include "events/EventButtonPrefab.h"

#include "engine/core/Transform.h"
#include "engine/tweens/TweenTargets.h"

void EventButtonPrefab::OnEnable() {
    if (ray == nullptr) {
        return;
    }
    ray->SetLocalEulerAngles(engine::Vec3::Zero());
    engine::LocalRotateTo(*ray, {0.0f, 0.0f, 360.0f}, spinTime, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

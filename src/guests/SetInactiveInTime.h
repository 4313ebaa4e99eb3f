#pragma once

#include "engine/core/Component.h"
#include "engine/coroutines/Task.h"

// Hands a pooled effect back to the pool `time` seconds after it was activated (or after
// StartCountdown, when `setOnEnabled` is off).
class SetInactiveInTime : public engine::Component {
public:
    float time = 2.0f;
    bool setOnEnabled = true;

    void OnEnable() override;
    void StartCountdown();

private:
    engine::Task Countdown();
};

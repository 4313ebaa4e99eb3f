#pragma once

#include "common/Direction.h"
#include "engine/coroutines/Task.h"
#include "guests/special/CharacterGeneralAnimation.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The RepairMan's riding animation: a booster on the elevator cabin that shows the way the
// car really travels under the player's hand (the riders' direction factor may turn it),
// and idles while the car is not driven.
class RepairmanGeneralAnimation : public SpecialCharacterGeneralAnimation {
public:
    // The kind's shared instance, or null.
    static RepairmanGeneralAnimation* Instance();

    // The booster shown on the cabin; kept inactive under this object while unused, so that
    // it wakes when it is put on the cabin.
    engine::GameObject* elevatorBoostContainer = nullptr;
    // "Idle" (bool), "Up", "Down" and "End" (triggers).
    engine::Animator* elevatorBoostAC = nullptr;
    int activeSpecialCharNumber = 0;
    // The travel direction the booster shows; NoDirection while idle.
    Direction lastDirection = Direction::NoDirection;

    // Seconds of the booster's end before the object goes back to the pool.
    static constexpr float endTime = 0.2f;

    void Disable() override;
    SpecialCharacterGeneralAnimation* GetInstance() const override;
    int GetActiveSpecialCharNumber() const override { return activeSpecialCharNumber; }
    void ModifyActiveSpecialCharNumber(int change) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Attach();
    engine::Task DisableSequence();

    bool duplicate_ = false;
};

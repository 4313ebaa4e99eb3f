#pragma once

#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "guests/special/CharacterGeneralAnimation.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// The Scientist's riding animation: electricity on the elevator cabin, the electricity marks
// on the direction buttons, and the buttons flipped upside down while an odd number of
// Scientists ride (a Scientist reverses the controls).
//
// Its first object subscribes Disable to the match's end; Disable drops the subscription,
// so an object reused from the pool is not ended by the match's end.
//
// The HUD lies above the guests: the animation tells it through two class-wide
// notifications (the kind's one instance is made late, from the pool, so nobody could
// subscribe to an instance in time), which the match controller forwards to its HUD.
class ScientistGeneralAnimation : public SpecialCharacterGeneralAnimation {
public:
    // The kind's shared instance, or null.
    static ScientistGeneralAnimation* Instance();

    // The electricity marks on the direction buttons show (true) or go (false).
    static engine::Events<bool>& OnElectricityShown();
    // The direction buttons turn upside down (true) or back (false).
    static engine::Events<bool>& OnControlsFlipped();

    // The electricity shown on the cabin; kept inactive under this object while unused, so
    // that it wakes when it is put on the cabin.
    engine::GameObject* elevatorElectricityContainer = nullptr;
    int activeSpecialCharNumber = 0;
    // Played when the animation starts and when it ends.
    engine::AudioSource* audioSource = nullptr;

    void Disable() override;
    SpecialCharacterGeneralAnimation* GetInstance() const override;
    int GetActiveSpecialCharNumber() const override { return activeSpecialCharNumber; }
    void ModifyActiveSpecialCharNumber(int change) override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Attach();

    engine::Subscription gameOver_;
    bool duplicate_ = false;
};

#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/coroutines/CoroutineHandle.h"
#include "engine/coroutines/Task.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

// The match scene's queue of special guests' introductions. The first time a special guest
// gets into the elevator its kind's introduction is queued on the heads-up display; the
// queue shows them one at a time, each given 90 percent of its length before the next one
// starts, and stops once it is empty or the match is over (what is left then stays
// unshown). An introduction ends and hides itself.
//
// One per match scene, on the match controller's object; a second one switches itself off.
class SpecialCharacterAnim_Ctl : public engine::Component {
public:
    // The match scene's queue, or null.
    static SpecialCharacterAnim_Ctl* Instance();

    // Introductions waiting to be shown, first in first out.
    std::deque<engine::GameObject*> animsToShow;
    // Length of one introduction, in seconds.
    float animTime = 1.35f;
    // What the queue waits after showing one: animTime x 0.9, prepared when the queue starts.
    float waitTime = 0.0f;
    // The showing sequence while the queue is being shown.
    engine::CoroutineHandle handleAnimsIE;

    // Queues a copy of the introduction under the match's heads-up canvas.
    void AddToShow(const engine::Template& introduction);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task HandleAnims();

    static engine::Ref<SpecialCharacterAnim_Ctl> instance_;
};

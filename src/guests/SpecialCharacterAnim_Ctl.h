#pragma once

#include "engine/Component.h"

namespace engine {
struct Template;
}

// The match scene's queue of special guests' introductions, shown on the heads-up display
// one after the other. For now only its entry point exists: introductions are queued
// nowhere yet, and a scene without the queue simply shows none.
class SpecialCharacterAnim_Ctl : public engine::Component {
public:
    // The match scene's queue, or null.
    static SpecialCharacterAnim_Ctl* Instance();

    void AddToShow(const engine::Template& introduction);

    void Awake() override;
    void OnDestroy() override;
};

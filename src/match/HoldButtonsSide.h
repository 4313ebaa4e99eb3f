#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vec2.h"

namespace engine {
class RectTransform;
}  // namespace engine

// Puts the HUD's two hold-to-move buttons on the player's side: as built (down on the
// left, up on the right), or, with the engine's mirrored controls (the left-handed
// option), each where the other was built. The booster row between them stays as it is.
// It follows the option at once, in a match too.
class HoldButtonsSide : public engine::Component {
public:
    engine::RectTransform* downButton = nullptr;
    engine::RectTransform* upButton = nullptr;

    // Learns where the buttons were built (the builder fills the fields before the first frame).
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Placement {
        engine::Vec2 anchorMin;
        engine::Vec2 anchorMax;
        engine::Vec2 pivot;
        engine::Vec2 position;
        engine::Vec2 size;
    };

    static Placement Of(const engine::RectTransform& element);
    static void Put(engine::RectTransform& element, const Placement& placement);
    void Follow();

    Placement downBuilt_;
    Placement upBuilt_;
    bool known_ = false;
    engine::Subscription changed_;
};

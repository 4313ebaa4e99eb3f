#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
}  // namespace engine

// The sweeping trigger of the clean-floor effect: every guest whose trigger box it touches
// goes back to the pool. Guests' boxes sit on their art, a child of the guest, and are on
// only once their floor has been cleared, so the sweep removes exactly the guests of the
// cleared floor.
class CleanCharOnTriggerEnter : public engine::Component {
public:
    // Its own trigger area.
    engine::BoxCollider2D* _boxCollider2D = nullptr;
    // Played for each guest swept away.
    engine::AudioSource* _audioSource = nullptr;

    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
};

#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks its object (and the box colliders on it and its children) as a moving body for
// trigger contacts. While not simulated, or disabled, its colliders take part in no
// contact at all. The engine does no dynamics: bodies move by their transforms.
class Rigidbody2D : public Component {
public:
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated) { simulated_ = simulated; }

private:
    bool simulated_ = true;
};

}  // namespace engine

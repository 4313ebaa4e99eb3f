#pragma once

namespace engine {

// 2D trigger contacts between enabled boxes.
class Physics2D {
public:
    // Raises OnTriggerEnter2D for overlaps that began since the last step.
    void Step();
};

}  // namespace engine

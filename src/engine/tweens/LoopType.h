#pragma once

namespace engine {

// How a looping tween starts its next cycle.
enum class LoopType {
    // Jumps back to the start values and plays again.
    Restart,
    // Plays backwards to the start values, then forwards again.
    Yoyo,
    // Plays on from where the last cycle ended, adding the same change again (a spinner
    // turning a full turn per cycle).
    Incremental,
};

}  // namespace engine

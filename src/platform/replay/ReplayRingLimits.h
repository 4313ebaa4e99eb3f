#pragma once

#include <cstddef>

// How much play the ring of the last minutes keeps (ReplayRing).
struct ReplayRingLimits {
    // Play kept at least, once the run has been that long.
    double keepSeconds = 300.0;
    // Bytes of frame lines kept at most.
    size_t maxBytes = 16u << 20;
};

#pragma once

#include <cstdint>

// Counts heap allocations in the benchmark binary: AllocationCounter.cpp replaces the global
// operator new and delete (this binary only), so a benchmark can report how many
// allocations one iteration made.
class AllocationCounter {
public:
    // Allocations made since the program started.
    static uint64_t Count();
};

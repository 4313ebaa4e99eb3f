#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned box in world units: its centre and its full size.
struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr Vec3 extents() const { return size * 0.5f; }
    constexpr Vec3 min() const { return center - extents(); }
    constexpr Vec3 max() const { return center + extents(); }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine

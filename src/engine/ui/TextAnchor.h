#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Where a text sits in its box, or around its point when it has no box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as fractions of a box, (0, 0) lower-left: UpperLeft is (0, 1).
constexpr Vec2 TextAnchorPivot(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine

#pragma once

// The direction the player drives the elevator. The values are stored and compared as they
// stand.
enum class Direction {
    NoDirection = 0,
    Up = 1,
    Down = 2,
};

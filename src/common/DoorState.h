#pragma once

// The state of the elevator cabin's door; the values are stored as they stand.
enum class DoorState {
    Open = 0,
    Closed = 1,
    Opening = 2,
    Closing = 3,
};

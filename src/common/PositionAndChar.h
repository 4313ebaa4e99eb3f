#pragma once

#include "engine/math/Vec3.h"

class Character_Ctl;

// A standing slot of a floor queue or of the elevator cabin: where a guest stands and the
// guest standing there, or none. A guest that takes two slots is referenced by both of two
// adjacent slots. Floor slots hold world positions, cabin slots positions local to the
// cabin. The list that holds the slots owns them; only `character` changes after set-up.
struct PositionAndChar {
    engine::Vec3 position;
    Character_Ctl* character = nullptr;
};

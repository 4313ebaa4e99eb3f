#pragma once

namespace engine {

// What one frame draws: world sprites and texts, then screen-space UI.
class DrawList {
public:
    void Clear();
    void Sort();
};

}  // namespace engine

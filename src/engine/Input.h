#pragma once

namespace engine {

// Input state sampled at the start of each frame.
class Input {
public:
    void BeginFrame();
};

}  // namespace engine

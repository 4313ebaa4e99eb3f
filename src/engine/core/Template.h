#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named object builder with a stable identity. Instantiating it builds a fresh tree
// under a new, inactive root named `name`, so nothing runs until the copy is activated.
struct Template {
    using Builder = std::function<void(GameObject& root)>;

    int id = 0;
    std::string path;  // "Guests/Casino"
    std::string name;  // last part of the path: "Casino"
    Builder build;
};

}  // namespace engine

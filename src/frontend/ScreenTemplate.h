#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Engine;
}

// Opens a screen from the template registered at its resource path: a fresh copy under
// `parent` (or as a root of `engine`'s current scene when `parent` is null), activated, and
// its controller of type T. The templates are the game's own, so a missing one, or one
// that makes no T, is a programming error: std::logic_error.
class ScreenTemplate {
public:
    template <class T>
    static T& Open(engine::Engine& engine, const char* resourcePath, engine::GameObject* parent) {
        engine::GameObject& object = Instantiate(engine, resourcePath, parent);
        T* screen = object.GetComponent<T>();
        if (screen == nullptr) {
            throw std::logic_error(std::string("the screen template at ") + resourcePath +
                                   " makes no screen of its kind");
        }
        return *screen;
    }

private:
    static engine::GameObject& Instantiate(engine::Engine& engine, const char* resourcePath,
                                           engine::GameObject* parent);
};

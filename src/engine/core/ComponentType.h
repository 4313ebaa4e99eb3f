#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Small dense ids for component classes, so that finding a component by type costs an
// index into a table instead of a dynamic_cast (which compares type names) for every
// component looked at. A component gets the id of its own class when it is attached;
// whether that class is a T is worked out with one dynamic_cast the first time it is
// asked, and remembered per T.
//
// The tables are class-wide: they hold facts about C++ classes, the same in every engine.
// Like the rest of the engine they are used from the main thread only.
class ComponentType {
public:
    // The id of a class, given its type_info; the same class always gets the same id.
    static uint32_t IdOf(const std::type_info& type);
    // The id of T's own class.
    template <typename T>
    static uint32_t Id() {
        static const uint32_t id = IdOf(typeid(T));
        return id;
    }
    // `component` as a T, or null when its class is not a T.
    template <typename T>
    static T* As(Component* component);
    template <typename T>
    static const T* As(const Component* component) {
        return As<T>(const_cast<Component*>(component));
    }

private:
    enum class Answer : uint8_t { Unknown, Yes, No };
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename T>
T* ComponentType::As(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        static std::vector<Answer> isT;
        uint32_t id = component->typeId();
        if (id >= isT.size()) {
            isT.resize(id + 1, Answer::Unknown);
        }
        if (isT[id] == Answer::Unknown) {
            isT[id] = dynamic_cast<T*>(component) != nullptr ? Answer::Yes : Answer::No;
        }
        return isT[id] == Answer::Yes ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine

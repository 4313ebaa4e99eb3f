/*
 * Numbers C++ classes from a single map shared by every engine.
 */
#include "engine/core/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

uint32_t ComponentType::IdOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> ids;
    // The map's size is the next free id (0, 1, 2); a known class keeps its own.
    auto [at, added] = ids.try_emplace(std::type_index(type), static_cast<uint32_t>(ids.size()));
    return at->second;
}

}  // namespace engine

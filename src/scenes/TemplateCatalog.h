#pragma once

#include <string_view>
#include <vector>

namespace engine {
class Templates;
}

// The object templates the tuning records name ("Guests/Gambler", "Rooms/Casino",
// "Events/Thief", ...), listed in one place. Until a scene builder registers the real
// builder of a path, a placeholder that builds nothing stands in for it, so every record
// resolves; registering the real builder later keeps the template's identity
// (engine::Templates::Register), so records already loaded stay valid.
class TemplateCatalog {
public:
    static const std::vector<std::string_view>& Paths();
    // Registers a builder that builds nothing for every path that has no builder yet.
    static void RegisterPlaceholders(engine::Templates& templates);
};

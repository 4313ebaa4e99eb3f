#pragma once

#include <string>
#include <variant>

namespace engine {

// One stored setting. A setting keeps the type it was last written with: reading it as
// another type gives the reader's default.
using SettingsValue = std::variant<int, float, std::string>;

}  // namespace engine

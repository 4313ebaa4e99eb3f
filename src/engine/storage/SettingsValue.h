#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored setting. A setting keeps the type it was last written with: reading it as
// another type gives the reader's default.
using SettingsValue = std::variant<int, float, std::string>;

// A value and its key, for writing several settings as one change.
struct SettingsEntry {
    std::string_view key;
    SettingsValue value;
};

}  // namespace engine

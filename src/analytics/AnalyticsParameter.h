#pragma once

#include <string>
#include <variant>

// One parameter of an analytics event, or the value of one user-data property: a key and a
// value that is a text, an integer or a flag.
struct AnalyticsParameter {
    using Value = std::variant<std::string, int, bool>;

    std::string key;
    Value value;

    // The value as the log shows it: a text as it is, an integer in decimals, a flag as
    // "True" or "False".
    static std::string Text(const Value& value);
};

/*
 * Turns a parameter value into text by testing for string, then int, which leaves only bool.
 */
#include "analytics/AnalyticsParameter.h"

std::string AnalyticsParameter::Text(const Value& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    return std::get<bool>(value) ? "True" : "False";
}

/*
 * Joins source, member and message with ": ", so an empty member gives just "source: message".
 */
#include "engine/json/JsonError.h"

namespace engine {

std::string JsonError::ToString() const {
    std::string line = source;
    if (!member.empty()) {
        line += line.empty() ? member : ": " + member;
    }
    if (!line.empty()) {
        line += ": ";
    }
    return line + message;
}

}  // namespace engine

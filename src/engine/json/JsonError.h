#pragma once

#include <string>

namespace engine {

// Why a JSON text could not be read into a record: the text's source (file or settings
// key), the member at fault as a path ("spawnCurve.keys[2].time"; empty when the text as a
// whole is malformed) and what was wrong with it.
struct JsonError {
    std::string source;
    std::string member;
    std::string message;

    // One line: "source: member: message", leaving out what is empty.
    std::string ToString() const;
};

}  // namespace engine

#pragma once

#include <string>
#include <variant>
#include <vector>

// The match's side of the headless run report: what the report's "match" object says. The
// match gives every counter of its statistics record under the record's own field name,
// then "gameOver" and "fullFloorNumber" (0 when no floor overflowed), and publishes itself
// through MatchReport while it exists.
class MatchReportSource {
public:
    using Value = std::variant<bool, int, float>;
    struct Field {
        std::string name;
        Value value;
    };

    virtual ~MatchReportSource() = default;
    // The fields in the order the report lists them.
    virtual std::vector<Field> ReportFields() const = 0;
};

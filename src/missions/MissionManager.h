#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "missions/MissionRaw.h"
#include "records/TuningRecords.h"

namespace engine {
class Log;
}

// The mission table: comma-separated text with a header line, read once at start-up by the
// game manager and drawn from by MissionDispacher. One table per run, kept class-wide.
//
// Fields follow one rule, applied again and again along a line: an empty field where a
// comma, CR or LF follows at once; else a double-quoted field with at least one character
// inside, in which commas belong to the field and a double quote is written twice; else a
// run of characters that are neither comma, CR nor LF. One comma after a field is taken
// with it. So a comma at the end of a line gives no empty field after it, a CR before the
// LF gives one, and an empty line gives none. Afterwards every pair of double quotes in a
// field reads as one, quoted or not (a field of just "" is one double quote).
//
// Columns: missionName, tier, missionGroup, type, difficulty, description, variableA (the
// goal), variableB, expRew, coinRew, enabled. tier and variableA must be integers; expRew
// and coinRew read as 0 unless they are; a row is drawn only if enabled is exactly 1. A line
// that cannot be a mission (fewer than eleven fields, tier or goal not an integer, a goal
// below 1, an empty line such as the one after a final line break) is left out with one log
// line naming its line number.
class MissionManager {
public:
    static constexpr std::string_view filePath = TuningRecords::missionTable;

    // Reads the table from its text, replacing any table read before.
    static void Init(std::string_view csvText, engine::Log& log);

    // The rows that could be read, in the order of the table's lines.
    static const std::vector<MissionRaw>& missionRawList() { return missionRawList_; }
    // Whether some row of the table bears this name.
    static bool HasMissionNamed(std::string_view missionName);

    // The fields of every line of the text, by line and then by field, with the pairs of
    // double quotes already read as one.
    static std::vector<std::vector<std::string>> SplitCsvGrid(std::string_view csvText);
    // The fields of one line as the rule finds them, before pairs of double quotes are read.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

private:
    static void CreateMissionGrid(std::string_view csvText);
    static void CreateMissionRawList(engine::Log& log);

    static inline std::vector<std::vector<std::string>> missionsGrid_;
    static inline std::vector<MissionRaw> missionRawList_;
};

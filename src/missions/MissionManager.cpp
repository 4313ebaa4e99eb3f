/*
 * Turns the text of the mission table into rows that missions can be drawn from. Init first splits
 * the text into a grid of strings, then checks each line after the header and builds a MissionRaw
 * from those that pass, and last reports each difficulty that has no enabled row. Bad lines are
 * logged and skipped, so one mistake does not cost the whole table. Grid and rows are static and
 * replaced by each Init, so pointers into the old rows must not be kept across it.
 */
#include "missions/MissionManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/Mission.h"
#include "engine/core/Log.h"

namespace {

constexpr size_t columnCount = 11;

// Where the closing quote of the quoted field opening at `open` stands, or none when the
// text there is not a quoted field. The inside is a run of characters that are not a
// double quote and of doubled double quotes, at least one of them; when the longest such
// run is not followed by a quote, the field closes at the last doubled quote of the run
// that is not its first piece (the first half of the pair closes it).
std::optional<size_t> QuotedFieldEnd(std::string_view line, size_t open) {
    // In "a,b",c the scan starts behind the opening quote at 0 and stops at the lone quote at 4,
    // which closes the field. In "a"" the pair at 2 and 3 uses up the text, so the first quote of
    // that pair, at 2, closes it.
    size_t at = open + 1;
    std::optional<size_t> lastPairAfterFirstPiece;
    bool firstPiece = true;
    while (at < line.size()) {
        if (line[at] != '"') {
            at += 1;
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
            // A pair that is the first piece can't close the field, as nothing would be left
            // inside it.
            if (!firstPiece) {
                lastPairAfterFirstPiece = at;
            }
            at += 2;
        } else {
            break;
        }
        firstPiece = false;
    }
    // Nothing was read between the quotes, so this is not a quoted field and the caller reads it
    // as plain text.
    if (firstPiece) {
        return std::nullopt;
    }
    if (at < line.size()) {
        return at;
    }
    return lastPairAfterFirstPiece;
}

// Each pair yields one quote and the second of the pair is skipped, so four quotes in a row become
// two and a single one stays.
std::string ReadDoubledQuotes(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (size_t at = 0; at < field.size(); ++at) {
        text += field[at];
        if (field[at] == '"' && at + 1 < field.size() && field[at + 1] == '"') {
            ++at;
        }
    }
    return text;
}

// A whole integer, with blanks around it and a sign allowed; none for anything else.
std::optional<int> ParseInteger(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is removed: " +12 "
    // reads as 12. "+-5" keeps its plus and is refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12.5" and "1 2" give none, and so does a value
    // too large for an int.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Where(size_t lineNumber) {
    return std::string(MissionManager::filePath) + " line " + std::to_string(lineNumber) + ": ";
}

}  // namespace

void MissionManager::Init(std::string_view csvText, engine::Log& log) {
    CreateMissionGrid(csvText);
    CreateMissionRawList(log);
    for (std::string_view difficulty : Mission::difficulties) {
        // Only reported: the table stays in use, and a draw for that difficulty finds no row.
        bool drawable = std::any_of(
            missionRawList_.begin(), missionRawList_.end(),
            [&](const MissionRaw& row) { return row.enabled && row.difficulty == difficulty; });
        if (!drawable) {
            log.Error(std::string(filePath) + ": no enabled " + std::string(difficulty) +
                      " mission; mission sets will lack one");
        }
    }
}

// Disabled rows count as well, so a saved mission stays valid when its row is no longer drawn. The
// comparison is exact, including case.
bool MissionManager::HasMissionNamed(std::string_view missionName) {
    return std::any_of(missionRawList_.begin(), missionRawList_.end(),
                       [&](const MissionRaw& row) { return row.missionName == missionName; });
}

std::vector<std::vector<std::string>> MissionManager::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::vector<std::string>> grid;
    size_t start = 0;
    while (true) {
        // Lines are cut before quotes are looked at, so a quoted field can't contain a line break.
        size_t end = csvText.find('\n', start);
        std::string_view line = csvText.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::vector<std::string>& fields = grid.emplace_back();
        for (const std::string& field : SplitCsvLine(line)) {
            fields.push_back(ReadDoubledQuotes(field));
        }
        // The last line is added even when it is empty: "a\n" gives two lines, the second without
        // fields. Empty lines keep their place, which the line numbers in the log rely on.
        if (end == std::string_view::npos) {
            return grid;
        }
        start = end + 1;
    }
}

// The line "a,,b" gives "a", an empty field and "b": the comma after "a" is taken with it, and the
// next one stands for the empty field. Each pass moves forward by at least one character, so the
// loop ends.
std::vector<std::string> MissionManager::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < line.size()) {
        char first = line[at];
        if (first == ',' || first == '\r' || first == '\n') {
            // An empty field. After a CR the rule takes nothing, so the search goes on from
            // the next character.
            fields.emplace_back();
            ++at;
            continue;
        }
        std::optional<size_t> closing;
        if (first == '"') {
            closing = QuotedFieldEnd(line, at);
        }
        if (closing) {
            fields.emplace_back(line.substr(at + 1, *closing - at - 1));
            // Text straight behind a closing quote starts a field of its own: "a"b,c gives a, b
            // and c.
            at = *closing + 1;
        } else {
            size_t end = std::min(line.find_first_of(",\r\n", at), line.size());
            fields.emplace_back(line.substr(at, end - at));
            at = end;
        }
        if (at < line.size() && line[at] == ',') {
            ++at;
        }
    }
    return fields;
}

void MissionManager::CreateMissionGrid(std::string_view csvText) {
    missionsGrid_ = SplitCsvGrid(csvText);
}

void MissionManager::CreateMissionRawList(engine::Log& log) {
    missionRawList_.clear();
    // Line 0 is the header.
    for (size_t y = 1; y < missionsGrid_.size(); ++y) {
        const std::vector<std::string>& fields = missionsGrid_[y];
        const size_t lineNumber = y + 1;
        if (fields.empty()) {
            log.Warning(Where(lineNumber) + "the line is empty; it is left out");
            continue;
        }
        // Makes the indexes 0 to 10 below valid. Further fields are ignored, such as the empty one
        // a CR leaves at the end of a full line.
        if (fields.size() < columnCount) {
            log.Error(Where(lineNumber) + std::to_string(fields.size()) +
                      " fields, a mission needs 11; the line is left out");
            continue;
        }
        std::optional<int> tier = ParseInteger(fields[1]);
        std::optional<int> goal = ParseInteger(fields[6]);
        // If both are bad, only the tier is named.
        if (!tier || !goal) {
            log.Error(Where(lineNumber) +
                      (tier ? "variableA '" + fields[6] + "'" : "tier '" + fields[1] + "'") +
                      " is not an integer; the line is left out");
            continue;
        }
        if (*goal < 1) {
            log.Error(Where(lineNumber) + "the goal (variableA) " + std::to_string(*goal) +
                      " is below 1; the line is left out");
            continue;
        }
        MissionRaw row;
        row.missionName = fields[0];
        row.tier = *tier;
        row.missionGroup = fields[2];
        row.type = fields[3];
        row.difficulty = fields[4];
        row.description = fields[5];
        row.variableA = *goal;
        row.variableB = fields[7];
        row.expRew = ParseInteger(fields[8]).value_or(0);
        row.coinRew = ParseInteger(fields[9]).value_or(0);
        // An unreadable value is an empty optional, which never equals 1, so the row is kept but
        // disabled.
        row.enabled = ParseInteger(fields[10]) == 1;
        missionRawList_.push_back(std::move(row));
    }
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The small pieces of a replay file's text (docs/replays.md): numbers written so that they
// read back to exactly the same value (the shortest text that does), and quoted texts with
// backslash escapes so that any bytes, a line break or a NUL among them, fit on one line.
// The writers append to a string without allocating once it has room; the readers take a
// whole token and say whether it was one.
class ReplayText {
public:
    static void AppendNumber(std::string& out, double value);
    static void AppendNumber(std::string& out, float value);
    static void AppendNumber(std::string& out, int64_t value);

    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int64_t> ParseInt(std::string_view text);

    // `"text"`: a backslash, a double quote and the bytes below 32 and 127 escaped as \\, \",
    // \n, \r, \t or \xHH; every other byte as it is.
    static void AppendQuoted(std::string& out, std::string_view text);
    // Reads a quoted text from the start of `rest` and moves `rest` past it; none, with
    // `error` saying what is wrong, when it does not start with a whole quoted text.
    static std::optional<std::string> ReadQuoted(std::string_view& rest, std::string& error);
};

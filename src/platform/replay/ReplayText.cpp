/*
 * Turns numbers and texts into replay file characters and back. The writers append to the caller's
 * string, and the number readers accept a token only when the whole of it is one number. The
 * number methods are thin fronts for two templates, so the double, float and integer forms keep
 * the same rules. ReadQuoted undoes the escapes AppendQuoted makes, and a change to one needs the
 * other.
 */
#include "platform/replay/ReplayText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "engine/math/HexDigit.h"

namespace {

template <typename T>
void AppendChars(std::string& out, T value) {
    // The shortest form of a double takes at most 24 characters and an int64_t at most 20, so the
    // conversion has room and its error code need not be looked at.
    char digits[32];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    // The empty test must come first, because front() needs a character.
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number out of range sets the error code; "12x" stops at the x, short of the end, and is
    // refused too.
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as numbers, so they have to be turned away here.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

void ReplayText::AppendNumber(std::string& out, double value) {
    AppendChars(out, value);
}

void ReplayText::AppendNumber(std::string& out, float value) {
    AppendChars(out, value);
}

void ReplayText::AppendNumber(std::string& out, int64_t value) {
    AppendChars(out, value);
}

std::optional<double> ReplayText::ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::optional<float> ReplayText::ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}

std::optional<int64_t> ReplayText::ParseInt(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

void ReplayText::AppendQuoted(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // Where char is signed, bytes from 128 up are negative and would pass the test for below
        // 32.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 32 || byte == 127) {
            out += "\\x";
            // Two digits, high half first: byte 27 is 1 and 11, written \x1b.
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::optional<std::string> ReplayText::ReadQuoted(std::string_view& rest, std::string& error) {
    if (rest.empty() || rest.front() != '"') {
        error = "a quoted text was expected";
        return std::nullopt;
    }
    std::string text;
    size_t at = 1;
    while (at < rest.size()) {
        char c = rest[at];
        auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            // `rest` moves only on success, so after a failure the caller still has it as it was.
            rest.remove_prefix(at + 1);
            return text;
        }
        // AppendQuoted escapes these bytes, so a raw one cannot have come from it.
        if (byte < 32 || byte == 127) {
            error = "a quoted text holds a control character";
            return std::nullopt;
        }
        if (c != '\\') {
            text += c;
            ++at;
            continue;
        }
        // A backslash as the last character escapes nothing; leaving the loop reports a text
        // without an end.
        if (at + 1 >= rest.size()) {
            break;
        }
        char escaped = rest[at + 1];
        at += 2;
        switch (escaped) {
            case '\\':
            case '"':
                text += escaped;
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'x': {
                // Bounds are tested before each read, and -1 stands for a missing digit as well.
                int high = at < rest.size() ? engine::HexDigit(rest[at]) : -1;
                int low = at + 1 < rest.size() ? engine::HexDigit(rest[at + 1]) : -1;
                if (high < 0 || low < 0) {
                    error = "a quoted text has \\x without two hex digits";
                    return std::nullopt;
                }
                // For \x1b this is 1 * 16 + 11 = 27.
                text += static_cast<char>(high * 16 + low);
                at += 2;
                break;
            }
            default:
                error = std::string("a quoted text has the unknown escape \\") + escaped;
                return std::nullopt;
        }
    }
    error = "a quoted text does not end";
    return std::nullopt;
}

/*
 * Writes the head of a replay as text and reads it back one line at a time. AppendTo puts out the
 * fixed lines, then the settings and files, then "frames". ReadLine cuts a line at its first
 * space, leaves settings and files to their own readers, and for a fixed line sets one bit in the
 * caller's `seen` before it checks and stores the value. Missing looks for bits still unset, so it
 * belongs after the last ReadLine and needs the same `seen`. A returned string is an error and
 * none means success; after an error the header may be partly filled.
 */
#include "platform/replay/ReplayHeader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "platform/replay/ReplayFrame.h"
#include "platform/replay/ReplayText.h"
#include "scenes/SceneRegistry.h"

namespace {

// The lines every head has, in the order they are written; "setting" and "file" lines may
// come any number of times.
const char* const requiredKeys[] = {"version",  "seed",        "frame-time", "scene",
                                    "autoplay", "development", "safe-area",  "random",
                                    "time",     "clock",       "screen"};
// A key's place in the table is its bit in `seen`, so the 32-bit mask has room for 32 keys; these
// eleven take bits 0 to 10. The table drives only the checks: a new key also needs its line in
// AppendTo and its branch in ReadLine.
constexpr int requiredCount = sizeof requiredKeys / sizeof requiredKeys[0];

// Splits at each single space and keeps empty words, so "1  2" gives "1", "" and "2", and an empty
// text gives one empty word. A doubled or trailing space therefore changes the count that callers
// compare. The words are views into `text` and last only as long as it does.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// For values the head holds without quotes: a space would split them and a line break would end
// their line. The unsigned cast matters where char is signed, because bytes from 128 up would turn
// negative there and fail the test for 32 or less; as it is, UTF-8 letters pass.
bool IsWord(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 32 || byte == 127 || c == '"') {
            return false;
        }
    }
    return true;
}

// Takes four bits at a time from the top and keeps leading zeros, so 42 becomes "0000002a".
// ParseHex accepts no other length.
void AppendHex(std::string& out, uint32_t word) {
    static const char hex[] = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += hex[(word >> shift) & 15];
    }
}

// Eight digits fill exactly 32 bits, so the multiplication below cannot overflow. Capital letters
// are refused, which leaves each word just one spelling.
std::optional<uint32_t> ParseHex(std::string_view text) {
    if (text.size() != 8) {
        return std::nullopt;
    }
    uint32_t word = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        word = word * 16 + static_cast<uint32_t>(digit);
    }
    return word;
}

void AppendInt(std::string& out, int64_t value) {
    ReplayText::AppendNumber(out, value);
}

// Reads the insets from left to right, cutting each one off the front of `text`. `to` changes only
// for "none" or after all four have passed, so a bad list leaves the former value in place.
std::optional<std::string> ReadSafeArea(std::string_view text,
                                        std::optional<std::array<int, 4>>& to) {
    if (text == "none") {
        to.reset();
        return std::nullopt;
    }
    std::array<int, 4> insets{};
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must end at a comma; the fourth takes all that remains, so in
        // "1,2,3,4,5" the last number to parse is "4,5".
        size_t comma = i < 3 ? text.find(',') : text.size();
        std::optional<int64_t> value = comma == std::string_view::npos
                                           ? std::nullopt
                                           : ReplayText::ParseInt(text.substr(0, comma));
        if (!value || *value < 0 || *value > 9999) {
            return "the safe area is 'none' or four insets in pixels, L,T,R,B";
        }
        insets[static_cast<size_t>(i)] = static_cast<int>(*value);
        // Steps over the number and its comma: "0,90,0,60" becomes "90,0,60". After the fourth
        // number there is no comma to skip, and removing one character more than the view holds
        // would be undefined.
        text.remove_prefix(comma == text.size() ? comma : comma + 1);
    }
    to = insets;
    return std::nullopt;
}

// Reads what follows "setting ", such as "volume" float 0.5 with the key in quotes. ReadQuoted
// takes the key off the front of `rest`, which leaves the space, the type and the value. The
// setting is stored only after its type, value and order have passed.
std::optional<std::string> ReadSetting(std::string_view rest, StartingData& data) {
    std::string error;
    std::optional<std::string> key = ReplayText::ReadQuoted(rest, error);
    if (!key) {
        return "a setting's key: " + error;
    }
    // The words are split before the leading space is checked, so an empty `rest` needs the 0
    // here: substr throws when it starts past the end.
    std::vector<std::string_view> words = Words(rest.substr(rest.empty() ? 0 : 1));
    if (rest.empty() || rest.front() != ' ' || words.size() < 2) {
        return "a setting is 'setting \"KEY\" TYPE VALUE'";
    }
    std::string_view type = words[0];
    // Taken from `rest` and not from words[1], because a quoted string may hold spaces. The 2
    // stands for the spaces before and after the type: with "string" the value starts at 2 + 6 =
    // 8. Two words or more mean the second space is there, so the start is within the text.
    std::string_view value = rest.substr(2 + type.size());
    engine::SettingsValue stored;
    if (type == "int") {
        std::optional<int64_t> number = ReplayText::ParseInt(value);
        // Checked while still 64 bits wide; the cast below would otherwise turn a number too large
        // for int into a different one.
        if (!number || *number < std::numeric_limits<int>::min() ||
            *number > std::numeric_limits<int>::max()) {
            return "the setting '" + *key + "' is not a whole number";
        }
        stored = static_cast<int>(*number);
    } else if (type == "float") {
        std::optional<float> number = ReplayText::ParseFloat(value);
        if (!number) {
            return "the setting '" + *key + "' is not a number";
        }
        stored = *number;
    } else if (type == "string") {
        std::optional<std::string> text = ReplayText::ReadQuoted(value, error);
        // ReadQuoted moves `value` past the string it read, so whatever is left is extra text.
        // `error` has a meaning only when no string came back.
        if (!text || !value.empty()) {
            return "the setting '" + *key + "': " + (text ? "text after its value" : error);
        }
        stored = std::move(*text);
    } else {
        return "the setting '" + *key + "' has the type '" + std::string(type) +
               "', not int, float or string";
    }
    // Sorted as the store gives them, which also keeps a key from coming twice.
    if (!data.settings.empty() && !(data.settings.back().first < *key)) {
        return "the setting '" + *key + "' is out of the order of keys, or comes twice";
    }
    data.settings.emplace_back(std::move(*key), std::move(stored));
    return std::nullopt;
}

// Reads what follows "file ": a quoted name, one space and the quoted content. The name has to
// pass StartingData::IsFileName before the content is looked at, so a head cannot bring in a file
// under a name that check refuses.
std::optional<std::string> ReadFile(std::string_view rest, StartingData& data) {
    std::string error;
    std::optional<std::string> name = ReplayText::ReadQuoted(rest, error);
    if (!name) {
        return "a file's name: " + error;
    }
    if (!StartingData::IsFileName(*name)) {
        return "'" + *name + "' is not one of the data folder's files";
    }
    // Files need not come in order, unlike settings, so a repeated name is found by comparing with
    // all those read before.
    for (const auto& [existing, unused] : data.files) {
        if (existing == *name) {
            return "the file '" + *name + "' comes twice";
        }
    }
    if (rest.empty() || rest.front() != ' ') {
        return "a file is 'file \"NAME\" \"TEXT\"'";
    }
    rest.remove_prefix(1);
    std::optional<std::string> text = ReplayText::ReadQuoted(rest, error);
    if (!text || !rest.empty()) {
        return "the file '" + *name + "': " + (text ? "text after its content" : error);
    }
    data.files.emplace_back(std::move(*name), std::move(*text));
    return std::nullopt;
}

}  // namespace

// Appends to `out` without clearing it. The first line, the magic word and the format, is not
// among the keys ReadLine knows, so a reader has to deal with it first. Version, scene and
// autoplay go out without quotes and must each be one word, or ReadLine refuses their lines.
void ReplayHeader::AppendTo(std::string& out) const {
    out += magic;
    out += ' ';
    AppendInt(out, format);
    out += "\nversion " + version + "\nseed ";
    AppendInt(out, seed);
    out += "\nframe-time ";
    ReplayText::AppendNumber(out, frameTime);
    out += "\nscene " + scene + "\nautoplay " + autoplay + "\ndevelopment ";
    out += developmentBuild ? "1" : "0";
    out += "\nsafe-area ";
    if (safeArea) {
        for (size_t i = 0; i < 4; ++i) {
            if (i > 0) {
                out += ',';
            }
            AppendInt(out, (*safeArea)[i]);
        }
    } else {
        out += "none";
    }
    out += "\nrandom";
    for (uint32_t word : start.random) {
        out += ' ';
        AppendHex(out, word);
    }
    out += "\ntime ";
    ReplayText::AppendNumber(out, start.time);
    out += ' ';
    ReplayText::AppendNumber(out, start.unscaledTime);
    out += ' ';
    AppendInt(out, start.frameCount);
    out += ' ';
    ReplayText::AppendNumber(out, start.timeScale);
    out += "\nclock ";
    // Plain counts without units; ReadLine takes the first as milliseconds and the second as
    // seconds.
    AppendInt(out, start.clock.utc.time_since_epoch().count());
    out += ' ';
    AppendInt(out, start.clock.zoneOffset.count());
    out += "\nscreen ";
    AppendInt(out, start.screenWidth);
    out += ' ';
    AppendInt(out, start.screenHeight);
    for (float value :
         {start.safeArea.x, start.safeArea.y, start.safeArea.width, start.safeArea.height}) {
        out += ' ';
        ReplayText::AppendNumber(out, value);
    }
    out += '\n';
    for (const auto& [key, value] : data.settings) {
        out += "setting ";
        ReplayText::AppendQuoted(out, key);
        // The type is written out because the digits alone may not show it: a float that holds a
        // whole number has to come back as a float.
        if (const int* number = std::get_if<int>(&value)) {
            out += " int ";
            AppendInt(out, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            out += " float ";
            ReplayText::AppendNumber(out, *real);
        } else {
            out += " string ";
            ReplayText::AppendQuoted(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    for (const auto& [name, text] : data.files) {
        out += "file ";
        ReplayText::AppendQuoted(out, name);
        out += ' ';
        ReplayText::AppendQuoted(out, text);
        out += '\n';
    }
    out += "frames\n";
}

// Stores one line's values in this header. Since each fixed line may come only once but in
// whatever order, `seen` has to be carried unchanged from call to call.
std::optional<std::string> ReplayHeader::ReadLine(std::string_view line, uint32_t& seen) {
    size_t space = line.find(' ');
    std::string_view key = line.substr(0, space);
    std::string_view rest =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // These two may repeat, so they return before the `seen` bits; Missing does not ask for them
    // either.
    if (key == "setting") {
        return ReadSetting(rest, data);
    }
    if (key == "file") {
        return ReadFile(rest, data);
    }
    int which = 0;
    while (which < requiredCount && key != requiredKeys[which]) {
        ++which;
    }
    if (which == requiredCount) {
        return "'" + std::string(key) + "' is not a line of a replay's head";
    }
    // "seed" is entry 1 of the table and owns the bit with the value 2, so a second seed line
    // finds it set and is refused even when both values agree.
    if ((seen & (1u << which)) != 0) {
        return "the head has two '" + std::string(key) + "' lines";
    }
    seen |= 1u << which;
    std::vector<std::string_view> words = Words(rest);
    // Needed because a line without a space still gives one empty word: a bare "seed" would
    // otherwise count as having one value.
    auto count = [&](size_t n) { return space != std::string_view::npos && words.size() == n; };
    if (key == "version") {
        if (!count(1) || !IsWord(words[0])) {
            return std::string("the version is one word");
        }
        version = words[0];
    } else if (key == "seed") {
        // The count is tested before a word is touched, here and in the branches below, so a short
        // line becomes an error and not a read past the end of `words`. Parsing to 64 bits lets
        // 4294967296 be recognised as one too many.
        std::optional<int64_t> value = count(1) ? ReplayText::ParseInt(words[0]) : std::nullopt;
        if (!value || *value < 0 || *value > UINT32_MAX) {
            return "the seed is a whole number from 0 to " + std::to_string(UINT32_MAX);
        }
        seed = static_cast<uint32_t>(*value);
    } else if (key == "frame-time") {
        std::optional<double> value = count(1) ? ReplayText::ParseDouble(words[0]) : std::nullopt;
        if (!value || *value < 0.001 || *value > 1.0) {
            return std::string("the frame time is a number of seconds from 0.001 to 1");
        }
        frameTime = *value;
    } else if (key == "scene") {
        const std::vector<std::string_view>& names = SceneRegistry::Names();
        // A scene the registry does not list is turned down while reading, before anything tries
        // to build it. The message quotes `rest` whole, as it may hold several words.
        if (!count(1) || std::find(names.begin(), names.end(), words[0]) == names.end()) {
            return "the scene '" + std::string(rest) + "' is not one of the game's";
        }
        scene = words[0];
    } else if (key == "autoplay") {
        if (!count(1) || !IsWord(words[0])) {
            return std::string("the autoplay line names who played in one word");
        }
        autoplay = words[0];
    } else if (key == "development") {
        if (!count(1) || (words[0] != "0" && words[0] != "1")) {
            return std::string("the development line is 0 or 1");
        }
        developmentBuild = words[0] == "1";
    } else if (key == "safe-area") {
        if (!count(1)) {
            return std::string("the safe area is 'none' or L,T,R,B");
        }
        return ReadSafeArea(words[0], safeArea);
    } else if (key == "random") {
        // Words are stored as they parse, so a bad third word leaves the first two already
        // replaced; after an error the header should not be used.
        for (size_t i = 0; i < 4; ++i) {
            std::optional<uint32_t> word = count(4) ? ParseHex(words[i]) : std::nullopt;
            if (!word) {
                return std::string("the random state is four words of eight hex digits");
            }
            start.random[i] = *word;
        }
        // The OR is zero only if all four words are, so a state with a single bit set passes.
        if ((start.random[0] | start.random[1] | start.random[2] | start.random[3]) == 0) {
            return std::string("the random state is all zero");
        }
    } else if (key == "time") {
        std::optional<double> time = count(4) ? ReplayText::ParseDouble(words[0]) : std::nullopt;
        std::optional<double> unscaled =
            count(4) ? ReplayText::ParseDouble(words[1]) : std::nullopt;
        std::optional<int64_t> frames = count(4) ? ReplayText::ParseInt(words[2]) : std::nullopt;
        std::optional<float> scale = count(4) ? ReplayText::ParseFloat(words[3]) : std::nullopt;
        // All four values are tested before the first is stored, so a bad line leaves the start's
        // time as it was.
        if (!time || !unscaled || !frames || !scale || *time < 0.0 || *unscaled < 0.0 ||
            *frames < 0 || *scale < 0.0f) {
            return std::string(
                "the time is the game and real seconds, the frames so far and the time scale, "
                "none below 0");
        }
        start.time = *time;
        start.unscaledTime = *unscaled;
        start.frameCount = *frames;
        start.timeScale = *scale;
    } else if (key == "clock") {
        std::optional<int64_t> utc = count(2) ? ReplayText::ParseInt(words[0]) : std::nullopt;
        std::optional<int64_t> zone = count(2) ? ReplayText::ParseInt(words[1]) : std::nullopt;
        // From 1970 to the year 9999, in milliseconds.
        constexpr int64_t lastMillisecond = 253'402'300'799'999;
        if (!utc || !zone || *utc < 0 || *utc > lastMillisecond || std::abs(*zone) > 24 * 3600) {
            return std::string(
                "the clock is the universal time in milliseconds since 1970 and the zone's "
                "offset in seconds");
        }
        start.clock.utc = engine::Clock::UtcTime(std::chrono::milliseconds(*utc));
        start.clock.zoneOffset = std::chrono::seconds(*zone);
    } else if (key == "screen") {
        const std::string wrong =
            "the screen is its width and height, then the safe area's x, y, width and height, "
            "in pixels";
        if (!count(6)) {
            return wrong;
        }
        int64_t side[2] = {};
        // Both sides must be at least 1 and at most ReplayFrame::maxScreenSide, which also lets
        // them fit the int cast further down.
        for (size_t i = 0; i < 2; ++i) {
            std::optional<int64_t> value = ReplayText::ParseInt(words[i]);
            if (!value || *value < 1 || *value > ReplayFrame::maxScreenSide) {
                return wrong;
            }
            side[i] = *value;
        }
        float area[4] = {};
        for (size_t i = 0; i < 4; ++i) {
            std::optional<float> value = ReplayText::ParseFloat(words[2 + i]);
            // The area's x and y, at 0 and 1, may be negative; its width and height, at 2 and 3,
            // may not.
            if (!value || std::abs(*value) > ReplayFrame::maxCoordinate || (i >= 2 && *value < 0)) {
                return wrong;
            }
            area[i] = *value;
        }
        // Screen and area are stored together once all six numbers have passed.
        start.screenWidth = static_cast<int>(side[0]);
        start.screenHeight = static_cast<int>(side[1]);
        start.safeArea = engine::Rect(area[0], area[1], area[2], area[3]);
    }
    return std::nullopt;
}

// Goes through the bits in table order and names the first one unset: with only "version" read,
// `seen` is 1 and the answer is about "seed". One call reports one missing line.
std::optional<std::string> ReplayHeader::Missing(uint32_t seen) {
    for (int which = 0; which < requiredCount; ++which) {
        if ((seen & (1u << which)) == 0) {
            return "the head has no '" + std::string(requiredKeys[which]) + "' line";
        }
    }
    return std::nullopt;
}

/*
 * Checks that a replay file's text reads back as the header and frames it was written from, and
 * that damaged text is refused with a useful message. Most tests write one richly filled header
 * with AppendTo, put frame lines and perhaps an end line behind it, and give the text to
 * ReplayFile::Parse. The damage cases split the good head into lines and change or drop one of
 * them, or spoil what follows it. Each then checks the line number in the error as well as its
 * words.
 */
#include "platform/replay/ReplayFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using testing::HasSubstr;
using testing::StartsWith;

ReplayHeader AHeader() {
    ReplayHeader header;
    header.version = "0.1.0";
    // The largest value of 32 bits; a damage case below uses the next one, 4294967296, and expects
    // it to be refused.
    header.seed = 4294967295u;
    // A thirtieth has no finite decimal form, so it compares equal after reading only if enough
    // digits are written.
    header.frameTime = 1.0 / 30.0;
    header.scene = "Gameplay";
    header.autoplay = "pointer";
    header.developmentBuild = true;
    header.safeArea = std::array<int, 4>{0, 132, 0, 102};
    // One word may be zero, as here; the parser refuses a state only when the whole of it is zero.
    header.start.random = {0x01234567u, 0x89abcdefu, 0u, 0xffffffffu};
    header.start.time = 95.25;
    // Needs ten significant digits; the six a stream prints by default would turn it into 101.
    header.start.unscaledTime = 101.0000001;
    header.start.frameCount = 6060;
    header.start.timeScale = 0.5f;
    header.start.clock = {engine::Clock::UtcTime(milliseconds(1714555800125)), seconds(7200)};
    header.start.screenWidth = 540;
    header.start.screenHeight = 960;
    header.start.safeArea = {0.0f, 51.0f, 540.0f, 843.0f};
    // The keys stand in ascending order, which the parser demands. The explicit length of 5 keeps
    // the whole of the first text, since a plain literal would end at its embedded zero byte. The
    // other texts bring quotes, backslashes, newlines, a tab and a two-byte character, all of
    // which must fit on one line of the head.
    header.data.settings = {
        {"Bytes", std::string("a\0b\x7f\x01", 5)},
        {"Music", 0.75f},
        {"PlayerData",
         std::string("{\n  \"coins\": 10,\n  \"name\": \"H\xC3\xB4tel \\\\ \\\"\"\n}")},
        {"Tiny", -1.5e-30f},
        {"TutorialDone", 1},
        {"x'); DROP TABLE settings; --", std::string("\t\r")},
    };
    // One content ends in a newline and the other does not, so a reader that trimmed or added one
    // would break the comparison.
    header.data.files = {{"UserDataA.json", "{\n    \"sessionsPlayed\": 3\n}\n"},
                         {"last-crash.txt", "started 1714555800\nUnhandled exception: boom"}};
    return header;
}

// The caller puts the end line into `frames`; without it the text reads as a recording cut short.
std::string Text(const ReplayHeader& header, const std::string& frames) {
    std::string text;
    header.AppendTo(text);
    return text + frames;
}

TEST(ReplayFileTest, TheHeadAndFramesReadBackAsWritten) {
    ReplayHeader header = AHeader();
    std::vector<ReplayFrame> frames(2);
    frames[0].index = 0;
    frames[0].clockAdvance = 40;
    // The gap after frame 0 is allowed: frames 1 to 6 had nothing to say and so have no line.
    frames[1].index = 7;
    frames[1].frameTime = 0.05;
    std::string lines;
    for (const ReplayFrame& frame : frames) {
        frame.AppendLine(lines);
    }
    engine::Result<ReplayFile> read = ReplayFile::Parse(Text(header, lines + "end 12\n"), "r");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().header(), header);
    EXPECT_EQ(read.Value().frames(), frames);
    // Taken from the end line, not from the last frame's index. Frames 8 to 11 have no line either
    // but still count.
    EXPECT_EQ(read.Value().frameCount(), 12);
    EXPECT_FALSE(read.Value().cutShort());
}

TEST(ReplayFileTest, ARecordingCutShortReadsToItsLastWholeLine) {
    // The third line lacks its newline, so there is no telling whether it is complete, and it is
    // dropped.
    std::string text = Text(AHeader(), "0 clock=40\n3 pause\n5 keydown=u");
    engine::Result<ReplayFile> read = ReplayFile::Parse(text, "r");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_TRUE(read.Value().cutShort());
    EXPECT_EQ(read.Value().frames().size(), 2u) << "the line being written is left out";
    // Without an end line the count follows from the last whole line: frame 3 makes 4 frames.
    EXPECT_EQ(read.Value().frameCount(), 4);
}

// Every damage names the file and the line it is on, in one line.
TEST(ReplayFileTest, ADamagedFileIsOneLineNamingTheFileAndTheLine) {
    std::string good;
    AHeader().AppendTo(good);
    std::vector<std::string> lines;
    // Relies on the head ending in a newline. Without one, find would give npos, `end + 1` would
    // wrap to 0 and the loop would start again from the top.
    for (size_t at = 0; at < good.size();) {
        size_t end = good.find('\n', at);
        lines.push_back(good.substr(at, end - at));
        at = end + 1;
    }
    // Finds the first line with this prefix and returns its index from 0, so the cases add 1 to
    // get a line number. A prefix that matches nothing fails the test but still returns an index.
    auto lineOf = [&](const std::string& start) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(start, 0) == 0) {
                return i;
            }
        }
        ADD_FAILURE() << "no line " << start;
        return size_t{0};
    };
    // The good head with one line replaced (or, with an empty `by`, removed), then `frames`.
    auto with = [&](const std::string& start, const std::string& by, const std::string& frames) {
        std::vector<std::string> changed = lines;
        size_t at = lineOf(start);
        if (by.empty()) {
            // Removal moves the later lines up by one, which the expected line number of such a
            // case has to allow for.
            changed.erase(changed.begin() + static_cast<long>(at));
        } else {
            changed[at] = by;
        }
        std::string text;
        for (const std::string& line : changed) {
            text += line + "\n";
        }
        return text + frames;
    };
    // The number of the first line after an unchanged head. With a head of N lines it is N + 1;
    // once the clock line is removed N - 1 remain, and the missing line is reported at the last of
    // them, framesLine - 2.
    const size_t framesLine = lines.size() + 1;
    struct Case {
        std::string what;
        std::string text;
        size_t line;
        std::string says;
    };
    // Several cases sit right at a limit. An int of 2147483648 is one too many, and `end 4` is too
    // small after frame 4, which needs at least 5. The second "Bytes" setting directly follows the
    // first, so an equal key counts as out of order too. A head cut before "random" is reported
    // one line past its last line, where the next one should have been.
    const std::vector<Case> cases = {
        {"empty", "", 1, "the file is empty"},
        {"not a replay", "{\"frames\": 3}\n", 1, "not a replay"},
        {"a later format", with("bellhop-replay", "bellhop-replay 2", "end 1\n"), 1,
         "a replay of format '2'"},
        {"an unknown head line", with("seed", "speed 3", "end 1\n"), lineOf("seed") + 1,
         "'speed' is not a line"},
        {"a head line twice", with("autoplay", "seed 4", "end 1\n"), lineOf("autoplay") + 1,
         "two 'seed' lines"},
        {"a head line missing", with("clock", "", "end 1\n"), framesLine - 2, "no 'clock' line"},
        {"a seed too large", with("seed", "seed 4294967296", "end 1\n"), lineOf("seed") + 1,
         "the seed"},
        {"an unknown scene", with("scene", "scene Lobby", "end 1\n"), lineOf("scene") + 1,
         "'Lobby' is not one of the game's"},
        {"a frame time too short", with("frame-time", "frame-time 0.0001", "end 1\n"),
         lineOf("frame-time") + 1, "frame time"},
        {"an all-zero random state",
         with("random", "random 00000000 00000000 00000000 00000000", "end 1\n"),
         lineOf("random") + 1, "all zero"},
        {"a bad safe area", with("safe-area", "safe-area 1,2,3", "end 1\n"),
         lineOf("safe-area") + 1, "safe area"},
        {"a path for a file",
         with("file \"UserDataA.json\"", "file \"../settings.db\" \"x\"", "end 1\n"),
         lineOf("file \"UserDataA.json\"") + 1, "'../settings.db' is not one of the data folder's"},
        {"a setting of no type",
         with("setting \"Music\"", "setting \"Music\" double 0.5", "end 1\n"),
         lineOf("setting \"Music\"") + 1, "not int, float or string"},
        {"a setting out of order", with("setting \"Music\"", "setting \"Bytes\" int 1", "end 1\n"),
         lineOf("setting \"Music\"") + 1, "out of the order of keys"},
        {"an int setting out of range",
         with("setting \"TutorialDone\"", "setting \"TutorialDone\" int 2147483648", "end 1\n"),
         lineOf("setting \"TutorialDone\"") + 1, "not a whole number"},
        {"a text that does not end",
         with("setting \"PlayerData\"", "setting \"PlayerData\" string \"{", "end 1\n"),
         lineOf("setting \"PlayerData\"") + 1, "does not end"},
        {"an unknown escape",
         with("setting \"PlayerData\"", "setting \"PlayerData\" string \"\\q\"", "end 1\n"),
         lineOf("setting \"PlayerData\"") + 1, "unknown escape"},
        {"a head that ends early", good.substr(0, good.find("random")), lineOf("random") + 1,
         "ends in its head"},
        {"a damaged frame", good + "0 clock=4\n1 keydown=f9\nend 2\n", framesLine + 1,
         "frame 1: 'keydown=f9' names no key"},
        {"frames out of order", good + "4 pause\n2 resume\nend 5\n", framesLine + 1,
         "frame 2 comes after frame 4"},
        {"an end before the last frame", good + "4 pause\nend 4\n", framesLine + 1,
         "past the last one"},
        {"more after the end", good + "end 4\n5 pause\n", framesLine + 1,
         "more after the end line"},
    };
    for (const Case& c : cases) {
        // Parse works on the text it is given, and the path serves only as the name in its
        // messages.
        engine::Result<ReplayFile> read = ReplayFile::Parse(c.text, "/tmp/bug.replay");
        ASSERT_FALSE(read) << c.what << " was read";
        EXPECT_EQ(read.Error().find('\n'), std::string::npos) << c.what;
        EXPECT_THAT(read.Error(),
                    StartsWith("the replay /tmp/bug.replay, line " + std::to_string(c.line) + ": "))
            << c.what;
        EXPECT_THAT(read.Error(), HasSubstr(c.says)) << c.what;
    }
}

TEST(ReplayFileTest, AFileThatCannotBeReadIsNamed) {
    engine::Result<ReplayFile> read = ReplayFile::Load("/nonexistent/run.replay");
    ASSERT_FALSE(read);
    EXPECT_THAT(read.Error(), HasSubstr("/nonexistent/run.replay"));
}

}  // namespace

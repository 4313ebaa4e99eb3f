/*
 * Turns the program's arguments into RunOptions, or into an exit code and a text for the user. The
 * small functions at the top are validators for CLI11: each gets the raw text of an option and
 * returns an empty string to accept it or a message to refuse it. Parse declares the options with
 * their validators and mutual exclusions, runs the parser, and then copies the values that were
 * really given into the optional fields. The result holds options only on success; help and errors
 * return earlier with just a message.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "scenes/SceneRegistry.h"

namespace {

// CLI11 messages can span lines; the user gets one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    // Line breaks are blanks by now, so a message ending in "\n" loses that end here too.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string JoinedSceneNames() {
    std::string joined;
    for (std::string_view name : SceneRegistry::Names()) {
        joined += joined.empty() ? "" : ", ";
        joined += name;
    }
    return joined;
}

// Accepts digits only, so a sign, a blank, a decimal point or an empty text fails. Callers rely on
// this before std::stoi, std::stoll and std::stoull, which would otherwise skip leading blanks,
// accept signs and stop quietly at the first odd character.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string PositiveWholeNumber(const std::string& text) {
    // A text made up of zeros, such as "000", has no character other than '0' and is refused as
    // not above 0.
    if (!IsWholeNumber(text) || text.find_first_not_of('0') == std::string::npos) {
        return "must be a whole number above 0, not '" + text + "'";
    }
    try {
        // Called only for its range check, with the result dropped: the frame count is stored in
        // 64 signed bits, and a longer number throws out_of_range here.
        std::stoll(text);
    } catch (const std::out_of_range&) {
        return "'" + text + "' is too large";
    }
    return {};
}

std::string PositiveNumber(const std::string& text) {
    size_t used = 0;
    double value = 0.0;
    try {
        // std::stod stops at the first character it can't use and reports how many it read. For
        // "1.5s" that is 3 of 4, so the comparison with the text's size below refuses it.
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // Text that is no number and a value out of range both end up here; zero characters used
        // makes the test below fail.
        used = 0;
    }
    // std::stod also reads "inf" and "nan", which the finite test turns away.
    if (used > 0 && used == text.size() && std::isfinite(value) && value > 0.0) {
        return {};
    }
    return "must be a number above 0, not '" + text + "'";
}

// A frame time the game can step: past a second a frame skips whole animations and waits,
// and below a millisecond a run of any length asks for more frames than it can step.
std::string FrameTime(const std::string& text) {
    size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Both limits are themselves allowed. No finite test is needed: infinity exceeds the upper
    // limit, and every comparison with NaN is false.
    if (used > 0 && used == text.size() && value >= RunOptions::minFixedDeltaTime &&
        value <= RunOptions::maxFixedDeltaTime) {
        return {};
    }
    return "must be a number of seconds from 0.001 to 1, not '" + text + "'";
}

std::string Seed(const std::string& text) {
    // UINT32_MAX is 4294967295, ten digits, so the length test keeps std::stoull within its range
    // before the value is compared. 4294967296 passes the length test but fails the comparison,
    // and eleven digits are refused even when the first ones are zeros.
    if (IsWholeNumber(text) && text.size() <= 10 && std::stoull(text) <= UINT32_MAX) {
        return {};
    }
    return "must be a whole number from 0 to " + std::to_string(UINT32_MAX) + ", not '" + text +
           "'";
}

// File and folder names given on the command line must name something.
std::string NonEmpty(const std::string& value) {
    return value.empty() ? "the name is empty" : "";
}

// "L,T,R,B": four whole numbers that leave some of the 1080 x 1920 screen between them.
std::optional<RunOptions::SafeAreaInsets> ParseInsets(const std::string& text) {
    int values[4] = {};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma and the last takes all the rest. "0,132,0,102"
        // gives 0, 132, 0 and 102; with a fifth number the last part would hold a comma and fail
        // the digit test.
        size_t end = i < 3 ? text.find(',', at) : text.size();
        if (end == std::string::npos) {
            return std::nullopt;
        }
        std::string part = text.substr(at, end - at);
        // Four digits at most keeps std::stoi from overflowing. An empty part fails as well, as in
        // "1,,2,3" or after a trailing comma.
        if (!IsWholeNumber(part) || part.size() > 4) {
            return std::nullopt;
        }
        values[i] = std::stoi(part);
        // Steps over the comma. At most this equals the text's length while parts remain, which
        // substr accepts and answers with an empty part.
        at = end + 1;
    }
    RunOptions::SafeAreaInsets insets{values[0], values[1], values[2], values[3]};
    if (!insets.LeavesSomeScreen()) {
        return std::nullopt;
    }
    return insets;
}

std::string SafeAreaText(const std::string& text) {
    // Using the same parser as the later conversion means that a text accepted here also yields
    // insets there.
    if (ParseInsets(text)) {
        return {};
    }
    return "must be the safe area's insets from the left, top, right and bottom edges in pixels "
           "of the 1080 x 1920 screen, as L,T,R,B (for example 0,132,0,102), leaving some of "
           "the screen between them, not '" +
           text + "'";
}

}  // namespace

CommandLine::Parsed CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name; an argc of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& args) {
    RunOptions options;
    // Values whose RunOptions field is optional are parsed into locals first and copied after the
    // parse, so that "not given" stays distinct from a zero or empty value. The other options are
    // bound straight to their fields and keep the RunOptions defaults when absent.
    uint32_t seed = 0;
    std::string dataDir;
    double seconds = 0.0;
    int64_t frames = 0;
    std::string screenshot;
    std::string report;

    CLI::App app{"Bellhop: run the elevator of a five-floor hotel.", "bellhop"};
    CLI::Option* headlessOption =
        app.add_flag("--headless", options.headless, "No window and no sound device");
    CLI::Option* autoplayOption =
        app.add_flag("--autoplay", options.autoplay, "The built-in player drives the elevator");
    CLI::Option* seedOption = app.add_option("--seed", seed, "Seed of the game's random numbers")
                                  ->type_name("N")
                                  ->check(Seed);
    CLI::Option* dataDirOption =
        app.add_option("--data-dir", dataDir, "Folder of the settings and files")
            ->type_name("DIR")
            ->check(NonEmpty);
    CLI::Option* sceneOption =
        app.add_option("--scene", options.scene, "Scene to start in: " + JoinedSceneNames())
            ->type_name("NAME")
            ->check([](const std::string& name) -> std::string {
                // The name must match a registered scene exactly, including case; the refusal
                // lists the names that would work.
                const auto& names = SceneRegistry::Names();
                if (std::find(names.begin(), names.end(), name) != names.end()) {
                    return {};
                }
                return "unknown scene '" + name + "' (scenes: " + JoinedSceneNames() + ")";
            });
    CLI::Option* secondsOption =
        app.add_option("--seconds", seconds, "Stop after this many seconds of game time")
            ->type_name("S")
            ->check(PositiveNumber);
    CLI::Option* framesOption = app.add_option("--frames", frames, "Stop after this many frames")
                                    ->type_name("N")
                                    ->check(PositiveWholeNumber);
    // A run has one stopping rule on the command line: giving both is an error, in whichever order
    // they come.
    secondsOption->excludes(framesOption);
    CLI::Option* fixedDtOption = app.add_option("--fixed-dt", options.fixedDeltaTime,
                                                "Frame time in seconds, 0.001 to 1 (default 1/60)")
                                     ->type_name("S")
                                     ->check(FrameTime);
    CLI::Option* screenshotOption =
        app.add_option("--screenshot", screenshot, "Draw the last frame into this PNG file")
            ->type_name("FILE.png")
            ->check(NonEmpty);
    std::string inputScript;
    CLI::Option* inputScriptOption =
        app.add_option("--input-script", inputScript,
                       "For tests: play the device events of this file in the window")
            ->type_name("FILE")
            ->check(NonEmpty);
    // The script's events are played in the window, which a headless run doesn't have.
    inputScriptOption->excludes(headlessOption);
    CLI::Option* devOption =
        app.add_flag("--dev", options.dev, "A development build's tools in any build");
    std::string analytics;
    CLI::Option* analyticsOption =
        app.add_option("--analytics", analytics,
                       "Append every analytics report to this file, one JSON object a line")
            ->type_name("FILE")
            ->check(NonEmpty);
    std::string safeArea;
    CLI::Option* safeAreaOption =
        app.add_option("--safe-area", safeArea,
                       "Simulate a phone's cut-outs: the safe area's insets in pixels")
            ->type_name("L,T,R,B")
            ->check(SafeAreaText);
    CLI::Option* reportOption =
        app.add_option("--report", report, "Write the run report to this JSON file")
            ->type_name("FILE.json")
            ->check(NonEmpty);
    std::string record;
    CLI::Option* recordOption =
        app.add_option("--record", record,
                       "Write what the run needs to be played again exactly into this file")
            ->type_name("FILE")
            ->check(NonEmpty);
    std::string replay;
    CLI::Option* replayOption =
        app.add_option("--replay", replay,
                       "Play this recording back (headless or in the window), from a "
                       "temporary copy of the data it started from")
            ->type_name("FILE")
            ->check(NonEmpty);
    // A replay brings its own start and its own player; what else would decide them is
    // refused, and so is a data folder: a replay never touches the player's data.
    for (CLI::Option* decided :
         {recordOption, seedOption, dataDirOption, sceneOption, secondsOption, fixedDtOption,
          inputScriptOption, autoplayOption, devOption, safeAreaOption}) {
        // Headless, frames, screenshot, analytics and report are not in the list, so a replay can
        // still be combined with them.
        replayOption->excludes(decided);
    }

    // CLI11 wants the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    Parsed parsed;
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stand first; otherwise asking
        // for help would end with the bad-arguments code. Here the exit code stays 0 and the
        // options stay empty.
        parsed.message = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = badArguments;
        parsed.message = "bellhop: " + OneLine(error.what());
        return parsed;
    }

    // The count tells a given value from the local's initial one: "--seed 0" sets the seed to 0,
    // while no --seed leaves the field empty.
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    if (dataDirOption->count() > 0) {
        options.dataDir = dataDir;
    }
    if (secondsOption->count() > 0) {
        options.seconds = seconds;
    }
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (screenshotOption->count() > 0) {
        options.screenshot = screenshot;
    }
    if (reportOption->count() > 0) {
        options.report = report;
    }
    if (inputScriptOption->count() > 0) {
        options.inputScript = inputScript;
    }
    if (analyticsOption->count() > 0) {
        options.analytics = analytics;
    }
    if (safeAreaOption->count() > 0) {
        // SafeAreaText has already accepted this text during the parse, so the result holds a
        // value.
        options.safeArea = ParseInsets(safeArea);
    }
    if (recordOption->count() > 0) {
        options.record = record;
    }
    if (replayOption->count() > 0) {
        options.replay = replay;
    }
    // Set only on this path, so a caller can tell a run that goes ahead by the presence of
    // options.
    parsed.options = std::move(options);
    return parsed;
}

// The command line, one argument a line: any arguments either give options within the
// ranges the runners rely on, or the help, or one line saying what is wrong (exit code 2).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"

// Splits the fuzzer's bytes at newlines into arguments, parses them, then checks one of two
// outcomes: a result without options by its exit code and message, or the options by their ranges
// and the frame count they lead to. A broken property aborts in FuzzCheck.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Empty lines become empty arguments, but a final newline adds none: "a\n\nb\n" gives "a",
        // "" and "b".
        args.emplace_back(text.substr(0, end));
        // Without the npos case, npos + 1 would wrap to 0 and the loop would never end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    CommandLine::Parsed parsed = CommandLine::Parse(args);
    if (!parsed.options) {
        FuzzCheck(parsed.exitCode == 0 || parsed.exitCode == CommandLine::badArguments,
                  "a refused command line exits 0 (help) or 2");
        // Help, with exit code 0, is exempt from both message rules.
        if (parsed.exitCode != 0) {
            FuzzCheck(parsed.message.rfind("bellhop: ", 0) == 0, "a refusal names the program");
            FuzzCheck(parsed.message.find('\n') == std::string::npos, "a refusal is one line");
        }
        return 0;
    }
    const RunOptions& options = *parsed.options;
    FuzzCheck(options.fixedDeltaTime >= RunOptions::minFixedDeltaTime &&
                  options.fixedDeltaTime <= RunOptions::maxFixedDeltaTime,
              "the frame time is in range");
    // Infinity would pass the comparison alone; unset seconds pass.
    FuzzCheck(!options.seconds || (std::isfinite(*options.seconds) && *options.seconds > 0.0),
              "seconds are a finite number above 0");
    FuzzCheck(!options.frames || *options.frames > 0, "frames are above 0");
    FuzzCheck(GameRun::FramesToRun(options) >= 1, "a run has at least one frame");
    return 0;
}

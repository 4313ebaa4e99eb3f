/*
 * Checks how the command line becomes RunOptions, how long a run those options ask for, and where
 * player data goes by default. Tables of arguments go through CommandLine::Parse, which gives
 * either options or a message with an exit code. Good cases are compared with a default RunOptions
 * changed in a few fields, bad ones by a piece of their message. The later tests go on to
 * GameRun::FramesToRun, which turns frames or seconds into a frame count, and to
 * DataFolder::Default, which takes the two environment values as parameters.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameRun.h"

namespace {

struct GoodCase {
    std::vector<std::string> args;
    RunOptions expected;
};

// Starts from the defaults, so a case states just what its arguments change and a parser that
// disturbs another compared field is caught. The parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
RunOptions With(void (*change)(RunOptions&)) {
    RunOptions options;
    change(options);
    return options;
}

TEST(CommandLineTest, GoodArgumentsGiveTheirOptions) {
    // The table includes the edges of the accepted ranges: seeds 0 and 4294967295, the largest
    // 32-bit unsigned number, and frame times of 0.001 and 1. Seed 0 must come out as a set value,
    // distinct from no seed. A value may follow its flag as the next argument or after an equals
    // sign.
    const std::vector<GoodCase> cases = {
        {{}, RunOptions{}},
        {{"--headless", "--autoplay"}, With([](RunOptions& o) {
             o.headless = true;
             o.autoplay = true;
         })},
        {{"--seed", "0"}, With([](RunOptions& o) { o.seed = 0u; })},
        {{"--seed", "4294967295"}, With([](RunOptions& o) { o.seed = 4294967295u; })},
        {{"--data-dir", "/tmp/somewhere"},
         With([](RunOptions& o) { o.dataDir = "/tmp/somewhere"; })},
        {{"--scene", "Gameplay"}, With([](RunOptions& o) { o.scene = "Gameplay"; })},
        {{"--scene", "GachaScene"}, With([](RunOptions& o) { o.scene = "GachaScene"; })},
        {{"--seconds", "2.5"}, With([](RunOptions& o) { o.seconds = 2.5; })},
        {{"--frames", "120"}, With([](RunOptions& o) { o.frames = 120; })},
        {{"--fixed-dt", "0.02"}, With([](RunOptions& o) { o.fixedDeltaTime = 0.02; })},
        {{"--fixed-dt", "0.001"}, With([](RunOptions& o) { o.fixedDeltaTime = 0.001; })},
        {{"--fixed-dt", "1"}, With([](RunOptions& o) { o.fixedDeltaTime = 1.0; })},
        {{"--screenshot", "shot.png"}, With([](RunOptions& o) { o.screenshot = "shot.png"; })},
        {{"--report=out.json"}, With([](RunOptions& o) { o.report = "out.json"; })},
        {{"--input-script", "play.txt"}, With([](RunOptions& o) { o.inputScript = "play.txt"; })},
        {{"--record", "run.replay", "--input-script", "play.txt"}, With([](RunOptions& o) {
             o.record = "run.replay";
             o.inputScript = "play.txt";
         })},
        {{"--replay", "run.replay", "--headless", "--frames", "30", "--report", "r.json"},
         With([](RunOptions& o) {
             // A replay still accepts flags that affect how it is shown, how long it runs and what
             // it reports.
             o.replay = "run.replay";
             o.headless = true;
             o.frames = 30;
             o.report = "r.json";
         })},
    };
    for (const GoodCase& c : cases) {
        std::string line;
        for (const std::string& a : c.args) {
            line += a + " ";
        }
        SCOPED_TRACE(line);
        CommandLine::Parsed parsed = CommandLine::Parse(c.args);
        // This has to stop the test on failure, because the next line dereferences the options.
        ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
        const RunOptions& o = *parsed.options;
        // The fields are compared one by one, so a new option needs its own line here to be
        // covered. The development, analytics and safe area options have a separate test below.
        EXPECT_EQ(o.headless, c.expected.headless);
        EXPECT_EQ(o.autoplay, c.expected.autoplay);
        EXPECT_EQ(o.seed, c.expected.seed);
        EXPECT_EQ(o.dataDir, c.expected.dataDir);
        EXPECT_EQ(o.scene, c.expected.scene);
        EXPECT_EQ(o.seconds, c.expected.seconds);
        EXPECT_EQ(o.frames, c.expected.frames);
        EXPECT_DOUBLE_EQ(o.fixedDeltaTime, c.expected.fixedDeltaTime);
        EXPECT_EQ(o.screenshot, c.expected.screenshot);
        EXPECT_EQ(o.report, c.expected.report);
        EXPECT_EQ(o.inputScript, c.expected.inputScript);
        EXPECT_EQ(o.record, c.expected.record);
        EXPECT_EQ(o.replay, c.expected.replay);
    }
}

struct BadCase {
    std::vector<std::string> args;
    // A piece of the one-line reason.
    std::string reason;
};

TEST(CommandLineTest, BadArgumentsGiveOneLineReasonAndFailure) {
    // Many cases sit just outside a limit: 4294967296 is one above the largest seed, 0.0009 just
    // below the shortest frame time, and 99999999999999999999 does not fit into 64 bits. For a
    // frame time out of range the message must quote the text as typed, such as '1e39', not a
    // converted number. A safe area needs four whole numbers without a sign or blanks, and good
    // form is not enough: 600 and 600 across, or 1000 and 920 down, are refused as well.
    const std::vector<BadCase> cases = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "too large"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "-0.1"}, "--fixed-dt"},
        {{"--fixed-dt", "1.5"}, "from 0.001 to 1, not '1.5'"},
        {{"--fixed-dt", "1e39"}, "from 0.001 to 1, not '1e39'"},
        {{"--fixed-dt", "1e-300"}, "from 0.001 to 1, not '1e-300'"},
        {{"--fixed-dt", "0.0009"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "inf"}, "--fixed-dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--scene", "Lobby"}, "unknown scene 'Lobby'"},
        {{"--frames", "10", "--seconds", "1"}, "excludes"},
        {{"--report"}, "--report"},
        {{"--data-dir="}, "--data-dir"},
        {{"--report="}, "--report"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--window"}, "--window"},
        {{"--headless", "--input-script", "play.txt"}, "--input-script"},
        {{"stray"}, "stray"},
        {{"--analytics", ""}, "--analytics"},
        {{"--safe-area", "0,132,0"}, "L,T,R,B"},
        {{"--safe-area", "0,132,0,102,5"}, "L,T,R,B"},
        {{"--safe-area", "0,-1,0,102"}, "L,T,R,B"},
        {{"--safe-area", "0, 132,0,102"}, "L,T,R,B"},
        {{"--safe-area", "600,0,600,0"}, "L,T,R,B"},
        {{"--safe-area", "0,1000,0,920"}, "L,T,R,B"},
        {{"--record", ""}, "--record"},
        {{"--replay"}, "--replay"},
        // A replay brings its start and its player, and never touches the player's data.
        {{"--replay", "r.replay", "--data-dir", "/home/ann/.local/share/bellhop"}, "--data-dir"},
        {{"--replay", "r.replay", "--record", "again.replay"}, "--record"},
        {{"--replay", "r.replay", "--seed", "3"}, "--seed"},
        {{"--replay", "r.replay", "--autoplay"}, "--autoplay"},
        {{"--replay", "r.replay", "--scene", "Gameplay"}, "--scene"},
        {{"--replay", "r.replay", "--fixed-dt", "0.02"}, "--fixed-dt"},
        {{"--replay", "r.replay", "--seconds", "3"}, "--seconds"},
        {{"--replay", "r.replay", "--input-script", "play.txt"}, "--input-script"},
        {{"--replay", "r.replay", "--dev"}, "--dev"},
        {{"--replay", "r.replay", "--safe-area", "0,132,0,102"}, "--safe-area"},
    };
    for (const BadCase& c : cases) {
        std::string line;
        for (const std::string& a : c.args) {
            line += a + " ";
        }
        SCOPED_TRACE(line);
        CommandLine::Parsed parsed = CommandLine::Parse(c.args);
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.exitCode, CommandLine::badArguments);
        EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << parsed.message;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(parsed.message.rfind("bellhop: ", 0), 0u) << parsed.message;
        EXPECT_NE(parsed.message.find(c.reason), std::string::npos) << parsed.message;
    }
}

TEST(CommandLineTest, DevelopmentAnalyticsAndSafeAreaFlags) {
    CommandLine::Parsed plain = CommandLine::Parse(std::vector<std::string>{});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->dev);
    EXPECT_FALSE(plain.options->analytics);
    EXPECT_FALSE(plain.options->safeArea);

    CommandLine::Parsed parsed =
        CommandLine::Parse({"--dev", "--analytics", "funnel.jsonl", "--safe-area", "12,132,8,102"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_TRUE(parsed.options->dev);
    EXPECT_EQ(parsed.options->analytics, std::filesystem::path("funnel.jsonl"));
    ASSERT_TRUE(parsed.options->safeArea);
    EXPECT_EQ(parsed.options->safeArea->left, 12);
    EXPECT_EQ(parsed.options->safeArea->top, 132);
    EXPECT_EQ(parsed.options->safeArea->right, 8);
    EXPECT_EQ(parsed.options->safeArea->bottom, 102);
}

TEST(CommandLineTest, HelpSucceedsWithTheFlags) {
    CommandLine::Parsed parsed = CommandLine::Parse({"--help"});
    // Help yields no options and yet exit code 0, so a caller must go by the exit code, not by the
    // missing options, to tell success from failure.
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 0);
    for (const char* flag : {"--headless", "--autoplay", "--seed", "--data-dir", "--scene",
                             "--seconds", "--frames", "--fixed-dt", "--screenshot", "--report",
                             "--dev", "--analytics", "--safe-area", "--record", "--replay"}) {
        EXPECT_NE(parsed.message.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, FramesToRunFollowsFramesOrSecondsOfFrameTime) {
    struct Case {
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        double fixedDeltaTime;
        int64_t expected;
    };
    // A frame count is taken as it is; otherwise the seconds are divided by the frame time and
    // rounded up. 1.0 / 0.3 is 3.33 and gives 4, while 2.5 s at 1/60 s must give 150 and not 151
    // through a rounding error. With neither set, the result is 600 frames, or 10 s. 1e300 seconds
    // must stop at INT64_MAX, since converting a double beyond the integer's range is undefined in
    // C++.
    const std::vector<Case> cases = {
        {120, std::nullopt, 1.0 / 60.0, 120},
        {std::nullopt, 2.0, 1.0 / 60.0, 120},
        {std::nullopt, 2.5, 1.0 / 60.0, 150},
        {std::nullopt, 1.0, 0.3, 4},  // a part frame still runs
        {std::nullopt, 0.001, 1.0 / 60.0, 1},
        {std::nullopt, std::nullopt, 1.0 / 60.0, 600},
        {std::nullopt, 1e300, 1.0 / 60.0, INT64_MAX},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.frames = c.frames;
        options.seconds = c.seconds;
        options.fixedDeltaTime = c.fixedDeltaTime;
        // The -1 merely marks cases without seconds in the failure text.
        EXPECT_EQ(GameRun::FramesToRun(options), c.expected)
            << c.seconds.value_or(-1) << " s of " << c.fixedDeltaTime;
    }
}

TEST(DataFolderTest, DefaultFollowsTheXdgRules) {
    // Only an absolute first path is used. Unset, empty and relative ones fall back to
    // .local/share under the home folder, which must be absolute too, or there is no default at
    // all.
    EXPECT_EQ(DataFolder::Default("/data", "/home/ann"), std::filesystem::path("/data/bellhop"));
    EXPECT_EQ(DataFolder::Default(nullptr, "/home/ann"),
              std::filesystem::path("/home/ann/.local/share/bellhop"));
    EXPECT_EQ(DataFolder::Default("", "/home/ann"),
              std::filesystem::path("/home/ann/.local/share/bellhop"));
    EXPECT_EQ(DataFolder::Default("relative", "/home/ann"),
              std::filesystem::path("/home/ann/.local/share/bellhop"));
    EXPECT_EQ(DataFolder::Default(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(DataFolder::Default(nullptr, "relative"), std::nullopt);
}

}  // namespace

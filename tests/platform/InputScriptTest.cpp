/*
 * Pins down the text format of input scripts and the errors it gives. Parse is fed strings
 * directly, once with a good script and then with one mistake at a time; Load is tried on paths
 * that cannot be read as a script. Both hand back a Result that holds either the steps or an error
 * text.
 */
#include "platform/sdl/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TempFolder.h"

namespace {

using ::testing::HasSubstr;

TEST(InputScriptTest, StepsAreReadInOrderWithTheirFrames) {
    // Ten lines give eight steps: the comment line and the blank line count for nothing, and a #
    // after a step drops the rest of that line. Two steps may share a frame, as the two at 80 do.
    engine::Result<InputScript> script = InputScript::Parse(
        "# hold the up key for a second\n"
        "10 key up down\n"
        "\n"
        "70 key up up   # and let go\n"
        "80 pointer down 200 1780\n"
        "80 touch move 210.5 1779\n"
        "90 focus lost\n"
        "95 screenshot shot.png\n"
        "98 resize 630 1120\n"
        "100 quit\n",
        "play.txt", "/tmp/shots");
    ASSERT_TRUE(script) << script.Error();
    const std::vector<InputScript::Step>& steps = script.Value().steps();
    // Stops the test here on a wrong count, since the lines below index up to 7.
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].frame, 10);
    EXPECT_EQ(steps[0].action, InputScript::Action::Key);
    EXPECT_EQ(steps[0].what, "up");
    EXPECT_EQ(steps[0].how, "down");
    EXPECT_EQ(steps[1].how, "up");
    EXPECT_EQ(steps[2].action, InputScript::Action::Pointer);
    EXPECT_EQ(steps[2].at, engine::Vec2(200.0f, 1780.0f));
    EXPECT_EQ(steps[3].action, InputScript::Action::Touch);
    EXPECT_EQ(steps[3].how, "move");
    EXPECT_EQ(steps[3].at, engine::Vec2(210.5f, 1779.0f));
    EXPECT_EQ(steps[4].action, InputScript::Action::Focus);
    EXPECT_EQ(steps[5].action, InputScript::Action::Screenshot);
    // The relative file name is joined to the folder given as Parse's third argument.
    EXPECT_EQ(steps[5].what, "/tmp/shots/shot.png") << "beside the script";
    EXPECT_EQ(steps[6].action, InputScript::Action::Resize);
    EXPECT_EQ(steps[6].at, engine::Vec2(630.0f, 1120.0f));
    EXPECT_EQ(steps[7].action, InputScript::Action::Quit);
    EXPECT_EQ(steps[7].frame, 100);
}

TEST(InputScriptTest, ABadLineIsNamedWithItsNumber) {
    struct Case {
        const char* text;
        const char* where;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"10 key up down\nkey up up\n", "play.txt:2", "frame number"},
        {"10 key space down\n", "play.txt:1", "key <up|down"},
        {"10 key up sideways\n", "play.txt:1", "key <up|down"},
        {"10 pointer down 5\n", "play.txt:1", "pointer <down|move|up> <x> <y>"},
        {"10 touch press 5 5\n", "play.txt:1", "touch <down|move|up>"},
        {"10 focus elsewhere\n", "play.txt:1", "focus <lost|gained>"},
        {"10 screenshot\n", "play.txt:1", "screenshot <file.png>"},
        {"10 resize 630\n", "play.txt:1", "resize <width> <height>"},
        {"10 resize 0 1120\n", "play.txt:1", "above 0"},
        {"10 resize 630.5 1120\n", "play.txt:1", "whole numbers"},
        {"10 jump\n", "play.txt:1", "unknown step 'jump'"},
        {"10 quit\n5 quit\n", "play.txt:2", "must not go back"},
    };
    // Only parts of each message are compared: the script's name with the line number, counted
    // from 1, and the reason. The last case shows that frames may repeat but not fall, here from
    // 10 to 5.
    for (const Case& c : cases) {
        engine::Result<InputScript> script = InputScript::Parse(c.text, "play.txt");
        ASSERT_FALSE(script) << c.text;
        EXPECT_THAT(script.Error(), HasSubstr(c.where)) << c.text;
        EXPECT_THAT(script.Error(), HasSubstr(c.why)) << c.text;
    }
}

TEST(InputScriptTest, AMissingFileIsNamed) {
    engine::Result<InputScript> script = InputScript::Load("/nonexistent/play.txt");
    ASSERT_FALSE(script);
    EXPECT_THAT(script.Error(), HasSubstr("/nonexistent/play.txt"));
}

TEST(InputScriptTest, AFolderGivenAsTheScriptIsRefusedInOneLine) {
    engine::test::TempFolder temp;
    engine::Result<InputScript> script = InputScript::Load(temp.Path());
    ASSERT_FALSE(script);
    // The whole message is compared, so extra lines or a different reason would fail.
    EXPECT_EQ(script.Error(),
              "cannot read the input script " + temp.Path().string() + ": it is a folder");
}

}  // namespace

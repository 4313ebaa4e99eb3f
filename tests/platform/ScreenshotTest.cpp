/*
 * Checks screenshots at two levels: Screenshot::Take called directly on a draw list, and the game
 * run as its own process with --screenshot. A written PNG is loaded back and judged by its size,
 * its pixels or its number of colours, while failures are judged by exit code and error text. The
 * last two tests cover starting the game in a window, without a display and on the offscreen
 * driver. Each test writes into a temporary folder of its own.
 */
#include "platform/sdl/Screenshot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "BellhopProcess.h"
#include "PngPicture.h"
#include "RenderFixture.h"

namespace {

using ::testing::HasSubstr;

// The tests use the fixture's temporary folder and font; Take is given neither its canvas nor its
// renderer.
class ScreenshotTest : public RenderFixture {};

TEST_F(ScreenshotTest, TheFrameIsWrittenAsAPngOfTheAskedSize) {
    engine::DrawList list;
    engine::DrawCommand rect;
    rect.kind = engine::DrawKind::Rect;
    // The middle of the 1080 x 1920 layout. Written at a quarter of that size it lands on pixel
    // (135, 240), which is read below, while (10, 10) stays outside the square.
    rect.position = {540.0f, 960.0f};
    rect.size = {200.0f, 200.0f};
    rect.color = {0.0f, 1.0f, 0.0f, 1.0f};
    list.Add(engine::DrawLayer::Ui, rect);
    std::filesystem::path file = temp_.Path() / "shot.png";
    // Laid out for a 1080 x 1920 screen, written at 270 x 480.
    ASSERT_EQ(Screenshot::Take(list, {1080.0f, 1920.0f}, 270, 480, font_, file), std::nullopt);
    std::optional<PngPicture> png = PngPicture::Load(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 270);
    EXPECT_EQ(png->height(), 480);
    EXPECT_EQ(png->Pixel(135, 240), 0x00FF00FFu);
    EXPECT_EQ(png->Pixel(10, 10), 0x000000FFu);
}

TEST_F(ScreenshotTest, AnUnwritableFileIsNamed) {
    std::filesystem::path file = temp_.Path() / "no-such-folder" / "shot.png";
    engine::DrawList list;
    std::optional<std::string> error =
        Screenshot::Take(list, {1080.0f, 1920.0f}, 54, 96, font_, file);
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, HasSubstr(file.string()));
}

TEST_F(ScreenshotTest, TheGameWritesItsLastFrameWithOrWithoutADisplay) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int width;
        int height;
    };
    // Headless runs lay out at the design size; the window at its own.
    const std::vector<Case> cases = {
        {"headless", {"--headless"}, 1080, 1920},
        {"window", {}, 540, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = temp_.Path() / (std::string(c.name) + ".png");
        std::vector<std::string> args = c.args;
        for (std::string a : {"--scene", "Gameplay", "--frames", "20", "--seed", "3"}) {
            args.push_back(a);
        }
        args.insert(args.end(), {"--data-dir", (temp_.Path() / "data").string(), "--screenshot",
                                 file.string()});
        // The offscreen driver lets the windowed case open without a screen, and DISPLAY is
        // overridden so that a desktop on the test machine plays no part.
        BellhopProcess run = BellhopProcess::Run(
            args, temp_.Path(), {{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ""}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::optional<PngPicture> png = PngPicture::Load(file);
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width(), c.width);
        EXPECT_EQ(png->height(), c.height);
        EXPECT_GT(png->SampledColours(), 50u) << "the hotel is drawn, not a blank frame";
    }
}

TEST_F(ScreenshotTest, AScreenshotThatCannotBeWrittenFailsTheRunNamingTheFile) {
    std::filesystem::path file = temp_.Path() / "missing" / "shot.png";
    BellhopProcess run =
        BellhopProcess::Run({"--headless", "--frames", "2", "--data-dir",
                             (temp_.Path() / "data").string(), "--screenshot", file.string()},
                            temp_.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr(file.string()));
    // The first line break is the last character, so the message is one line. Empty output would
    // also pass, as npos equals size() - 1 at size 0, but the check above rules that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace

namespace {

TEST(WindowRunTest, WithoutADisplayTheWindowRefusesInOneLine) {
    engine::test::TempFolder temp;
    // All three variables are overridden, so that a display or driver set up on the test machine
    // cannot let the window open.
    BellhopProcess run = BellhopProcess::Run(
        {"--frames", "2", "--data-dir", (temp.Path() / "data").string()}, temp.Path(),
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("no display"));
    EXPECT_THAT(run.err, HasSubstr("--headless"));
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(WindowRunTest, TheDefaultStartOpensTheMainMenu) {
    engine::test::TempFolder temp;
    std::filesystem::path report = temp.Path() / "report.json";
    BellhopProcess run =
        BellhopProcess::Run({"--frames", "5", "--data-dir", (temp.Path() / "data").string(),
                             "--report", report.string()},
                            temp.Path(), {{"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(report);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Matches the raw text, so it depends on the report putting one space after the colon.
    EXPECT_THAT(text, HasSubstr("\"scene\": \"MainMenu\""));
}

}  // namespace

/*
 * Checks the cutouts at two levels: the safe area's arithmetic on the class alone, and the black
 * shapes in screenshots written by the real program. The second runs the game twice, with and
 * without a safe area, and compares chosen pixels of the two pictures.
 */
#include "platform/sdl/PhoneCutouts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BellhopProcess.h"
#include "PngPicture.h"
#include "engine/TempFolder.h"

namespace {

TEST(PhoneCutoutsTest, TheSafeAreaScalesWithTheScreen) {
    // The insets are left, top, right and bottom, in pixels of a screen 1080 wide, and the area's
    // y counts from the bottom: 1080 - 12 - 8 = 1060 wide and 1920 - 132 - 102 = 1686 high,
    // starting at 12, 102. At 540 wide each is halved.
    PhoneCutouts phone(12, 132, 8, 102);
    EXPECT_EQ(phone.SafeArea(1080, 1920), engine::Rect(12.0f, 102.0f, 1060.0f, 1686.0f));
    EXPECT_EQ(phone.SafeArea(540, 960), engine::Rect(6.0f, 51.0f, 530.0f, 843.0f));
    EXPECT_EQ(PhoneCutouts(0, 0, 0, 0).SafeArea(540, 960),
              engine::Rect(0.0f, 0.0f, 540.0f, 960.0f));
}

TEST(PhoneCutoutsTest, AScreenshotShowsTheNotchAndTheRoundedCornersInBlack) {
    engine::test::TempFolder temp;
    std::filesystem::path plain = temp.Path() / "plain.png";
    std::filesystem::path phone = temp.Path() / "phone.png";
    for (const auto& [file, extra] :
         {std::pair{plain, std::vector<std::string>{}},
          std::pair{phone, std::vector<std::string>{"--safe-area", "0,132,0,102"}}}) {
        // Both runs share scene, frame count and seed, so that the cutouts are the difference
        // between them. Each gets its own data folder, named after its picture, so the first run
        // leaves nothing for the second.
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Gameplay",
                                         "--frames",
                                         "20",
                                         "--seed",
                                         "3",
                                         "--data-dir",
                                         (temp.Path() / file.stem()).string(),
                                         "--screenshot",
                                         file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        BellhopProcess run = BellhopProcess::Run(args, temp.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    std::optional<PngPicture> without = PngPicture::Load(plain);
    std::optional<PngPicture> with = PngPicture::Load(phone);
    ASSERT_TRUE(without && with);
    const uint32_t black = 0x000000FF;
    for (auto [x, y] : {std::pair{540, 2}, std::pair{540, 100}, std::pair{1, 1}, std::pair{1078, 1},
                        std::pair{1, 1918}, std::pair{1078, 1918}}) {
        EXPECT_EQ(with->Pixel(x, y), black) << x << "," << y;
        // The plain picture must not be black at these points, or black in the other would prove
        // nothing.
        EXPECT_NE(without->Pixel(x, y), black) << x << "," << y;
    }
    EXPECT_NE(with->Pixel(300, 60), black) << "beside the notch the picture shows";
    EXPECT_NE(with->Pixel(540, 140), black) << "below the notch the picture shows";
}

}  // namespace

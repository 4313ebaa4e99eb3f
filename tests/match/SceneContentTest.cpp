#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/TempFolder.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "scenes/SceneContent.h"

namespace {

TEST(SceneContentTest, TheGamesContentLoadsWithEveryPicture) {
    engine::Resources resources(BELLHOP_ASSETS_DIR);
    engine::Result<SceneContent> content = SceneContent::Load(resources);
    ASSERT_TRUE(content) << content.Error();
    const GameplayLayout& layout = content.Value().Gameplay();
    ASSERT_EQ(layout.floors.size(), 5u);
    for (size_t i = 1; i < layout.floors.size(); ++i) {
        EXPECT_NEAR(layout.floors[i].height - layout.floors[i - 1].height, 1.6f, 1e-5f);
    }
    for (std::string_view path : SceneContent::TemplatePictures()) {
        EXPECT_NE(content.Value().Sprite(path), nullptr) << path;
    }
    EXPECT_NE(content.Value().Sprite(layout.elevator.cabinSprite), nullptr);
    EXPECT_EQ(content.Value().Sprite("art/none"), nullptr);
    EXPECT_NE(content.Value().Animator(SceneContent::sirenAnimator), nullptr);
}

struct BrokenLayoutCase {
    const char* name;
    // Replaces the first `from` in the layout file by `to`.
    const char* from;
    const char* to;
    // Words the error line must hold.
    const char* mentions;
};

class BrokenLayoutTest : public ::testing::TestWithParam<BrokenLayoutCase> {};

// A broken layout is refused with one line naming the file and what is wrong in it.
TEST_P(BrokenLayoutTest, IsRefusedWithALineNamingTheFault) {
    const BrokenLayoutCase& c = GetParam();
    engine::test::TempFolder folder;
    std::filesystem::copy(BELLHOP_ASSETS_DIR, folder.Path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::path file = folder.Path() / "layouts" / "Gameplay.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string json = text.str();
    size_t at = json.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    json.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(file) << json;

    engine::Resources resources(folder.Path().string());
    engine::Result<SceneContent> content = SceneContent::Load(resources);
    ASSERT_FALSE(content);
    EXPECT_NE(content.Error().find(c.mentions), std::string::npos) << content.Error();
    EXPECT_EQ(content.Error().find('\n'), std::string::npos) << content.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayoutCase{"MissingMember", "\"floorDoorSprite\": \"art/building/landing_door\",", "",
                         "floorDoorSprite"},
        BrokenLayoutCase{"WrongType", "\"height\": 2.0", "\"height\": \"high\"",
                         "floors[1].height"},
        BrokenLayoutCase{"PointOfThree", "\"cabinOffset\": [0, 0.68]",
                         "\"cabinOffset\": [0, 0.68, 1]", "elevator.cabinOffset"},
        BrokenLayoutCase{"Typo", "\"shaftX\"", "\"shaftx\"", "shaft"},
        BrokenLayoutCase{"FloorsOutOfOrder", "\"height\": 3.6", "\"height\": 1.0",
                         "floors[2].height"},
        BrokenLayoutCase{"MissingPicture", "art/elevator/cog", "art/elevator/no_such_cog",
                         "no_such_cog"},
        BrokenLayoutCase{"Malformed", "\"elevator\": {", "\"elevator\": {{", "Gameplay.json"}),
    [](const ::testing::TestParamInfo<BrokenLayoutCase>& info) { return info.param.name; });

}  // namespace

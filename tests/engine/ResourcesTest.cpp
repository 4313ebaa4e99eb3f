/*
 * Checks how asset paths become files, loaded objects or error messages, using a real folder on
 * disk. A test writes the files it needs below a temporary folder, then asks a Resources rooted
 * there for text, records, sprites, clips or listings. What comes back holds either a value or an
 * error text, so the tests settle which of the two they have before relying on it. The Resources
 * is made before a test writes anything, so it has to look at the disk when asked rather than when
 * built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/resources/Resources.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ResourcesTest : public ::testing::Test {
protected:
    // The parent folders come first because an ofstream does not create them. The stream is a
    // temporary, so it is closed, and the text written out, before Write returns.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = folder_.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string Root() const { return folder_.Path().string(); }

    engine::test::TempFolder folder_;
    // Built from folder_, so folder_ must stay declared above it: members are initialised in
    // declaration order.
    engine::Resources resources_{folder_.Path().string()};
};

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
    Write("records/Elevator.json", "{}");
    // Covers parent segments at the start, in the middle and at the end, an absolute path, a
    // backslash and the empty path. "records/.." ends up at the root itself and is refused all the
    // same.
    for (const char* path : {"..", "../secret", "records/../../etc/passwd", "records/..",
                             "/etc/passwd", "records\\Elevator", ""}) {
        // A value here means refusal and holds the message; an empty result means the path is
        // accepted.
        auto refused = engine::Resources::CheckPath(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_THAT(*refused, HasSubstr("'" + std::string(path) + "'")) << path;

        // Each loader must return exactly the message of CheckPath, so a refusal is not replaced
        // by an error about some file.
        auto text = resources_.LoadRecordText(path);
        ASSERT_FALSE(text) << path;
        EXPECT_EQ(text.Error(), *refused);
        EXPECT_EQ(resources_.LoadText(path).Error(), *refused);
        EXPECT_EQ(resources_.LoadSprite(path).Error(), *refused);
        EXPECT_EQ(resources_.LoadAudioClip(path).Error(), *refused);
        EXPECT_EQ(resources_.List(path, ".json").Error(), *refused);
    }
}

TEST_F(ResourcesTest, DotsInsideNamesStayInside) {
    // Only a whole ".." segment leaves a folder. Two dots inside a longer name, as in "a..b" or
    // "..hidden", are ordinary characters, and a lone "." segment is accepted.
    for (const char* path : {"Popups/Popup.Pause", "a..b/c", "records/..hidden", "./records"}) {
        EXPECT_FALSE(engine::Resources::CheckPath(path)) << path;
    }
}

TEST_F(ResourcesTest, ListsAFolderSortedByName) {
    // "Casino" and "casino" are two files only on a case-sensitive file system. They show that
    // sorting goes by character code: 'C' is 67 and 'c' is 99, so "casino" lands after "Theater".
    for (const char* name : {"Theater", "Casino", "SpaceStation", "Dojo", "casino"}) {
        Write(std::string("FloorsSO/StartingSet/") + name + ".json", "{}");
    }
    // Neither of these two may be listed: one has another extension, the other lies in a
    // subfolder.
    Write("FloorsSO/StartingSet/notes.txt", "not a record");
    Write("FloorsSO/StartingSet/Nested/Deep.json", "{}");
    // The trailing slash must not be doubled in the names, which come back without extension,
    // ready to be passed to a load call.
    auto names = resources_.List("FloorsSO/StartingSet/", ".json");
    ASSERT_TRUE(names) << names.Error();
    EXPECT_THAT(names.Value(),
                ElementsAre("FloorsSO/StartingSet/Casino", "FloorsSO/StartingSet/Dojo",
                            "FloorsSO/StartingSet/SpaceStation", "FloorsSO/StartingSet/Theater",
                            "FloorsSO/StartingSet/casino"));
}

TEST_F(ResourcesTest, MissingFileOrFolderIsAnErrorNamingIt) {
    auto text = resources_.LoadRecordText("records/Nope");
    ASSERT_FALSE(text);
    // The message carries both the full file name that was tried, extension included, and the path
    // as the caller gave it.
    EXPECT_THAT(text.Error(), HasSubstr(Root() + "/records/Nope.json"));
    EXPECT_THAT(text.Error(), HasSubstr("'records/Nope'"));

    auto listed = resources_.List("FloorsSO/Nowhere", ".json");
    ASSERT_FALSE(listed);
    EXPECT_THAT(listed.Error(), HasSubstr(Root() + "/FloorsSO/Nowhere"));

    auto sprite = resources_.LoadSprite("art/none");
    ASSERT_FALSE(sprite);
    EXPECT_THAT(sprite.Error(), HasSubstr(Root() + "/art/none.svg"));

    auto asset = resources_.LoadText("TextRawData/Missions");
    ASSERT_FALSE(asset);
    EXPECT_THAT(asset.Error(), HasSubstr("'TextRawData/Missions'"));
}

TEST_F(ResourcesTest, LoadsTextAndRecordsWithOrWithoutTheirExtension) {
    Write("TextRawData/Missions.csv", "missionName,tier\n");
    Write("records/Elevator.json", R"({"speed": 4.5})");
    EXPECT_EQ(resources_.LoadText("TextRawData/Missions").Value(), "missionName,tier\n");
    EXPECT_EQ(resources_.LoadText("TextRawData/Missions.csv").Value(), "missionName,tier\n");
    EXPECT_EQ(resources_.LoadRecordText("records/Elevator").Value(), R"({"speed": 4.5})");
    EXPECT_EQ(resources_.LoadRecordText("records/Elevator.json").Value(), R"({"speed": 4.5})");
}

TEST_F(ResourcesTest, SamePathGivesTheSameSprite) {
    Write("art/guest.svg", R"(<svg width="76" height="100" data-pivot="0.5 0"></svg>)");
    auto first = resources_.LoadSprite("art/guest");
    ASSERT_TRUE(first) << first.Error();
    // The values are pointers, so equality means one shared object, not two sprites that look
    // alike.
    EXPECT_EQ(resources_.LoadSprite("art/guest").Value(), first.Value());
    // Spelling out the extension must lead to the same sprite, not to a second copy.
    EXPECT_EQ(resources_.LoadSprite("art/guest.svg").Value(), first.Value());
    EXPECT_EQ(first.Value()->File(), Root() + "/art/guest.svg");
    EXPECT_EQ(first.Value()->Path(), "art/guest");
}

TEST_F(ResourcesTest, AudioClipKnowsItsLengthAndKeepsItsText) {
    const std::string siren = R"({"length": 1.5, "notes": [{"pitch": 69, "start": 0}]})";
    Write("Audio/Siren.json", siren);
    auto clip = resources_.LoadAudioClip("Audio/Siren");
    ASSERT_TRUE(clip) << clip.Error();
    // 1.5 has an exact float form, so no tolerance is needed.
    EXPECT_EQ(clip.Value()->Length(), 1.5f);
    EXPECT_EQ(clip.Value()->Description(), siren);
    EXPECT_EQ(resources_.LoadAudioClip("Audio/Siren").Value(), clip.Value());
}

TEST_F(ResourcesTest, AudioClipWithoutAProperLengthIsAnError) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {R"({"notes": []})", "length: missing"},
        {R"({"length": "long"})", "length: expected a number"},
        {R"({"length": -1})", "length: a clip cannot be shorter than 0 seconds"},
        {R"({"length": )", "malformed JSON"},
    };
    for (const Case& c : cases) {
        Write("Audio/Bad.json", c.text);
        // Each case rewrites the same file, so a new Resources makes sure that nothing remembered
        // from the previous case can answer.
        engine::Resources fresh(Root());
        auto clip = fresh.LoadAudioClip("Audio/Bad");
        ASSERT_FALSE(clip) << c.text;
        EXPECT_THAT(clip.Error(), HasSubstr(Root() + "/Audio/Bad.json")) << c.text;
        EXPECT_THAT(clip.Error(), HasSubstr(c.why)) << c.text;
    }
}

}  // namespace

/*
 * Checks how FontLocator picks a font file from a list of folders and what it reports when there
 * is none. Two tests build folder trees in a temporary place and pass them to Find; the last calls
 * Find without arguments and so depends on the fonts installed on the machine.
 */
#include "platform/sdl/FontLocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempFolder.h"

namespace {

using engine::test::TempFolder;
using ::testing::HasSubstr;

// The content is no real font, so these tests hold only while Find goes by file name and does not
// open the file as a font.
void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "font";
}

TEST(FontLocatorTest, FindsTheBoldFaceFirstAnywhereBelowTheFolders) {
    TempFolder temp;
    std::filesystem::path user = temp.Path() / "user";
    std::filesystem::path system = temp.Path() / "system";
    Touch(user / "DejaVuSans.ttf");
    Touch(system / "truetype" / "dejavu" / "DejaVuSans-Bold.ttf");

    // The user folder comes first but has only the book face, so the face counts for more than the
    // order of the folders.
    engine::Result<std::filesystem::path> found = FontLocator::Find({user, system});
    ASSERT_TRUE(found) << found.Error();
    EXPECT_EQ(found.Value(), system / "truetype" / "dejavu" / "DejaVuSans-Bold.ttf");

    // Without a bold face the book face does.
    std::filesystem::remove(system / "truetype" / "dejavu" / "DejaVuSans-Bold.ttf");
    found = FontLocator::Find({user, system});
    ASSERT_TRUE(found) << found.Error();
    EXPECT_EQ(found.Value(), user / "DejaVuSans.ttf");
}

TEST(FontLocatorTest, AMissingFontIsOneLineNamingTheFacesAndFolders) {
    TempFolder temp;
    std::filesystem::path empty = temp.Path() / "fonts";
    std::filesystem::create_directories(empty);
    std::filesystem::path absent = temp.Path() / "absent";
    // One folder is empty and the other does not exist; both must lead to the same ordinary error,
    // with each path in it.
    engine::Result<std::filesystem::path> found = FontLocator::Find({empty, absent});
    ASSERT_FALSE(found);
    EXPECT_THAT(found.Error(), HasSubstr("DejaVuSans-Bold.ttf or DejaVuSans.ttf"));
    EXPECT_THAT(found.Error(), HasSubstr(empty.string()));
    EXPECT_THAT(found.Error(), HasSubstr(absent.string()));
    EXPECT_THAT(found.Error(), HasSubstr("fonts-dejavu-core"));
    EXPECT_EQ(found.Error().find('\n'), std::string::npos);
}

TEST(FontLocatorTest, TheSystemFontIsThere) {
    engine::Result<std::filesystem::path> found = FontLocator::Find();
    ASSERT_TRUE(found) << found.Error();
    EXPECT_EQ(found.Value().filename(), "DejaVuSans-Bold.ttf");
}

}  // namespace

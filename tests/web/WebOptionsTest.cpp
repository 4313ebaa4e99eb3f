/*
 * Checks that the page's JSON options are read into WebOptions, that absent members take their
 * defaults, and that bad input is refused with a message naming the member at fault.
 */
#include "platform/web/WebOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WebOptionsTest, ThePagesOptionsAreReadOrRefusedNamingTheMember) {
    // An empty object is valid: every member is optional, and the seed stays unset instead of
    // becoming 0.
    engine::Result<WebOptions> none = WebOptions::Parse("{}");
    ASSERT_TRUE(none.Ok()) << none.Error();
    EXPECT_FALSE(none.Value().seed);
    EXPECT_EQ(none.Value().scene, "MainMenu");
    EXPECT_FALSE(none.Value().autoplay);
    EXPECT_DOUBLE_EQ(none.Value().fixedDeltaTime, 1.0 / 60.0);

    // The seed is 2^32 - 1, the largest that fits 32 bits; the refused list below holds the next
    // number up.
    engine::Result<WebOptions> all = WebOptions::Parse(
        R"({"seed": 4294967295, "scene": "Gameplay", "autoplay": true, "dev": true,
            "fixedDeltaTime": 0.0333, "device": "Phone", "system": "Android"})");
    ASSERT_TRUE(all.Ok()) << all.Error();
    EXPECT_EQ(all.Value().seed, 4294967295u);
    EXPECT_EQ(all.Value().scene, "Gameplay");
    EXPECT_TRUE(all.Value().autoplay);
    EXPECT_TRUE(all.Value().dev);
    EXPECT_DOUBLE_EQ(all.Value().fixedDeltaTime, 0.0333);
    EXPECT_EQ(all.Value().device, "Phone");
    EXPECT_EQ(all.Value().system, "Android");

    struct Bad {
        const char* json;
        const char* says;
    };
    // Several entries are numbers of the right type but out of range: for "fixedDeltaTime", 0 and
    // 0.0005 are too small and 2 is too large.
    const std::vector<Bad> bad = {
        {"", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"seed": -1})", "\"seed\" must be a whole number"},
        {R"({"seed": 4294967296})", "\"seed\" must be a whole number"},
        {R"({"seed": 1.5})", "\"seed\" must be a whole number"},
        {R"({"autoplay": "yes"})", "\"autoplay\" must be true or false"},
        {R"({"scene": 3})", "\"scene\" must be a text"},
        {R"({"fixedDeltaTime": 0})", "\"fixedDeltaTime\" must be a number"},
        {R"({"fixedDeltaTime": 0.0005})", "\"fixedDeltaTime\" must be a number"},
        {R"({"fixedDeltaTime": 2})", "\"fixedDeltaTime\" must be a number"},
    };
    for (const Bad& c : bad) {
        engine::Result<WebOptions> parsed = WebOptions::Parse(c.json);
        ASSERT_FALSE(parsed.Ok()) << c.json;
        // Only a part of the message is looked for, so the text around it may change freely.
        EXPECT_NE(parsed.Error().find(c.says), std::string::npos) << parsed.Error();
    }
}

}  // namespace

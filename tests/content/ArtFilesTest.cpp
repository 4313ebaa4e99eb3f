#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// The art files as the platform's SVG rasteriser will see them: every file under assets/art
// must give a sprite, keep to the shapes that rasteriser draws, and the parts that are
// swapped for one another must share their size.
namespace {

namespace fs = std::filesystem;

struct ArtFile {
    std::string path;  // "guests/gambler_body_a"
    std::string text;
};

std::vector<ArtFile> AllArt() {
    std::vector<ArtFile> files;
    fs::path root = fs::path(BELLHOP_ASSETS_DIR) / "art";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        files.push_back({path, text});
    }
    return files;
}

engine::Sprite SpriteOf(const ArtFile& file) {
    auto sprite = engine::Sprite::FromSvg("art/" + file.path, file.path + ".svg", file.text);
    EXPECT_TRUE(sprite) << (sprite ? "" : sprite.Error());
    return std::move(sprite).Value();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(ArtFiles, EveryFileIsASpriteDrawnWithPlainShapesOnly) {
    std::vector<ArtFile> files = AllArt();
    ASSERT_GT(files.size(), 100u);
    // Text is written by the game; the rest is beyond the rasteriser or embeds other files.
    const std::vector<std::string> refused = {"<text",          "<image",  "<use",     "<clipPath",
                                              "<mask",          "<filter", "<pattern", "<style",
                                              "<foreignObject", "href=",   "<symbol"};
    for (const ArtFile& file : files) {
        SCOPED_TRACE(file.path);
        auto sprite = engine::Sprite::FromSvg("art/" + file.path, file.path + ".svg", file.text);
        EXPECT_TRUE(sprite) << (sprite ? "" : sprite.Error());
        for (const std::string& element : refused) {
            EXPECT_EQ(file.text.find(element), std::string::npos) << "uses " << element;
        }
    }
}

TEST(ArtFiles, GradientCoordinatesAreInPercent) {
    const std::regex coordinate(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)")re");
    const std::regex gradient(R"re(<(linear|radial)Gradient\b[^>]*>)re");
    int gradients = 0;
    for (const ArtFile& file : AllArt()) {
        SCOPED_TRACE(file.path);
        for (std::sregex_iterator g(file.text.begin(), file.text.end(), gradient), end; g != end;
             ++g) {
            ++gradients;
            std::string tag = g->str();
            for (std::sregex_iterator c(tag.begin(), tag.end(), coordinate); c != end; ++c) {
                std::string value = (*c)[2].str();
                EXPECT_TRUE(!value.empty() && value.back() == '%')
                    << (*c)[1].str() << "=\"" << value << "\" in " << tag;
            }
        }
    }
    EXPECT_GT(gradients, 0);
}

TEST(ArtFiles, SwappedPartsShareTheirSizeAndPivot) {
    // Looks of one kind replace each other on the same guest, rooms on the same floor, stop
    // ratings in the same place and a capsule's halves at its seam: a part of another size
    // would jump or float.
    std::map<std::string, std::vector<std::pair<std::string, engine::Sprite>>> groups;
    const std::regex normalBody(R"re(guests/[a-z_]+_body_[a-z])re");
    for (const ArtFile& file : AllArt()) {
        std::string group;
        if (std::regex_match(file.path, normalBody)) {
            group = "normal guest bodies";
        } else if (StartsWith(file.path, "rooms/")) {
            group = "rooms";
        } else if (StartsWith(file.path, "elevator/stop_")) {
            group = "stop ratings";
        } else if (StartsWith(file.path, "status/")) {
            group = "status marks";
        } else if (StartsWith(file.path, "gacha/capsule_top_")) {
            group = "capsule tops";
        } else if (StartsWith(file.path, "gacha/capsule_bottom_")) {
            group = "capsule bottoms";
        } else {
            continue;
        }
        groups[group].emplace_back(file.path, SpriteOf(file));
    }
    ASSERT_EQ(groups.size(), 6u);
    for (const auto& [group, sprites] : groups) {
        SCOPED_TRACE(group);
        const engine::Sprite& first = sprites.front().second;
        for (const auto& [path, sprite] : sprites) {
            EXPECT_EQ(sprite.PixelSize(), first.PixelSize()) << path;
            EXPECT_EQ(sprite.Pivot(), first.Pivot()) << path;
        }
    }
    EXPECT_EQ(groups["normal guest bodies"].size(), 14u * 3u);
    EXPECT_EQ(groups["rooms"].size(), 14u);
}

TEST(ArtFiles, GuestLegsHangFromTheHipAndReachTheFeet) {
    for (const ArtFile& file : AllArt()) {
        if (!StartsWith(file.path, "guests/") || file.path.size() < 4 ||
            file.path.compare(file.path.size() - 4, 4, "_leg") != 0) {
            continue;
        }
        SCOPED_TRACE(file.path);
        engine::Sprite leg = SpriteOf(file);
        // The body stands 0.3 above the feet and the hip is 0.34 up: a leg 34 px long
        // reaches the ground from the hip.
        EXPECT_EQ(leg.PixelSize().y, 34.0f);
        EXPECT_EQ(leg.Pivot().y, 1.0f);
    }
}

}  // namespace

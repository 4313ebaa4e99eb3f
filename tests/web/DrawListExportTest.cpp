/*
 * Checks how a sorted draw list is flattened into rows of floats, with the pictures' files, the
 * joined texts and the view kept beside them. One exporter takes two lists in turn, which shows
 * what carries over between frames (the picture numbers) and what is rebuilt (rows, texts and
 * view).
 */
#include "platform/web/DrawListExport.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace {

using Row = DrawListExport;

// The path serves as the sprite's name and as the middle of its file: "art/house" gives
// "/assets/art/house.svg", the text SpriteFile must return later.
engine::Sprite Picture(const char* path) {
    auto sprite = engine::Sprite::FromSvg(path, std::string("/assets/") + path + ".svg",
                                          R"(<svg width="100" height="50"></svg>)");
    EXPECT_TRUE(sprite.Ok()) << sprite.Error();
    return std::move(sprite).Value();
}

// Rows lie end to end, world rows before interface rows, so with two world commands the first
// interface command is row 2.
float At(const DrawListExport& exported, int row, int column) {
    return exported.rows()[row * DrawListExport::rowFloats + column];
}

TEST(DrawListExportTest, RowsCarryEveryCommandWorldFirstWithItsPictureNumberAndText) {
    engine::Sprite house = Picture("art/house");
    engine::Sprite guest = Picture("art/guest");
    engine::DrawList list;
    list.SetView({{1.0f, 2.0f}, 4.5f, engine::Color{0.1f, 0.2f, 0.3f, 1.0f}});
    engine::DrawCommand picture;
    picture.kind = engine::DrawKind::Sprite;
    // The guest is drawn first and so must get number 0, although the house was made first:
    // numbers follow the order of drawing, not of creation.
    picture.sprite = &guest;
    picture.position = {3.0f, 4.0f};
    picture.scale = {-1.0f, 1.0f};
    picture.rotation = 30.0f;
    picture.color = engine::Color{1.0f, 0.5f, 0.25f, 0.75f};
    picture.uvMax = {0.5f, 1.0f};
    list.Add(engine::DrawLayer::World, picture);
    engine::DrawCommand label;
    label.fontSize = 54.0f;
    label.alignment = engine::TextAnchor::UpperRight;
    list.AddText(engine::DrawLayer::Ui, label, "SCORE: 12");
    list.AddText(engine::DrawLayer::Ui, label, "+1000");
    picture.sprite = &house;
    list.Add(engine::DrawLayer::World, picture);
    list.Sort();
    engine::Screen screen;
    screen.SetSize(540, 960);

    DrawListExport exported;
    exported.Take(list, screen);
    ASSERT_EQ(exported.worldCount(), 2);
    ASSERT_EQ(exported.uiCount(), 2);
    EXPECT_EQ(At(exported, 0, Row::Kind), 0.0f);
    EXPECT_EQ(At(exported, 0, Row::SpriteNumber), 0.0f);
    EXPECT_EQ(At(exported, 1, Row::SpriteNumber), 1.0f);
    EXPECT_EQ(exported.SpriteFile(0), "/assets/art/guest.svg");
    EXPECT_EQ(exported.SpriteFile(1), "/assets/art/house.svg");
    // A number past the last picture gives an empty text.
    EXPECT_EQ(exported.SpriteFile(2), "");
    EXPECT_EQ(At(exported, 0, Row::PositionY), 4.0f);
    EXPECT_EQ(At(exported, 0, Row::ScaleX), -1.0f);
    EXPECT_EQ(At(exported, 0, Row::Rotation), 30.0f);
    EXPECT_EQ(At(exported, 0, Row::ColorA), 0.75f);
    EXPECT_EQ(At(exported, 0, Row::UvMaxX), 0.5f);
    EXPECT_EQ(At(exported, 2, Row::Kind), 2.0f);
    // A text has no picture, which its row shows as -1, since 0 is a real picture number.
    EXPECT_EQ(At(exported, 2, Row::SpriteNumber), -1.0f);
    EXPECT_EQ(At(exported, 2, Row::FontSize), 54.0f);
    EXPECT_EQ(At(exported, 2, Row::Alignment), static_cast<float>(engine::TextAnchor::UpperRight));
    EXPECT_EQ(exported.texts(), "SCORE: 12+1000");
    // The texts are joined without a separator, so only offset and length tell them apart: "SCORE:
    // 12" has 9 characters, hence "+1000" starts at 9 and runs for 5.
    EXPECT_EQ(At(exported, 3, Row::TextOffset), 9.0f);
    EXPECT_EQ(At(exported, 3, Row::TextLength), 5.0f);
    const float* view = exported.view();
    EXPECT_EQ(view[Row::HasView], 1.0f);
    EXPECT_EQ(view[Row::CenterY], 2.0f);
    EXPECT_EQ(view[Row::OrthographicSize], 4.5f);
    EXPECT_EQ(view[Row::BackgroundB], 0.3f);
    EXPECT_EQ(view[Row::ScreenWidth], 540.0f);
    EXPECT_EQ(view[Row::ScreenHeight], 960.0f);

    // The next frame: the pictures keep their numbers, the texts start afresh, no camera
    // shows no world.
    engine::DrawList next;
    picture.sprite = &house;
    next.Add(engine::DrawLayer::Ui, picture);
    exported.Take(next, screen);
    EXPECT_EQ(exported.worldCount(), 0);
    ASSERT_EQ(exported.uiCount(), 1);
    // The house is the only picture in this list yet keeps number 1, and the guest, not drawn at
    // all, still counts among the two.
    EXPECT_EQ(At(exported, 0, Row::SpriteNumber), 1.0f);
    EXPECT_EQ(exported.SpriteCount(), 2);
    EXPECT_EQ(exported.texts(), "");
    EXPECT_EQ(exported.view()[Row::HasView], 0.0f);
}

}  // namespace

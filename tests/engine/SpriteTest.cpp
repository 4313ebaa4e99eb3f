/*
 * Feeds SVG text straight to the sprite parser and checks the size, pivot and error messages that
 * result. No file is opened: the path and file name are labels that the sprite hands back, and the
 * file name also appears in errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace {

using ::testing::HasSubstr;

TEST(Sprite, SizeAndPivotFromTheSvgRoot) {
    struct Case {
        const char* svg;
        engine::Vec2 size;
        engine::Vec2 pivot;
    };
    // Sizes are pixels divided by 100, so 76 by 100 gives 0.76 by 1. Without a usable width and
    // height, the last two viewBox numbers count: "-10,-10,50,25" gives 0.5 by 0.25. The pivot is
    // the middle unless data-pivot sets it. In the last case the commented-out <svg> must be
    // passed over, or the size would be 0.01 by 0.01.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="76" height="100">)",
         {0.76f, 1.0f},
         {0.5f, 0.5f}},
        {R"(<svg width="76px" height='100px'/>)", {0.76f, 1.0f}, {0.5f, 0.5f}},
        {R"(<svg viewBox="0 0 200 140">)", {2.0f, 1.4f}, {0.5f, 0.5f}},
        {R"(<svg viewBox="-10,-10,50,25">)", {0.5f, 0.25f}, {0.5f, 0.5f}},
        // A size in another unit gives way to the viewBox.
        {R"(<svg width="100%" height="100%" viewBox="0 0 50 50">)", {0.5f, 0.5f}, {0.5f, 0.5f}},
        {R"(<svg width="16" height="34" data-pivot="0.5 1">)", {0.16f, 0.34f}, {0.5f, 1.0f}},
        {"<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
         "<!DOCTYPE svg>\n<svg\n  width=\"76\"\n  height=\"100\"\n  data-pivot=\"0.5 0\">",
         {0.76f, 1.0f},
         {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        auto sprite = engine::Sprite::FromSvg("art/x", "/assets/art/x.svg", c.svg);
        ASSERT_TRUE(sprite) << c.svg << ": " << sprite.Error();
        // The division can round, hence the tolerance; the pivots used here are exact in a float.
        EXPECT_NEAR(sprite.Value().Size().x, c.size.x, 1e-6f) << c.svg;
        EXPECT_NEAR(sprite.Value().Size().y, c.size.y, 1e-6f) << c.svg;
        EXPECT_EQ(sprite.Value().Pivot(), c.pivot) << c.svg;
        EXPECT_EQ(sprite.Value().Path(), "art/x");
        EXPECT_EQ(sprite.Value().File(), "/assets/art/x.svg");
    }
}

TEST(Sprite, UnreadableSvgIsAnErrorNamingTheFile) {
    struct Case {
        const char* svg;
        const char* why;
    };
    // The root itself must be <svg>, so one nested in <html> does not count. A zero width is no
    // size, a viewBox needs four numbers, and a pivot needs two, with 2 being out of range.
    const Case cases[] = {
        {"", "no <svg> element"},
        {"<html><svg width=\"1\" height=\"1\"></html>", "not <svg>"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg">)", "no width and height"},
        {R"(<svg width="0" height="10">)", "no width and height"},
        {R"(<svg viewBox="0 0 10">)", "no width and height"},
        {R"(<svg width=76 height="100">)", "unquoted attribute 'width'"},
        {R"(<svg width="76" height="100)", "unterminated attribute 'height'"},
        {R"(<svg width="1" height="1" data-pivot="2 0">)", "data-pivot"},
        {R"(<svg width="1" height="1" data-pivot="0.5">)", "data-pivot"},
    };
    for (const Case& c : cases) {
        auto sprite = engine::Sprite::FromSvg("art/x", "/assets/art/x.svg", c.svg);
        ASSERT_FALSE(sprite) << c.svg;
        EXPECT_THAT(sprite.Error(), HasSubstr("/assets/art/x.svg")) << c.svg;
        EXPECT_THAT(sprite.Error(), HasSubstr(c.why)) << c.svg;
    }
}

}  // namespace

/*
 * Checks a cache of tinted picture copies against a software renderer: how a tint is rounded, when
 * a copy is shared and which copies are dropped. Tests ask Get for copies and pass a frame number
 * last, which tells when a copy was last drawn, so within a test it never goes down. size(),
 * pixels() and made() then show what was kept and what was built anew.
 */
#include "platform/sdl/TintedCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace {

using Tint = TintedCopies::Tint;

// Channels go to the nearest multiple of 4, ties go up and the top is held at 255: 1 gives 0, 2
// gives 4, and 254 would reach 256 but gives 255.
TEST(TintedCopiesTest, TintsAreKeptToStepsOfFour) {
    struct Case {
        Tint asked;
        Tint kept;
    };
    const std::vector<Case> cases = {
        {{255, 255, 255, 254}, {255, 255, 255, 255}},
        {{0, 1, 2, 3}, {0, 0, 4, 4}},
        {{128, 129, 130, 131}, {128, 128, 132, 132}},
        {{250, 251, 252, 253}, {252, 252, 252, 252}},
    };
    for (const Case& c : cases) {
        Tint kept = TintedCopies::Quantise(c.asked);
        EXPECT_EQ(kept, c.kept) << int(c.asked.r) << " " << int(c.asked.g) << " " << int(c.asked.b)
                                << " " << int(c.asked.a);
    }
}

class TintedCopiesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Result<std::unique_ptr<SdlContext>> sdl = SdlContext::Open(0);
        ASSERT_TRUE(sdl) << sdl.Error();
        sdl_ = std::move(sdl).Value();
        engine::Result<std::unique_ptr<SoftwareCanvas>> canvas = SoftwareCanvas::Open(8, 8);
        ASSERT_TRUE(canvas) << canvas.Error();
        canvas_ = std::move(canvas).Value();
    }
    // The order counts: the surface and the canvas, which supplies the renderer, go before the SDL
    // context. SDL_FreeSurface accepts null, so this also works after a failed SetUp.
    void TearDown() override {
        SDL_FreeSurface(pixels_);
        canvas_.reset();
        sdl_.reset();
    }
    // A picture of `width` x `height` pixels, all 0x80FF4020 (ARGB).
    SDL_Surface& Picture(int width, int height) {
        pixels_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pixels_, nullptr, 0x80FF4020u);
        return *pixels_;
    }

    std::unique_ptr<SdlContext> sdl_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    SDL_Surface* pixels_ = nullptr;
};

TEST_F(TintedCopiesFixture, ATintAskedAgainReusesItsCopyOfTheSamePicture) {
    TintedCopies copies;
    SDL_Surface& picture = Picture(16, 16);
    int owner = 0;
    int other = 0;
    const SdlTexture* first =
        copies.Get(canvas_->renderer(), &owner, picture, {255, 0, 255, 128}, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->opaque());
    // 129 keeps to the same step as 128.
    EXPECT_EQ(copies.Get(canvas_->renderer(), &owner, picture, {255, 0, 255, 129}, 2), first);
    // A tint in another step, or another owner's address, gets its own copy even of the same
    // picture.
    EXPECT_NE(copies.Get(canvas_->renderer(), &owner, picture, {255, 0, 255, 64}, 3), first);
    EXPECT_NE(copies.Get(canvas_->renderer(), &other, picture, {255, 0, 255, 128}, 3), first);
    EXPECT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies.pixels(), 3u * 16u * 16u);
}

TEST_F(TintedCopiesFixture, BigPicturesKeepOnlyTheCopiesTheBudgetHolds) {
    TintedCopies copies;
    // 600 000 pixels a copy: two fit the budget.
    SDL_Surface& picture = Picture(1000, 600);
    int owner = 0;
    // The alpha doubles as the frame number, and steps of 8 keep two passes from sharing a copy. A
    // third copy would bring 1 800 000 pixels, so older ones have to go.
    for (uint8_t alpha = 8; alpha <= 80; alpha += 8) {
        ASSERT_NE(copies.Get(canvas_->renderer(), &owner, picture, {255, 255, 255, alpha}, alpha),
                  nullptr);
        EXPECT_LE(copies.pixels(), TintedCopies::pixelBudget);
    }
    EXPECT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies.made(), 10u);
    // The two drawn last are kept; the first one is made again.
    copies.Get(canvas_->renderer(), &owner, picture, {255, 255, 255, 80}, 90);
    copies.Get(canvas_->renderer(), &owner, picture, {255, 255, 255, 72}, 91);
    EXPECT_EQ(copies.made(), 10u);
    copies.Get(canvas_->renderer(), &owner, picture, {255, 255, 255, 8}, 92);
    EXPECT_EQ(copies.made(), 11u);
    EXPECT_EQ(copies.size(), 2u);
}

TEST_F(TintedCopiesFixture, CopiesNotDrawnForAWhileAreFreed) {
    TintedCopies copies;
    SDL_Surface& picture = Picture(4, 4);
    int owner = 0;
    copies.Get(canvas_->renderer(), &owner, picture, {255, 255, 255, 100}, 10);
    copies.Get(canvas_->renderer(), &owner, picture, {255, 255, 255, 200}, 200);
    // The first copy was last drawn at frame 10. At an age of exactly keepFrames it stays; one
    // frame later it is freed, and the copy drawn at 200 remains.
    copies.Age(10 + TintedCopies::keepFrames);
    EXPECT_EQ(copies.size(), 2u);
    copies.Age(11 + TintedCopies::keepFrames);
    EXPECT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.pixels(), 16u);
}

}  // namespace

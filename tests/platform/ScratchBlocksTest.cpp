/*
 * Checks how ScratchBlocks, installed behind SDL's allocation calls, keeps large freed blocks for
 * later requests. The tests allocate and free through SDL and judge the outcome by block addresses
 * and KeptBytes. The kept blocks are shared by the whole process, so the fixture clears them
 * before and after each test.
 */
#include "platform/sdl/ScratchBlocks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t megabyte = 1024 * 1024;

class ScratchBlocksTest : public ::testing::Test {
protected:
    ScratchBlocksTest() {
        ScratchBlocks::Install();
        ScratchBlocks::Clear();
    }
    ~ScratchBlocksTest() override { ScratchBlocks::Clear(); }
};

TEST_F(ScratchBlocksTest, ALargeFreedBlockIsHandedBackForARequestItFitsClosely) {
    void* block = SDL_malloc(megabyte);
    ASSERT_NE(block, nullptr);
    // A non-zero fill, so that the check below notices a reused block that was not cleared.
    std::memset(block, 0xAB, megabyte);
    SDL_free(block);
    EXPECT_GE(ScratchBlocks::KeptBytes(), megabyte);
    // A little smaller: the same block, cleared when asked for zeroed memory.
    auto* zeroed = static_cast<unsigned char*>(SDL_calloc(1, megabyte - 4096));
    ASSERT_EQ(zeroed, block);
    EXPECT_TRUE(
        std::all_of(zeroed, zeroed + megabyte - 4096, [](unsigned char b) { return b == 0; }));
    EXPECT_EQ(ScratchBlocks::KeptBytes(), 0u);
    SDL_free(zeroed);
    // Much smaller or larger: a block of its own.
    void* smaller = SDL_malloc(megabyte / 2);
    void* larger = SDL_malloc(2 * megabyte);
    EXPECT_NE(smaller, block);
    EXPECT_NE(larger, block);
    SDL_free(smaller);
    SDL_free(larger);
}

TEST_F(ScratchBlocksTest, SmallBlocksAreNotKept) {
    SDL_free(SDL_malloc(ScratchBlocks::minimumBytes / 2));
    EXPECT_EQ(ScratchBlocks::KeptBytes(), 0u);
}

TEST_F(ScratchBlocksTest, TrimLetsGoWhatWasNotFreedAgainSinceTheLastTrim) {
    void* steady = SDL_malloc(megabyte);
    void* once = SDL_malloc(3 * megabyte);
    SDL_free(steady);
    SDL_free(once);
    ScratchBlocks::Trim();
    // The steady one is used and freed again between the trims, as a copy's surface is.
    void* again = SDL_malloc(megabyte);
    ASSERT_EQ(again, steady);
    SDL_free(again);
    // Both blocks are still kept here, about 4 MB, since the first trim spares what was freed
    // before it. Only then can the second trim lower the total by dropping the 3 MB one.
    size_t before = ScratchBlocks::KeptBytes();
    ScratchBlocks::Trim();
    EXPECT_LT(ScratchBlocks::KeptBytes(), before);
    EXPECT_GE(ScratchBlocks::KeptBytes(), megabyte);
    EXPECT_LT(ScratchBlocks::KeptBytes(), 3 * megabyte);
    // Nothing was freed since the second trim, so the steady block goes too.
    ScratchBlocks::Trim();
    EXPECT_EQ(ScratchBlocks::KeptBytes(), 0u);
}

TEST_F(ScratchBlocksTest, NoMoreThanTheLimitIsKeptAndTheOldestGoesFirst) {
    // The test counts on the limit holding two blocks of this size but not three, so freeing the
    // third pushes out `first`.
    constexpr size_t size = 5 * megabyte;
    void* first = SDL_malloc(size);
    void* second = SDL_malloc(size);
    void* third = SDL_malloc(size);
    SDL_free(first);
    SDL_free(second);
    SDL_free(third);
    EXPECT_LE(ScratchBlocks::KeptBytes(), ScratchBlocks::keptBytes);
    void* a = SDL_malloc(size);
    void* b = SDL_malloc(size);
    // Which of the two survivors is handed out first is left open.
    EXPECT_TRUE((a == second && b == third) || (a == third && b == second));
    SDL_free(a);
    SDL_free(b);
}

}  // namespace

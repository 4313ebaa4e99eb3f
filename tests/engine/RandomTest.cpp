#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A replay that starts in the middle of a run takes up the generator where the run had it.
TEST(RandomTest, AGeneratorGivenAnothersStateDrawsWhatThatOneDraws) {
    engine::Random played(7);
    for (int i = 0; i < 5; ++i) {
        played.Range(0, 100);
    }
    engine::Random replayed(99);
    ASSERT_TRUE(replayed.SetState(played.state()));
    std::vector<int> first;
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) {
        first.push_back(played.Range(0, 1000));
        second.push_back(replayed.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
}

TEST(RandomTest, AnAllZeroStateIsRefused) {
    engine::Random random(3);
    engine::Random::State before = random.state();
    EXPECT_FALSE(random.SetState(engine::Random::State{}));
    EXPECT_EQ(random.state(), before);
}

}  // namespace

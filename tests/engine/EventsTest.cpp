/*
 * Checks how long a handler stays connected to an event, through the Subscription that Subscribe
 * returns. Handlers write into locals of each test, and the tests raise events and then compare
 * what was heard. They cover reset, scope end, move, assignment, an event destroyed first, and
 * changes made while a raise is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Subscription.h"

namespace {

using engine::Events;
using engine::Subscription;

TEST(EventsTest, ASubscriptionHearsUntilItIsResetMovedAwayOrGone) {
    Events<int> changed;
    std::vector<int> heard;
    Subscription kept = changed.Subscribe([&](int value) { heard.push_back(value); });
    {
        Subscription scoped = changed.Subscribe([&](int value) { heard.push_back(-value); });
        changed.Raise(1);
    }
    changed.Raise(2);
    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.Active());
    // Resetting the moved-from subscription must not disconnect the handler, which still hears 3
    // through the new owner.
    kept.Reset();
    changed.Raise(3);
    moved.Reset();
    EXPECT_FALSE(moved.Active());
    changed.Raise(4);
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 2, 3}));
    EXPECT_EQ(changed.SubscriberCount(), 0u);
}

TEST(EventsTest, AssigningASubscriptionEndsTheOneItHeld) {
    Events<> first;
    Events<> second;
    int firstHeard = 0;
    int secondHeard = 0;
    Subscription subscription = first.Subscribe([&] { ++firstHeard; });
    subscription = second.Subscribe([&] { ++secondHeard; });
    first.Raise();
    second.Raise();
    EXPECT_EQ(firstHeard, 0);
    EXPECT_EQ(secondHeard, 1);
}

TEST(EventsTest, ASubscriptionMayOutliveItsEvent) {
    Subscription subscription;
    {
        auto event = std::make_unique<Events<>>();
        subscription = event->Subscribe([] {});
    }
    EXPECT_TRUE(subscription.Active());
    // The event is already destroyed here, so Reset has to work without it.
    subscription.Reset();
    EXPECT_FALSE(subscription.Active());
}

TEST(EventsTest, HandlersAddedOrRemovedWhileRaisingTakeEffectAsDocumented) {
    Events<> raised;
    std::vector<std::string> heard;
    std::optional<Subscription> late;
    Subscription second;
    Subscription first = raised.Subscribe([&] {
        heard.push_back("first");
        // Runs before the second handler's turn in the first raise, so that handler is skipped
        // even there. The late one, added during that raise, is first heard in the next.
        second.Reset();
        if (!late) {
            late = raised.Subscribe([&] { heard.push_back("late"); });
        }
    });
    second = raised.Subscribe([&] { heard.push_back("second"); });
    raised.Raise();
    raised.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

}  // namespace

/*
 * Checks how Review_Ctl keeps its record from launch to launch and when it allows the rate-us
 * panel. Each Launch builds a new engine and a new Review_Ctl on the fixture's one settings store,
 * so whatever carries over has gone through that store. Stored reads the record back as a later
 * launch would find it, while `lines` gathers the engine's messages over all launches of a test.
 * The record is updated while the component is being added, so no test has to step the engine
 * first.
 */
#include "frontend/Review_Ctl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerDataManager.h"

namespace {

using Clock = ReviewConditions::Clock;
using testing::Contains;
using testing::HasSubstr;

// Launches of the game on one settings store, each with an engine of its own.
class ReviewTest : public ::testing::Test {
protected:
    ReviewTest() : store(std::make_unique<engine::MemorySettingsBackend>(), log) {}
    // PlayerDataManager was opened on this fixture's store and log. The destructor's body runs
    // before the members are destroyed, so it closes while both still exist.
    ~ReviewTest() override { PlayerDataManager::Close(); }

    // Starts the game once more, with the crash report the platform would hand over, if there is
    // one. The returned reference holds only until the next Launch, which destroys the engine that
    // owns the component.
    Review_Ctl& Launch(std::optional<engine::CrashReport> lastCrash = std::nullopt) {
        // Ends the old engine first; the assignment alone would build the new one while the old
        // one was still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::Application::Facts facts;
        facts.lastCrashReport = std::move(lastCrash);
        // The facts and the log subscription must be in place before the component is added,
        // because that is when it looks at the crash report and logs what it found.
        engine->application().SetFacts(facts);
        logging = engine->log().OnMessage().Subscribe(
            [this](engine::LogLevel, std::string_view message) { lines.emplace_back(message); });
        return engine->CreateGameObject("Review_Ctl").AddComponent<Review_Ctl>(store);
    }

    // An unreadable record fails the test and yields a default one, so the caller's own checks can
    // still run.
    ReviewConditions Stored() {
        std::string error;
        std::optional<ReviewConditions> read =
            ReviewConditions::FromJson(store.GetString(Review_Ctl::settingsKey), error);
        EXPECT_TRUE(read) << error;
        return read.value_or(ReviewConditions{});
    }

    // The same number gives the same time, which is how a test hands over one report twice.
    static engine::CrashReport CrashAt(int64_t seconds) {
        return {Clock::time_point(std::chrono::seconds(seconds)), ""};
    }

    // Members are destroyed from the last to the first, so the engine and its Review_Ctl go before
    // the store and the log.
    engine::Log log;
    engine::SettingsStore store;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> lines;
    engine::Subscription logging;
};

TEST_F(ReviewTest, ANewRecordIsStoredAtOnceWithTheFirstLaunchTimeOfTheEnginesClock) {
    Clock::time_point before = Clock::now();
    Launch();
    ReviewConditions stored = Stored();
    // The launch that creates the record doesn't count as a session without a crash.
    EXPECT_EQ(stored.sessionsWithoutCrash, 0);
    ASSERT_TRUE(stored.firstLaunchTime);
    // Stored times have whole seconds. A launch at 10.7 s is stored as 10 s, which would lie
    // before an unrounded `before`.
    EXPECT_LE(std::chrono::floor<std::chrono::seconds>(before), *stored.firstLaunchTime);
    EXPECT_EQ(*stored.firstLaunchTime,
              std::chrono::floor<std::chrono::seconds>(engine->clock().UtcNow()));
    EXPECT_FALSE(stored.lastCrashReportDetected);
    // Compares the raw text, as a change of a field's name or place could go unnoticed when the
    // same code writes and reads it.
    EXPECT_THAT(store.GetString(Review_Ctl::settingsKey),
                testing::StartsWith("{\"sessionsWithoutCrash\":0,\"firstLaunchTime\":\""));
}

TEST_F(ReviewTest, CleanSessionsCountAndOnlyANewCrashResetsTheCount) {
    Launch();
    std::optional<Clock::time_point> firstLaunch = Stored().firstLaunchTime;
    Launch();
    Launch();
    EXPECT_EQ(Stored().sessionsWithoutCrash, 2) << "no crash reported: the count goes on";

    // A report counts as new when its time differs from the one stored: this one resets the count,
    // its repeat below lets the count go on to 1, and the one 3600 seconds later resets it again.
    Launch(CrashAt(1714555800));
    EXPECT_EQ(Stored().sessionsWithoutCrash, 0);
    ASSERT_TRUE(Stored().lastCrashReportDetected);
    EXPECT_EQ(*Stored().lastCrashReportDetected, CrashAt(1714555800).time);
    EXPECT_THAT(lines, Contains(HasSubstr("crashed")));

    Launch(CrashAt(1714555800));
    EXPECT_EQ(Stored().sessionsWithoutCrash, 1) << "the same report, already counted";
    Launch(CrashAt(1714559400));
    EXPECT_EQ(Stored().sessionsWithoutCrash, 0) << "a newer crash";
    EXPECT_EQ(Stored().firstLaunchTime, firstLaunch);
}

TEST_F(ReviewTest, TheEarlierStoredFormStillReads) {
    store.SetString(Review_Ctl::settingsKey, "{\"sessionsWithoutCrash\":4}");
    Review_Ctl& review = Launch();
    // The 4 that was stored plus this launch. The first launch time, absent from the old form, is
    // filled in.
    EXPECT_EQ(review.reviewConditionsStatus.sessionsWithoutCrash, 5);
    EXPECT_TRUE(review.reviewConditionsStatus.firstLaunchTime);
}

TEST_F(ReviewTest, AnUnreadableRecordIsKeptAsideAndANewOneStarts) {
    // A text where a number belongs makes the record unreadable. It is kept word for word under a
    // key of its own, and the count starts again at 0.
    store.SetString(Review_Ctl::settingsKey, "{\"sessionsWithoutCrash\":\"many\"}");
    Launch();
    EXPECT_EQ(store.GetString("reviewConditions.unreadable.1"),
              "{\"sessionsWithoutCrash\":\"many\"}");
    EXPECT_EQ(Stored().sessionsWithoutCrash, 0);
    EXPECT_THAT(lines, Contains(HasSubstr("Cannot read the review conditions")));
}

TEST_F(ReviewTest, HoursSinceTheFirstLaunchMustPassTheGoal) {
    Review_Ctl& review = Launch();
    Clock::time_point now = *review.reviewConditionsStatus.firstLaunchTime;
    // The goal itself isn't enough: exactly 12 hours answers no, one second more answers yes.
    EXPECT_FALSE(review.MoreThan12HoursSinceFirstLaunch(now + std::chrono::hours(12)));
    EXPECT_TRUE(review.MoreThan12HoursSinceFirstLaunch(now + std::chrono::hours(12) +
                                                       std::chrono::seconds(1)));
    // Without a first launch time the answer is no.
    review.reviewConditionsStatus.firstLaunchTime.reset();
    EXPECT_FALSE(review.MoreThan12HoursSinceFirstLaunch(now));

    review.reviewConditionsStatus.firstLaunchTime = now;
    engine::Clock::UtcTime later =
        std::chrono::floor<std::chrono::milliseconds>(now) + std::chrono::hours(13);
    engine->clock().Set(engine::Clock::Reading{later, std::chrono::seconds(0)});
    EXPECT_TRUE(review.MoreThan12HoursSinceFirstLaunch()) << "the engine's clock says 13 hours on";
}

TEST_F(ReviewTest, TheThreeConditionsAreLoggedAndThePanelNeedsAllThree) {
    struct Case {
        int hoursSinceFirstLaunch;
        int unlockedRooms;
        int sessionsWithoutCrash;
        bool answer;
        const char* hours;
        const char* rooms;
        const char* sessions;
    };
    // 8 rooms and 5 sessions are the least that pass, 7 and 4 the most that fail. The first row
    // misses every goal, the second meets all, and each of the others misses just one.
    const Case cases[] = {
        {0, 7, 4, false, "False", "False", "False"}, {13, 8, 5, true, "True", "True", "True"},
        {11, 8, 5, false, "False", "True", "True"},  {13, 7, 5, false, "True", "False", "True"},
        {13, 8, 4, false, "True", "True", "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hoursSinceFirstLaunch << " h, " << c.unlockedRooms
                                        << " rooms, " << c.sessionsWithoutCrash << " sessions");
        PlayerDataManager::Open(store, log);
        PlayerDataManager::GetUnlockedFloors().assign(static_cast<size_t>(c.unlockedRooms), "Room");
        Review_Ctl& review = Launch();
        // Set after Launch, which has just loaded the stored record and counted a session of its
        // own.
        review.reviewConditionsStatus.firstLaunchTime =
            Clock::now() - std::chrono::hours(c.hoursSinceFirstLaunch);
        review.reviewConditionsStatus.sessionsWithoutCrash = c.sessionsWithoutCrash;
        // Drops the messages of the launch, because the comparison below is with the complete
        // list.
        lines.clear();
        EXPECT_EQ(review.CanShowPopUp(), c.answer);
        const std::vector<std::string> expected = {
            std::string("MoreThan12HoursSinceFirstLaunch: ") + c.hours,
            std::string("numberOfCollecteRoomsGoal: ") + c.rooms,
            std::string("sessionsWithoutCrashGoal: ") + c.sessions};
        // All three lines are expected even when the first condition fails, so CanShowPopUp must
        // evaluate each one and not stop at the first False.
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace

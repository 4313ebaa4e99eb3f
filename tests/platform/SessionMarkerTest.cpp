/*
 * Follows a crash from the marker file one start writes, through the next start's report, to the
 * review conditions stored in the settings. The first two tests use SessionMarker directly on a
 * temporary folder, the third throws out of a frame inside a GameBoot, and the last kills a real
 * game process. Begin writes a marker and a normal end removes it, so one found at a start means
 * that the run before did not end properly. The report then outlives clean runs until a newer
 * crash replaces it.
 */
#include "platform/desktop/SessionMarker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BellhopProcess.h"
#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "engine/TempFolder.h"
#include "engine/storage/SettingsStore.h"
#include "frontend/ReviewConditions.h"
#include "frontend/Review_Ctl.h"
#include "platform/desktop/SqliteSettingsBackend.h"

namespace {

using engine::test::TempFolder;
using testing::HasSubstr;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SessionMarkerTest, AMarkerLeftBehindIsTheLastCrashUntilANewerOne) {
    TempFolder folder;
    std::string warning;
    SessionMarker clean = SessionMarker::Begin(folder.Path(), warning);
    EXPECT_FALSE(clean.lastCrashReport());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / SessionMarker::markerFile));
    clean.End();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / SessionMarker::markerFile));
    EXPECT_FALSE(SessionMarker::Begin(folder.Path(), warning).lastCrashReport());

    // That run never ended: its marker is still there at the next start.
    std::ofstream(folder.Path() / SessionMarker::markerFile) << "started 1714555800\n";
    // The stream that wrote the marker was a temporary, closed at the end of its statement, so the
    // text is in the file before Begin reads it. Opening it truncated whatever the start above had
    // left.
    SessionMarker next = SessionMarker::Begin(folder.Path(), warning);
    ASSERT_TRUE(next.lastCrashReport());
    EXPECT_EQ(next.lastCrashReport()->time,
              std::chrono::system_clock::time_point(std::chrono::seconds(1714555800)));
    next.RecordFatal("Unhandled exception: boom\n#0 Boom()\n");
    std::chrono::system_clock::time_point nextStart;
    {
        SessionMarker afterFatal = SessionMarker::Begin(folder.Path(), warning);
        ASSERT_TRUE(afterFatal.lastCrashReport());
        EXPECT_EQ(afterFatal.lastCrashReport()->text, "Unhandled exception: boom\n#0 Boom()\n");
        nextStart = afterFatal.lastCrashReport()->time;
        afterFatal.End();
    }
    // `afterFatal` ended and removed its marker, so this start can know of the crash only from
    // what an earlier start kept. The equal time shows that it is the same crash and not a new
    // one.
    SessionMarker later = SessionMarker::Begin(folder.Path(), warning);
    ASSERT_TRUE(later.lastCrashReport()) << "kept as a phone keeps its last crash report";
    EXPECT_EQ(later.lastCrashReport()->time, nextStart);
    EXPECT_TRUE(warning.empty()) << warning;
}

TEST(SessionMarkerTest, AnUnreadableMarkerIsReplacedWithAWarning) {
    TempFolder folder;
    // No start time can be read from this, so no crash may be reported. The start warns with the
    // file's name and writes its own marker over the garbage.
    std::ofstream(folder.Path() / SessionMarker::markerFile) << "garbage";
    std::string warning;
    SessionMarker marker = SessionMarker::Begin(folder.Path(), warning);
    EXPECT_FALSE(marker.lastCrashReport());
    EXPECT_THAT(warning, HasSubstr(SessionMarker::markerFile));
    EXPECT_THAT(ReadFile(folder.Path() / SessionMarker::markerFile),
                testing::StartsWith("started "));
}

// Reads the conditions straight from the settings database, as the finished game process left
// them. Text that cannot be parsed records a test failure and yields default conditions, so the
// caller's own checks still run.
ReviewConditions StoredReview(const std::filesystem::path& dataFolder) {
    engine::Log log;
    std::string error;
    auto backend = engine::SqliteSettingsBackend::Open(dataFolder, log, error);
    EXPECT_TRUE(backend) << error;
    engine::SettingsStore store(std::move(backend), log);
    std::optional<ReviewConditions> read =
        ReviewConditions::FromJson(store.GetString(Review_Ctl::settingsKey), error);
    EXPECT_TRUE(read) << error;
    return read.value_or(ReviewConditions{});
}

// The desktop's settings in the run's data folder, as the game opens them.
GameBoot::SettingsOpener SqliteIn(const RunOptions& options) {
    // The folder is copied into the opener, so it does not depend on `options` living on.
    // `options.dataDir` must be set before, since it is dereferenced here.
    return [folder = *options.dataDir](engine::Log& log, std::string& error) {
        return DataFolder::OpenSettings(folder, log, error);
    };
}

TEST(SessionMarkerTest, AnExceptionAtTheFrameLoopEndsTheRunAndIsTheNextStartsCrash) {
    TempFolder folder;
    RunOptions options;
    options.headless = true;
    options.dataDir = folder.Path() / "data";
    std::ostringstream err;
    {
        // The inner scope destroys the whole game before the marker is read, so the checks below
        // see what a finished run leaves. Shutting down after an exception must not remove the
        // marker as a clean end does.
        std::unique_ptr<GameBoot> boot = GameBoot::Start(options, SqliteIn(options), err);
        ASSERT_TRUE(boot) << err.str();
        EXPECT_FALSE(boot->RunFrame([] { throw std::runtime_error("the lift fell"); }, err));
    }
    EXPECT_THAT(err.str(), HasSubstr("[exception] Unhandled exception: the lift fell\n#0 "));
    EXPECT_THAT(err.str(), HasSubstr("SessionMarkerTest.cpp:"));
    EXPECT_THAT(err.str(), HasSubstr("bellhop: the game stopped on an exception: the lift fell\n"));
    std::string marker = ReadFile(*options.dataDir / SessionMarker::markerFile);
    EXPECT_THAT(marker, HasSubstr("Unhandled exception: the lift fell\n#0 "));

    std::ostringstream nextErr;
    std::unique_ptr<GameBoot> next = GameBoot::Start(options, SqliteIn(options), nextErr);
    ASSERT_TRUE(next) << nextErr.str();
    const auto& crash = next->engine().application().lastCrashReport();
    ASSERT_TRUE(crash);
    EXPECT_THAT(crash->text, HasSubstr("the lift fell"));
    EXPECT_TRUE(next->RunFrame([&] { next->engine().Step(); }, nextErr)) << nextErr.str();
}

// Waits, at most a while, for a file the game writes as it starts.
bool AppearsSoon(const std::filesystem::path& file) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// sessionsWithoutCrash goes 0, 1, 0, 1 over the runs that finish: the first start has no earlier
// session to count, the second counts the first, the one after the kill resets it and the last
// counts again.
TEST(SessionMarkerTest, AKilledRunIsACrashAtTheNextStartAndCleanRunsCountOn) {
    TempFolder folder;
    std::filesystem::path data = folder.Path() / "data";
    std::vector<std::string> quickRun = {"--headless", "--frames", "2", "--data-dir",
                                         data.string()};
    BellhopProcess first = BellhopProcess::Run(quickRun, folder.Path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(StoredReview(data).sessionsWithoutCrash, 0);
    BellhopProcess second = BellhopProcess::Run(quickRun, folder.Path());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(StoredReview(data).sessionsWithoutCrash, 1);

    BellhopProcess killed;
    ASSERT_TRUE(killed.Start(BELLHOP_BINARY,
                             {"--headless", "--seconds", "100000", "--data-dir", data.string()},
                             folder.Path() / "killed.txt"));
    ASSERT_TRUE(AppearsSoon(data / SessionMarker::markerFile));
    std::string marker = ReadFile(data / SessionMarker::markerFile);
    killed.Kill();
    EXPECT_EQ(killed.exitCode, -1);
    EXPECT_EQ(ReadFile(data / SessionMarker::markerFile), marker) << "left as the run was killed";

    BellhopProcess afterCrash = BellhopProcess::Run(quickRun, folder.Path());
    ASSERT_EQ(afterCrash.exitCode, 0) << afterCrash.err;
    ReviewConditions review = StoredReview(data);
    EXPECT_EQ(review.sessionsWithoutCrash, 0);
    ASSERT_TRUE(review.lastCrashReportDetected);
    // The detected crash time is the killed run's start, taken from its marker, not the time of
    // the kill. Written back as "started ", whole seconds and a line break, it has to give the
    // marker's text.
    EXPECT_EQ("started " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                     review.lastCrashReportDetected->time_since_epoch())
                                     .count()) +
                  "\n",
              marker);
    EXPECT_EQ(ReadFile(data / SessionMarker::lastCrashFile), marker);
    EXPECT_FALSE(std::filesystem::exists(data / SessionMarker::markerFile));

    // The crash was already detected by the run before, so this start must not reset the count
    // again: it goes from 0 to 1.
    BellhopProcess clean = BellhopProcess::Run(quickRun, folder.Path());
    ASSERT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(StoredReview(data).sessionsWithoutCrash, 1) << "the same crash counts once";
}

}  // namespace

/*
 * Checks which analytics reports go out and which counters and first-time flags are kept. The
 * first group of tests launches a bare engine on a temporary folder, then reads back the saved
 * user file and the report file, one JSON object per line. Launches within one test share that
 * folder, so each finds what the one before it saved. The second group plays real matches on the
 * match fixture and reads the manager's data directly, or listens through a recorder added to its
 * list of sinks.
 */
#include "analytics/AnalyticsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/FileAnalyticsImpl.h"
#include "common/GameplaySession.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "frontend/PrematchPopup.h"
#include "match/Boosters_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "progress/PlayerDataManager.h"
#include "progress/VideoAdsManager.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::test::TempFolder;
using testing::HasSubstr;

// Binary mode keeps line ends as they were written, so texts can be compared byte for byte. A file
// that is not there gives an empty string, which Reports turns into an empty list.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Launches of the game on one data folder, each with an engine of its own, reporting to
// an analytics file the test reads back.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    std::filesystem::path UserFile() const { return DataFolder() / "UserDataA.json"; }
    std::filesystem::path Funnel() const { return folder.Path() / "funnel.jsonl"; }

    // A new launch: the previous one ends first (its manager saves as it goes).
    AnalyticsManager& Launch(bool developmentBuild = false) {
        // Resetting first means two engines are not alive together: assigning alone would build
        // the new one before destroying the old. It also puts the old manager's last save on disk
        // before the new manager reads the user file.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::Application::Facts facts;
        facts.version = "0.1.0";
        facts.platform = "Linux";
        facts.deviceModel = "Desktop (x86_64)";
        facts.operatingSystem = "Debian GNU/Linux 12";
        facts.developmentBuild = developmentBuild;
        facts.dataFolder = DataFolder();
        facts.analyticsFile = Funnel();
        // The facts go in before the manager is asked for below, as it takes its data folder and
        // analytics file from them.
        engine->application().SetFacts(facts);
        // Subscribed before the manager is made, so that what it logs while starting is caught
        // too; the tests of the unreadable file and of development builds look for such lines. A
        // line is kept as level, colon, message, such as "error: ...".
        logging = engine->log().OnMessage().Subscribe(
            [this](engine::LogLevel level, std::string_view message) {
                logLines.push_back(std::string(engine::Log::LevelName(level)) + ": " +
                                   std::string(message));
            });
        AnalyticsManager* manager = AnalyticsManager::Instance(*engine);
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Reads the disk and not the manager, so it shows only what has been saved so far. A parse
    // error marks the test as failed but still returns the record, since an ASSERT cannot be used
    // in a function that returns a value.
    UserAnalyticData Saved() const {
        UserAnalyticData record;
        auto error = engine::FromJsonText(ReadFile(UserFile()), record, "test");
        EXPECT_FALSE(error) << error->ToString();
        return record;
    }

    // The reports of the analytics file named `name`, in order.
    std::vector<Json> Reports(std::string_view name) const {
        // The file is read afresh on each call and holds the reports of all launches on this
        // folder, so counts add up across launches. A line that is not valid JSON throws and fails
        // the test.
        std::vector<Json> found;
        std::istringstream lines(ReadFile(Funnel()));
        std::string line;
        while (std::getline(lines, line)) {
            Json report = Json::parse(line);
            if (report["name"] == name) {
                found.push_back(report);
            }
        }
        return found;
    }

    // Gives the keys in the order they were written, because Json is the ordered kind; plain
    // nlohmann::json would sort them and the order checks would mean nothing.
    static std::vector<std::string> Keys(const Json& report) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : report.items()) {
            keys.push_back(key);
        }
        return keys;
    }

    // Declared first and so destroyed last: the engine's manager saves as it ends, and the folder
    // must still be there for it.
    TempFolder folder;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> logLines;
    // Declared last, so it goes before the engine it listens to and the lines its callback writes
    // to.
    engine::Subscription logging;
};

TEST_F(AnalyticsManagerTest, FirstLaunchMakesTheUserFileAndTheSecondCountsOn) {
    AnalyticsManager& first = Launch();
    EXPECT_TRUE(engine::Application::IsUniqueIdentifier(first.sessionId));
    // Read while the first launch is still running: the session is already counted, but
    // firstSession is still true, as it is cleared only when the launch ends.
    UserAnalyticData created = Saved();
    EXPECT_EQ(created.sessionsPlayed, 1);
    EXPECT_EQ(created.userId, engine->application().DeviceUniqueIdentifier());
    // A flag that is true means its milestone is still to come, so a new record has them all set.
    for (bool flag : {created.firstSession, created.firstLoading, created.firstStartScreen,
                      created.firstPlayButton, created.firstGameOver, created.firstTimeEnterLevel,
                      created.firstTimePlayTutorial, created.firstTimeStopSpawnBooster,
                      created.firstTimeCleanFloorBooster, created.firstTimeMissionMenu,
                      created.firstTimeCatalogueMenu, created.firstTimeCustomizationMenu,
                      created.firstTimeGachaButton, created.firstTimeShareButton}) {
        EXPECT_TRUE(flag);
    }
    EXPECT_EQ(Reports("firstTimeStart").size(), 1u);
    // Copied now, because the next Launch ends the engine that `first` belongs to.
    const std::string firstSession = first.sessionId;
    // An ASSERT, since the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(Reports("sessionsPlayed").size(), 1u);
    EXPECT_EQ(Reports("sessionsPlayed")[0]["value"], 1);

    AnalyticsManager& second = Launch();
    EXPECT_FALSE(second.userData.firstSession) << "cleared and saved as the first launch ended";
    EXPECT_EQ(Saved().sessionsPlayed, 2);
    EXPECT_EQ(second.userData.userId, created.userId);
    EXPECT_NE(second.sessionId, firstSession);
    EXPECT_EQ(Reports("firstTimeStart").size(), 1u) << "sent once per install";
    EXPECT_EQ(Reports("userId").size(), 1u) << "the new install's properties, once";
    ASSERT_EQ(Reports("sessionsPlayed").size(), 2u);
    EXPECT_EQ(Reports("sessionsPlayed")[1]["value"], 2);
    // The fields common to all reports come first and the value last; a new, renamed or moved key
    // fails here.
    EXPECT_EQ(
        Keys(Reports("sessionsPlayed")[1]),
        (std::vector<std::string>{"type", "name", "timestamp", "sessionId", "userId", "value"}));
    EXPECT_EQ(Reports("sessionsPlayed")[1]["sessionId"], second.sessionId);
}

TEST_F(AnalyticsManagerTest, TheUserFileKeepsTheRecordsKeysInOrder) {
    Launch();
    Json saved = Json::parse(ReadFile(UserFile()));
    const std::vector<std::string> expected = {"userId",
                                               "sessionsPlayed",
                                               "userMatchesPlayed",
                                               "videoAdsWatchedTotal",
                                               "userCountry",
                                               "highestStage",
                                               "amountOfHighscores",
                                               "firstSession",
                                               "firstTimestamp",
                                               "firstLoading",
                                               "firstStartScreen",
                                               "firstPlayButton",
                                               "firstGameOver",
                                               "firstTimeEnterLevel",
                                               "firstTimePlayTutorial",
                                               "firstTimeStopSpawnBooster",
                                               "firstTimeCleanFloorBooster",
                                               "firstTimeMissionMenu",
                                               "firstTimeCatalogueMenu",
                                               "firstTimeCustomizationMenu",
                                               "firstTimeGachaButton",
                                               "firstTimeShareButton"};
    // Compares order as well as names, so a field added to the saved record has to be added to
    // this list at the same place.
    EXPECT_EQ(Keys(saved), expected);
    EXPECT_EQ(saved["userCountry"], "");
    // Looks at the raw text, because parsing would hide the layout: four spaces of indent and one
    // key to a line.
    EXPECT_THAT(ReadFile(UserFile()), HasSubstr("\n    \"sessionsPlayed\": 1,\n"));
}

TEST_F(AnalyticsManagerTest, PausingSavesAndResumingDoesNot) {
    AnalyticsManager& manager = Launch();
    manager.StartGame();
    // This is the resume. The match just started is counted in memory only, so the file still says
    // 0 until the pause below writes it.
    engine->application().NotifyPause(false);
    EXPECT_EQ(Saved().userMatchesPlayed, 0);
    engine->application().NotifyPause(true);
    EXPECT_EQ(Saved().userMatchesPlayed, 1);
    EXPECT_FALSE(Saved().firstTimeEnterLevel);
}

TEST_F(AnalyticsManagerTest, MilestonesGoOutOnceWhileMatchesCountEveryTime) {
    AnalyticsManager& manager = Launch();
    // The first round clears the three flags, so the second sends no milestones, while startGame
    // goes out both times with the running count, 1 and then 2.
    for (int i = 0; i < 2; ++i) {
        manager.StartMainScreen();
        manager.StartGame();
        manager.FirstPlayTimeTutorial();
    }
    EXPECT_EQ(Reports("firstTimeStartScreen").size(), 1u);
    EXPECT_EQ(Reports("firstTimeEnterLevel").size(), 1u);
    EXPECT_EQ(Reports("firstTimePlayTutorial").size(), 1u);
    std::vector<Json> starts = Reports("startGame");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["value"], 2);
    // A milestone is a bare event: it has the common fields and no value.
    EXPECT_EQ(Keys(Reports("firstTimeEnterLevel")[0]),
              (std::vector<std::string>{"type", "name", "timestamp", "sessionId", "userId"}));
}

TEST_F(AnalyticsManagerTest, GameOverReportsTheMatchAndTheFirstTimeWithTheSameParameters) {
    AnalyticsManager& manager = Launch();
    GameplaySession session;
    // totalPowerupCleanFloor is left out on purpose of the values set here, and the report must
    // still carry it, as 0.
    session.sessionLeght = 95;
    session.totalCoins = 120;
    session.totalCoinsFromMissions = 30;
    session.charactersDelivered = 14;
    session.specialCharactersDelivered = 2;
    session.sameFloorDelivered = 3;
    session.goodStopCount = 6;
    session.perfectStopCount = 4;
    session.powerupsUsed = 1;
    session.totalMissionsCompleted = 1;
    session.totalPowerupStopSpawn = 1;
    session.totalHotelEvents = 2;
    session.quitGame = true;
    manager.GameOver(session);

    std::vector<Json> gameOver = Reports("gameOver");
    std::vector<Json> firstTime = Reports("firstTimeGameOver");
    ASSERT_EQ(gameOver.size(), 1u);
    ASSERT_EQ(firstTime.size(), 1u);
    // The name is the one difference allowed between the two reports, so it is taken out of both
    // copies. The timestamp stays in, which means both must carry the same one.
    Json parameters = gameOver[0];
    parameters.erase("name");
    Json firstParameters = firstTime[0];
    firstParameters.erase("name");
    EXPECT_EQ(firstParameters, parameters);
    EXPECT_EQ(Keys(parameters),
              (std::vector<std::string>{
                  "type", "timestamp", "sessionId", "userId", "sessionLenght", "baseScore",
                  "missionScore", "totalScore", "charactersDelivered", "specialCharactersDelivered",
                  "sameFloorDelivered", "goodStopCount", "perfectStopCount", "powerupsUsedCount",
                  "totalMissionsCompleted", "totalPowerupStopSpawn", "totalPowerupCleanFloor",
                  "totalHotelEvents", "quitGame"}));
    EXPECT_EQ(parameters["sessionLenght"], 95);
    EXPECT_EQ(parameters["baseScore"], 120);
    EXPECT_EQ(parameters["missionScore"], 30);
    // The one derived figure: base 120 plus missions 30 makes 150.
    EXPECT_EQ(parameters["totalScore"], 150);
    EXPECT_EQ(parameters["totalPowerupCleanFloor"], 0);
    EXPECT_EQ(parameters["quitGame"], true);
    EXPECT_TRUE(Reports("highscore").empty()) << "not a new high score";

    // The first-time flag was cleared by the first call, so only gameOver grows to two.
    manager.GameOver(session);
    EXPECT_EQ(Reports("gameOver").size(), 2u);
    EXPECT_EQ(Reports("firstTimeGameOver").size(), 1u);
}

TEST_F(AnalyticsManagerTest, ANewHighScoreRaisesTheCountAndReportsBoth) {
    AnalyticsManager& manager = Launch();
    GameplaySession session;
    session.totalCoins = 480;
    session.isHighScore = true;
    manager.GameOver(session);
    // isHighScore stays true from above, so this match counts as a second record. highscore
    // carries the score, 510 here, and highscoreSuccess the running count, 1 and then 2.
    session.totalCoins = 510;
    manager.GameOver(session);
    EXPECT_EQ(manager.userData.amountOfHighscores, 2);
    std::vector<Json> highscores = Reports("highscore");
    std::vector<Json> successes = Reports("highscoreSuccess");
    ASSERT_EQ(highscores.size(), 2u);
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(highscores[1]["value"], 510);
    EXPECT_EQ(successes[0]["value"], 1);
    EXPECT_EQ(successes[1]["value"], 2);
    // Pausing forces the save; until then the new count need not be on disk.
    engine->application().NotifyPause(true);
    EXPECT_EQ(Saved().amountOfHighscores, 2);
}

TEST_F(AnalyticsManagerTest, AnUnreadableUserFileIsKeptAsideNotWrittenOver) {
    // Made by hand because no launch has run yet, and a stream cannot create the folder its file
    // goes in.
    std::filesystem::create_directories(DataFolder());
    const std::string broken = "{\"userId\": \"abc\", \"sessionsPlayed\": ";
    // The unnamed stream closes at the end of this statement, so the text is on disk before Launch
    // reads it.
    std::ofstream(UserFile()) << broken;
    AnalyticsManager& manager = Launch();
    EXPECT_EQ(ReadFile(DataFolder() / "UserDataA.unreadable.1.json"), broken);
    EXPECT_EQ(Saved().sessionsPlayed, 1) << "a new record";
    // The new record gets an id of its own; the "abc" of the broken file is not carried over.
    EXPECT_TRUE(engine::Application::IsUniqueIdentifier(manager.userData.userId));
    ASSERT_FALSE(logLines.empty());
    EXPECT_THAT(logLines, testing::Contains(testing::AllOf(
                              HasSubstr("error: Error while trying to read UserAnalyticData : "),
                              HasSubstr("UserDataA.unreadable.1.json"))));

    // The engine must end before the file is replaced: its manager saves on the way out and would
    // write over the "[]". Launch alone would end it too late.
    engine.reset();
    // Valid JSON, but a list and not a record, so it is set aside as well. It takes the next
    // number, 2, and leaves the first copy untouched.
    std::ofstream(UserFile()) << "[]";
    Launch();
    EXPECT_EQ(ReadFile(DataFolder() / "UserDataA.unreadable.1.json"), broken);
    EXPECT_EQ(ReadFile(DataFolder() / "UserDataA.unreadable.2.json"), "[]");
}

TEST_F(AnalyticsManagerTest, DevelopmentBuildsEchoReportsToTheLog) {
    Launch(/*developmentBuild=*/true);
    EXPECT_THAT(logLines, testing::Contains("log: <color=cyan> Analytics.Init</color>"));
    EXPECT_THAT(logLines,
                testing::Contains("log: <color=cyan> Analytics.LogUserData >> sessionsPlayed : 1"
                                  "</color>"));
    EXPECT_THAT(logLines, testing::Contains(
                              "log: <color=cyan> Analytics.LogEvent >> firstTimeStart</color>"));
    EXPECT_THAT(logLines, testing::Contains(HasSubstr(
                              "log: <color=cyan> Analytics.LogEvent Parameter >> sessionId : ")));

    // The lines gather across launches, so those of the development build are dropped before the
    // plain build is checked.
    logLines.clear();
    Launch(/*developmentBuild=*/false);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(AnalyticsManagerTest, TheFileSinkCanBeSwitchedWhileTheGameRuns) {
    // Launch is not used here because it names an analytics file; without one, in a build not
    // marked as development, the manager starts with no sinks.
    engine = std::make_unique<engine::Engine>();
    engine::Application::Facts facts;
    facts.dataFolder = DataFolder();
    engine->application().SetFacts(facts);
    AnalyticsManager& manager = *AnalyticsManager::Instance(*engine);
    EXPECT_TRUE(manager.impls.empty()) << "a player's build sends nothing";
    // Reached with no sink in place, so the report goes nowhere, and starting the sink later does
    // not bring it back.
    manager.StartMainScreen();

    manager.StartFileSink(Funnel());
    ASSERT_NE(manager.fileSink(), nullptr);
    // Starting again on the same file must not add a second sink, or the button press below would
    // be written twice.
    manager.StartFileSink(Funnel());
    EXPECT_EQ(manager.impls.size(), 1u);
    manager.PressPlayButton();
    manager.StopFileSink();
    manager.StartGame();
    EXPECT_EQ(manager.fileSink(), nullptr);
    // The three milestones fell before, during and after the sink's time, and only the middle one
    // is in the file.
    EXPECT_TRUE(Reports("firstTimeStartScreen").empty());
    EXPECT_EQ(Reports("firstTimePlayButton").size(), 1u);
    EXPECT_TRUE(Reports("firstTimeEnterLevel").empty());
}

// Keeps the events it is handed: what the game's screens and the match report.
class EventRecorder : public BaseAnalyticsImpl {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;

        // The parameter's value as text, or "<none>".
        std::string Value(std::string_view key) const {
            for (const AnalyticsParameter& p : parameters) {
                if (p.key == key) {
                    return AnalyticsParameter::Text(p.value);
                }
            }
            return "<none>";
        }
    };

    // The recorder joins a manager that is already running and keeps events only; tests of the
    // counters read userData instead.
    void Init() override {}
    void LogUserData(std::string_view, const AnalyticsParameter::Value&) override {}
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override {
        // The name arrives as a view and the parameters by reference, so both are copied to
        // outlast the call.
        events.push_back({std::string(name), parameters});
    }

    // Returns copies, so a list taken earlier stays valid while more events come in.
    std::vector<Event> Named(std::string_view name) const {
        std::vector<Event> found;
        for (const Event& e : events) {
            if (e.name == name) {
                found.push_back(e);
            }
        }
        return found;
    }

    std::vector<Event> events;
};

class AnalyticsMatchTest : public MatchFixture {
protected:
    AnalyticsManager& Analytics() { return *AnalyticsManager::Instance(engine); }

    // From now on every event of the run is kept.
    EventRecorder& Record() {
        auto recorder = std::make_unique<EventRecorder>();
        // The reference is taken before the pointer is moved away. The recorder itself does not
        // move, so the reference holds for as long as the manager keeps it in its list.
        EventRecorder& kept = *recorder;
        Analytics().impls.push_back(std::move(recorder));
        return kept;
    }
};

TEST_F(AnalyticsMatchTest, TheTutorialMatchIsNotCountedAsAMatch) {
    // The counters are read from the manager, as a recorder added after loading would have missed
    // the start. The tutorial spends its own flag and leaves the match count and the first level
    // entry for a real match.
    LoadMatch(MatchKind::Tutorial);
    EXPECT_EQ(Analytics().userData.userMatchesPlayed, 0);
    EXPECT_FALSE(Analytics().userData.firstTimePlayTutorial);
    EXPECT_TRUE(Analytics().userData.firstTimeEnterLevel);
}

TEST_F(AnalyticsMatchTest, AMatchCountsAtItsStartAndReportsItsEnd) {
    LoadMatch(MatchKind::Normal);
    EXPECT_EQ(Analytics().userData.userMatchesPlayed, 1);
    EXPECT_FALSE(Analytics().userData.firstTimeEnterLevel);
    EXPECT_TRUE(Analytics().userData.firstGameOver);
    match().GameOver(nullptr);
    // The result screen reports the end once its opening animation has played.
    EXPECT_TRUE(Analytics().userData.firstGameOver);
    // The wait has a limit, so a report that does not come fails the test and does not hang it.
    EXPECT_TRUE(StepUntil([&] { return !Analytics().userData.firstGameOver; }, 20.0f));
}

TEST_F(AnalyticsMatchTest, EveryBoosterUseIsReportedWithTheStockLeftAndTheFirstOnlyOnce) {
    LoadMatch(MatchKind::Normal);
    EventRecorder& events = Record();
    // The stocks are set so that each report shows what is left after its use: 3 gives 2 and then
    // 1 for the first booster, and 1 gives 0 for the second.
    PlayerDataManager::SetBooster1(3);
    PlayerDataManager::SetBooster2(1);
    Boosters_Ctl& boosters = *match().GetComponent<Boosters_Ctl>();
    boosters.UseStopSpawnBuilding();
    StepSeconds(10.0f);
    boosters.UseStopSpawnBuilding();
    boosters.UseCleanFloor();

    std::vector<EventRecorder::Event> used = events.Named("usedStopSpawnBooster");
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0].Value("countLeftPowerupStopSpawn"), "2");
    EXPECT_EQ(used[1].Value("countLeftPowerupStopSpawn"), "1");
    EXPECT_EQ(used[0].Value("totalScore"), std::to_string(0));
    // Two uses, but one first time: the flag is spent by the first.
    EXPECT_EQ(events.Named("firstTimeStopSpawnBooster").size(), 1u);
    ASSERT_EQ(events.Named("usedCleanFloorBooster").size(), 1u);
    EXPECT_EQ(events.Named("usedCleanFloorBooster")[0].Value("countLeftPowerupCleanFloor"), "0");
    EXPECT_EQ(events.Named("firstTimeCleanFloorBooster").size(), 1u);
}

TEST_F(AnalyticsMatchTest, RewardedVideosCountWhenEarnedAndAMissedOfferSaysWhere) {
    LoadMatchShowingItsScreens(MatchKind::Normal);
    // The fake mediator has no video: the pre-match screen's replace offers say so.
    EXPECT_EQ(Analytics().userData.videoAdsWatchedTotal, 0);
    // Added after the pre-match screen has opened, since that screen reports a missing video
    // itself and the count below would then be two and not one.
    EventRecorder& events = Record();
    CloseScreens();
    VideoAdsManager& videos = *VideoAdsManager::Instance(engine);
    // Asking is what sends the report: a "no" answer goes out as an event carrying the place that
    // asked.
    ASSERT_FALSE(videos.IsVideoReadyFor("Somewhere"));
    ASSERT_EQ(events.Named("noVdoAdsAvailable").size(), 1u);
    EXPECT_EQ(events.Named("noVdoAdsAvailable")[0].Value("location"), "Somewhere");

    videos.PlayStandardRewardVideo(RewardData("200Coins", 10));
    // False ends the video early and true ends it with the reward earned; only the second raises
    // the counts, the lasting total and this session's alike.
    adsMediator().Finish(false);
    EXPECT_EQ(Analytics().userData.videoAdsWatchedTotal, 0) << "not watched to its end";
    videos.PlayStandardRewardVideo(RewardData("200Coins", 10));
    adsMediator().Finish(true);
    EXPECT_EQ(Analytics().userData.videoAdsWatchedTotal, 1);
    EXPECT_EQ(Analytics().videoAdsWatchedSession, 1);
}

TEST_F(AnalyticsMatchTest, ThePrematchScreenSaysWhenItHasNoVideoForItsOffers) {
    // The content is loaded on its own first, so that the recorder is listening before the match
    // opens its screens. The test above needs the opposite order.
    LoadContent();
    EventRecorder& events = Record();
    LoadMatchShowingItsScreens(MatchKind::Normal);
    std::vector<EventRecorder::Event> missed = events.Named("noVdoAdsAvailable");
    // One report for the whole screen, however many of its offers lack a video.
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].Value("location"), PrematchPopup::noVideoLocation);
}

}  // namespace

/*
 * Checks how Application opens addresses, escapes text, keeps text files inside its data folder,
 * makes an install identifier and passes on pause and quit. Most tests share a fixture that holds
 * an engine, an Application on a folder below a TempFolder, and the log lines the engine raised,
 * so a test can compare a result with what was logged. A second Application on the same folder
 * plays the part of a later run. The last test covers NullHttpClient and needs no fixture.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/NullHttpClient.h"

namespace {

using engine::Application;
using engine::Component;
using engine::Engine;
using engine::LogLevel;
using engine::Subscription;
using engine::test::TempFolder;

class ApplicationTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so folder and engine must stand above
    // application, which uses both here.
    ApplicationTest() : application(engine, Facts(folder.Path() / "data")) {
        // Subscribed after application is built, so lines holds only what is logged from then on.
        // Each entry reads like "log: Application: open URL ...", with the level's name in front.
        logging = engine.log().OnMessage().Subscribe([this](LogLevel level, std::string_view m) {
            lines.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(m));
        });
    }

    // Static, so the constructor can call it before application exists, and tests can call it to
    // set up a further Application on a folder of their choice.
    static Application::Facts Facts(std::filesystem::path dataFolder) {
        Application::Facts facts;
        facts.version = "0.1.0";
        facts.platform = "Linux";
        facts.dataFolder = std::move(dataFolder);
        return facts;
    }

    TempFolder folder;
    Engine engine;
    Application application;
    std::vector<std::string> lines;
    // Declared last and so destroyed first, while the lines its handler writes to still exist.
    Subscription logging;
};

TEST_F(ApplicationTest, OpenedAddressesAreRecordedLoggedAndAnnounced) {
    std::vector<std::string> heard;
    Subscription platform =
        application.OnOpenURL().Subscribe([&](std::string_view url) { heard.emplace_back(url); });
    // The %20 must come through as it stands: an address is passed on without being decoded or
    // escaped again.
    application.OpenURL("mailto:help@example.com?subject=Hi%20there");
    application.OpenURL("https://example.com/store");
    const std::vector<std::string> expected = {"mailto:help@example.com?subject=Hi%20there",
                                               "https://example.com/store"};
    EXPECT_EQ(application.openedUrls(), expected);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(lines.front(),
              "log: Application: open URL mailto:help@example.com?subject=Hi%20there");
}

TEST(ApplicationEscapeTest, FormEncodesEverythingButLettersDigitsAndFourMarks) {
    // A space turns into a plus, so a real plus has to become %2B to stay distinct. Escaping works
    // byte by byte with uppercase hex: the accented letter is two bytes in UTF-8, C3 and A9, and
    // gives %C3%A9.
    const std::pair<const char*, const char*> cases[] = {
        {"two words", "two+words"},
        {"a+b", "a%2Bb"},
        {"AZaz09*-._", "AZaz09*-._"},
        {"?&=/:~", "%3F%26%3D%2F%3A%7E"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"line\nbreak", "line%0Abreak"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(Application::EscapeURL(text), escaped) << text;
    }
}

TEST_F(ApplicationTest, TextFilesRoundTripInsideTheDataFolder) {
    const std::string inside = application.persistentDataPath() + "/UserDataA.json";
    EXPECT_FALSE(application.TextFileExists(inside));
    EXPECT_EQ(application.WriteTextFile(inside, "{\"a\": 1}"), std::nullopt);
    // A relative name is taken from the data folder, so this overwrites the file just written
    // through its full path, and the read below finds the 2.
    EXPECT_EQ(application.WriteTextFile("UserDataA.json", "{\"a\": 2}"), std::nullopt);
    EXPECT_TRUE(application.TextFileExists(inside));
    ASSERT_TRUE(application.ReadTextFile(inside).Ok());
    EXPECT_EQ(application.ReadTextFile(inside).Value(), "{\"a\": 2}") << "both name one file";

    // Nothing has made a logs folder, so the write has to create it.
    EXPECT_EQ(application.WriteTextFile("logs/today.txt", "x"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "logs" / "today.txt"));
    EXPECT_EQ(application.DeleteTextFile("logs/today.txt"), std::nullopt);
    EXPECT_FALSE(application.TextFileExists("logs/today.txt"));

    // Appending an empty part leaves a separator at the end of the path. The reported data path
    // must come out without it, since callers add "/name" themselves.
    Application slashed(engine, Facts(folder.Path() / "data" / ""));
    EXPECT_EQ(slashed.persistentDataPath(), application.persistentDataPath());
    EXPECT_TRUE(slashed.TextFileExists(slashed.persistentDataPath() + "/UserDataA.json"));

    auto missing = application.ReadTextFile("none.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("none.json"), std::string::npos) << missing.Error();

    // A folder where a file is expected is a failure, not an empty text.
    std::filesystem::create_directories(folder.Path() / "data" / "UserDataB.json");
    auto folderRead = application.ReadTextFile("UserDataB.json");
    ASSERT_FALSE(folderRead.Ok());
    EXPECT_NE(folderRead.Error().find("folder"), std::string::npos) << folderRead.Error();
}

TEST_F(ApplicationTest, PathsThatLeaveTheDataFolderAreRefused) {
    const std::string outside = (folder.Path() / "outside.txt").string();
    // Covers an empty path, climbing out at once or after going down, a full path elsewhere and
    // the data folder itself, which names no file. The backslash case is refused although
    // logs\..\x.txt would end inside the folder if backslashes were separators.
    const std::string cases[] = {
        "",
        "../outside.txt",
        "logs/../../outside.txt",
        "logs\\..\\x.txt",
        outside,
        application.persistentDataPath(),
        application.persistentDataPath() + "/../outside.txt",
    };
    for (const std::string& path : cases) {
        EXPECT_FALSE(application.DataFile(path).Ok()) << path;
        std::optional<std::string> error = application.WriteTextFile(path, "x");
        // An assertion that ends the test, because the next line looks inside the optional.
        ASSERT_TRUE(error.has_value()) << path;
        EXPECT_NE(error->find("refused"), std::string::npos) << *error;
        EXPECT_FALSE(application.ReadTextFile(path).Ok()) << path;
    }
    // Four of the cases resolve to this one file beside the data folder, so its absence shows that
    // the refusal came before anything was written.
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(ApplicationTest, InstallIdentifierIsMadeOnceAndKept) {
    const std::string id = application.DeviceUniqueIdentifier();
    EXPECT_TRUE(Application::IsUniqueIdentifier(id)) << id;
    // A UUID is written in groups of 8-4-4-4-12, so its version digit sits at index 8 + 1 + 4 + 1
    // = 14, and version 4 is the random kind.
    EXPECT_EQ(id[14], '4') << "a random identifier";
    EXPECT_EQ(application.DeviceUniqueIdentifier(), id);

    // Shares only the data folder with the first Application, so an equal identifier must have
    // come from disk.
    Application nextRun(engine, Facts(folder.Path() / "data"));
    EXPECT_EQ(nextRun.DeviceUniqueIdentifier(), id);
    Application otherDevice(engine, Facts(folder.Path() / "elsewhere"));
    EXPECT_NE(otherDevice.DeviceUniqueIdentifier(), id);
    // Making a first identifier is normal and logs nothing, unlike replacing a damaged one.
    EXPECT_TRUE(lines.empty());
}

TEST_F(ApplicationTest, DamagedInstallIdentifierIsReplacedWithAWarning) {
    ASSERT_EQ(application.WriteTextFile(Application::installIdFile, "not an id"), std::nullopt);
    const std::string id = application.DeviceUniqueIdentifier();
    EXPECT_TRUE(Application::IsUniqueIdentifier(id));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("warning: Application: the install identifier in"), std::string::npos);
    // The replacement must have been saved over the damaged text, or this later run would make yet
    // another identifier.
    Application nextRun(engine, Facts(folder.Path() / "data"));
    EXPECT_EQ(nextRun.DeviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, InstallIdentifierLastsTheRunWhenItCannotBeKept) {
    const std::filesystem::path blocked = folder.Path() / "blocked";
    // An ordinary file takes the data folder's path, so nothing can be stored below it. The
    // temporary stream closes at the end of the statement, before Application looks at the path.
    std::ofstream(blocked) << "a file where the data folder should be";
    // Hides the fixture's application but uses the same engine, so its warning still lands in
    // lines.
    Application application(engine, Facts(blocked));
    const std::string id = application.DeviceUniqueIdentifier();
    EXPECT_TRUE(Application::IsUniqueIdentifier(id));
    EXPECT_EQ(application.DeviceUniqueIdentifier(), id);
    // The identifier was asked for twice, yet there is one line: the failure is reported once and
    // the value is then held in memory.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be kept"), std::string::npos) << lines[0];
}

// Writes down the same words as the subscribers in the test below, so both lists can be compared
// with one expected order.
class PauseWatcher : public Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

TEST_F(ApplicationTest, PauseAndQuitReachSubscribersAndComponents) {
    PauseWatcher& watcher = engine.CreateGameObject("Watcher").AddComponent<PauseWatcher>();
    std::vector<std::string> heard;
    Subscription pause =
        application.OnPause().Subscribe([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
    Subscription quit = application.OnQuit().Subscribe([&] { heard.push_back("quit"); });
    // No frame is stepped in this test, so the notifications must reach components during the call
    // itself.
    application.NotifyPause(true);
    application.NotifyPause(false);
    application.NotifyQuit();
    const std::vector<std::string> expected = {"pause", "resume", "quit"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(watcher.calls, expected);
}

TEST(NullHttpClientTest, EveryRequestFailsOnceWithAReason) {
    engine::NullHttpClient client;
    std::vector<engine::HttpClient::Response> answers;
    client.Get("https://example.com/where", [&](const auto& r) { answers.push_back(r); });
    // Checked straight after Get, so the callback has to run before Get returns.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_EQ(answers[0].error, engine::NullHttpClient::errorText);
    // A caller may pass no callback; the request must then simply end without calling one.
    client.Get("https://example.com/where", nullptr);
}

}  // namespace

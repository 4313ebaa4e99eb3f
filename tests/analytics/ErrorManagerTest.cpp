/*
 * Checks that logged exceptions are remembered and can be mailed to support as a percent-encoded
 * mailto address, and that a caught exception can yield the stack of its throw. The fixture puts
 * an ErrorManager into an engine with fixed application facts; tests feed it through the engine's
 * log and read the outcome from its fields or from the list of opened addresses. The last test
 * joins both halves: a coroutine throws, the engine logs it with a trace from ThrowTrace, and the
 * manager keeps that trace.
 */
#include "analytics/ErrorManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/coroutines/Task.h"
#include "platform/desktop/ThrowTrace.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

class ErrorManagerTest : public ::testing::Test {
protected:
    // The facts are fixed so that the support mail has known text: version 0.1.0 shows up in the
    // subject and the body, the other three in the body.
    ErrorManagerTest() {
        engine::Application::Facts facts;
        facts.version = "0.1.0";
        facts.platform = "Linux";
        facts.deviceModel = "Desktop (x86_64)";
        facts.operatingSystem = "Debian GNU/Linux 12";
        engine.application().SetFacts(facts);
        manager = &engine.CreateGameObject("ErrorManager").AddComponent<ErrorManager>();
    }

    const std::vector<std::string>& Opened() const { return engine.application().openedUrls(); }

    engine::Engine engine;
    ErrorManager* manager = nullptr;
};

TEST(ErrorManagerEscapeTest, BlanksBecomePercentTwentyAndAPlusStaysEncoded) {
    // A blank becomes %20 rather than the + of form encoding, so a real plus has to become %2B to
    // stay distinct. Encoding goes byte by byte: an accented e is the two bytes C3 A9 in UTF-8 and
    // gives %C3%A9.
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"a + b", "a%20%2B%20b"},
        {"Bellhop support (0.1.0)", "Bellhop%20support%20%280.1.0%29"},
        {"line\nbreak", "line%0Abreak"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(ErrorManager::EscapeURL(text), escaped) << text;
    }
}

TEST_F(ErrorManagerTest, AMailOpensThroughThePlatformsAddressOpener) {
    manager->supportEmail = "help@example.com";
    manager->SendEmail("Two words", "First line\nSecond line");
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0],
              "mailto:help@example.com?subject=Two%20words&body=First%20line%0ASecond%20line");
}

TEST_F(ErrorManagerTest, OnlyExceptionsSetTheLastErrorAndTheLatestWins) {
    engine.log().Exception("first", "#0 First() at src/a.cpp:1\n");
    engine.log().Exception("second", "#0 Second() at src/b.cpp:2\n");
    // The trace, the second argument of Exception, is what lastErrorLog holds; the message goes to
    // lastErrorMessage.
    EXPECT_EQ(manager->lastErrorLog, "#0 Second() at src/b.cpp:2\n");
    engine.log().Error("an error");
    engine.log().Warning("a warning");
    engine.log().Info("a line");
    EXPECT_EQ(manager->lastErrorLog, "#0 Second() at src/b.cpp:2\n");
    EXPECT_EQ(manager->lastErrorMessage, "second");
}

TEST_F(ErrorManagerTest, AnInactiveManagerDoesNotListen) {
    manager->gameObject().SetActive(false);
    engine.log().Exception("unheard", "#0 Unheard()\n");
    EXPECT_EQ(manager->lastErrorLog, "");
    manager->gameObject().SetActive(true);
    engine.log().Exception("heard", "#0 Heard()\n");
    EXPECT_EQ(manager->lastErrorLog, "#0 Heard()\n");
}

TEST_F(ErrorManagerTest, WithoutASupportAddressTheSupportMailSaysSoAndOpensNothing) {
    // A returned text is the reason for a refusal; nullopt means that the mail was opened.
    std::optional<std::string> refused = manager->SendSupportEmail();
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, ErrorManager::noSupportAddressText);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(ErrorManagerTest, TheSupportMailCarriesTheVersionDeviceAndLastError) {
    manager->supportEmail = "help@example.com";
    engine.log().Exception("Unhandled exception: vector::_M_range_check",
                           "#0 Elevator_Ctl::Update() at src/elevator/Elevator_Ctl.cpp:120\n");
    EXPECT_EQ(manager->SendSupportEmail(), std::nullopt);
    ASSERT_EQ(Opened().size(), 1u);
    const std::string& url = Opened()[0];
    EXPECT_THAT(url, StartsWith("mailto:help@example.com?subject=Bellhop%20support%20%280.1.0%29"
                                "&body="));
    // The pieces are looked for one by one in their encoded form, so the wording and order between
    // them can change without breaking the test.
    for (const char* part :
         {"Version%3A%200.1.0", "Platform%3A%20Linux", "Device%3A%20Desktop%20%28x86_64%29",
          "Operating%20system%3A%20Debian%20GNU%2FLinux%2012",
          "Last%20error%3A%20Unhandled%20exception%3A%20vector%3A%3A_M_range_check",
          "src%2Felevator%2FElevator_Ctl.cpp%3A120"}) {
        EXPECT_THAT(url, HasSubstr(part));
    }
    EXPECT_EQ(url.find(' '), std::string::npos);
}

TEST_F(ErrorManagerTest, ASecondManagerRemovesItself) {
    ErrorManager& second = engine.CreateGameObject("ErrorManager").AddComponent<ErrorManager>();
    // The step gives the second manager its chance to go. The reference to it is not read
    // afterwards, since removal may leave it dangling.
    engine.Step();
    EXPECT_EQ(ErrorManager::Instance(), manager);
    engine.log().Exception("once", "#0 Once()\n");
    EXPECT_EQ(manager->lastErrorLog, "#0 Once()\n");
    (void)second;
}

// Kept out of line so that it has a stack frame of its own, whose name the trace tests look for.
// The index equals the size, one past the last element, so at() throws for an empty vector too.
[[gnu::noinline]] int ReadPastTheEnd(const std::vector<int>& values) {
    return values.at(values.size());
}

TEST(ThrowTraceTest, AHandlerGetsTheStackOfWhereItsExceptionWasThrown) {
    EXPECT_EQ(ThrowTrace::OfCurrentException(), "") << "outside a handler";
    std::string trace;
    try {
        ReadPastTheEnd({1, 2, 3});
    } catch (const std::out_of_range&) {
        // The trace has to be taken inside the handler, while the exception is still the current
        // one.
        trace = ThrowTrace::OfCurrentException();
    }
    EXPECT_THAT(trace, StartsWith("#0 "));
    EXPECT_THAT(trace, HasSubstr("ReadPastTheEnd"));
    EXPECT_THAT(trace, HasSubstr("tests/analytics/ErrorManagerTest.cpp:"));
}

engine::Task ThrowingSequence() {
    // The wait moves the throw out of Start and into a later resumption by the engine.
    co_await engine::NextFrame{};
    ReadPastTheEnd({});
}

class Thrower : public engine::Component {
public:
    void Start() override { StartCoroutine(ThrowingSequence()); }
};

TEST_F(ErrorManagerTest, AnExceptionInACoroutineReachesTheManagerWithItsTrace) {
    // The source must be in place before the throw, as the log takes the trace from it when the
    // exception is reported.
    engine.log().SetStackTraceSource(&ThrowTrace::OfCurrentException);
    engine.CreateGameObject("Thrower").AddComponent<Thrower>();
    // The first step runs Start and brings the coroutine to its wait; the second resumes it into
    // the throw.
    engine.Step();
    engine.Step();
    EXPECT_THAT(manager->lastErrorMessage, HasSubstr("Exception in a coroutine"));
    EXPECT_THAT(manager->lastErrorLog, HasSubstr("ReadPastTheEnd"));
}

}  // namespace

/*
 * Drives the rate-us panel by tapping its buttons, from the question through a follow-up to the
 * final answer, and checks which addresses were opened. Each test boots the main menu before it
 * asks for the Review_Ctl. ShowReviewPopup opens a panel whatever the review conditions say, while
 * CheckAndShowReviewFLow opens one only when they hold. A closing panel lives on while it plays
 * its exit, so the tests step past that before they expect it gone.
 */
#include "frontend/RateUsPanel_Ctl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "analytics/ErrorManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/DevToolsFixture.h"
#include "frontend/ReviewConditions.h"
#include "frontend/Review_Ctl.h"
#include "match/Pointer.h"
#include "progress/PlayerDataManager.h"
#include "records/GameManagerRecords.h"
#include "records/TuningRecords.h"

namespace {

class RateUsPanelTest : public DevToolsFixture {
protected:
    // Longer than the card's "Out".
    static constexpr float outSeconds = 0.5f;

    Review_Ctl& Review() {
        Review_Ctl* review = Review_Ctl::Instance();
        EXPECT_NE(review, nullptr);
        return *review;
    }

    // A null button fails the test but leaves only this helper; the test itself goes on. The step
    // after the tap lets the engine run a frame before the caller checks the result.
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Pointer::Tap(engine, button->gameObject());
        Step();
    }

    // The addresses opened since `from`.
    std::vector<std::string> OpenedSince(size_t from) {
        // `from` is the list's size noted earlier, so it can't exceed the present size. With 2
        // noted and 3 opened by now, the result holds the third address alone.
        const std::vector<std::string>& opened = engine.application().openedUrls();
        return {opened.begin() + static_cast<std::ptrdiff_t>(from), opened.end()};
    }

    // A missing step counts as not shown, so a null one satisfies EXPECT_FALSE and is caught only
    // where the step is expected to show.
    static bool Shows(const engine::GameObject* step) {
        return step != nullptr && step->ActiveInHierarchy();
    }
};

TEST_F(RateUsPanelTest, TheQuestionLeadsToOneFollowUpAndEveryFinalAnswerClosesThePanel) {
    struct Case {
        const char* name;
        bool likesTheGame;
        bool firstAnswer;
        std::vector<std::string> opened;
    };
    // The four rows are all pairs of the two answers. Only a yes to the follow-up opens something:
    // the store address with the game's id appended, or a mail whose subject is percent-encoded, a
    // space as %20 and the plus as %2B.
    const Case cases[] = {
        {"likes it and rates it",
         true,
         true,
         {"https://store.example/details?id=games.example.bellhop"}},
        {"likes it, no thanks", true, false, {}},
        {"does not and writes",
         false,
         true,
         {"mailto:help@example.com?subject=Stay%20at%20the%20hotel%20%2B%20ideas"}},
        {"does not, no thanks", false, false, {}},
    };
    BootMenu();
    ErrorManager::Instance()->supportEmail = "help@example.com";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RateUsPanel_Ctl& panel = Review().ShowReviewPopup();
        // Set in each pass, after the panel opens, because every pass gets a new panel that starts
        // with the values of the game's records.
        panel.ANDROID_RATE_URL = "https://store.example/details?id=";
        panel.subject = "Stay at the hotel + ideas";
        // The Ref turns false once the object is destroyed, so it can still be asked at the end of
        // the pass, when `panel` no longer refers to a live object.
        engine::Ref<engine::GameObject> open = panel.gameObject().ref();
        EXPECT_TRUE(Shows(panel.rateUsIntro));
        EXPECT_FALSE(Shows(panel.rateUsPositive));
        EXPECT_FALSE(Shows(panel.rateUsNegative));

        Tap(c.likesTheGame ? panel.introPositiveAnswer : panel.introNegativeAnswer);
        EXPECT_FALSE(Shows(panel.rateUsIntro));
        EXPECT_EQ(Shows(panel.rateUsPositive), c.likesTheGame);
        EXPECT_EQ(Shows(panel.rateUsNegative), !c.likesTheGame);

        // The list of opened addresses grows over all the cases, so each one compares only what
        // its own final answer added.
        size_t before = engine.application().openedUrls().size();
        if (c.likesTheGame) {
            Tap(c.firstAnswer ? panel.rateUsPositivePositiveAnswer
                              : panel.rateUsPositiveNegativeAnswer);
        } else {
            Tap(c.firstAnswer ? panel.rateUsNegativePositiveAnswer
                              : panel.rateUsNegativeNegativeAnswer);
        }
        EXPECT_EQ(OpenedSince(before), c.opened);
        // Has to be read before the exit has played out, while the panel still exists.
        EXPECT_TRUE(panel.leaving()) << "every final answer closes the panel";
        StepSeconds(outSeconds);
        EXPECT_FALSE(open);
    }
}

TEST_F(RateUsPanelTest, WithTheGamesUnsetAddressesAnAnswerSaysWhatIsMissingAndThePanelStays) {
    BootMenu();
    const GameManagerRecords& settings = records().GameManager();
    // Stops here if the records hold an address, since the answers below would then open it
    // instead of showing a notice.
    ASSERT_TRUE(settings.storePageUrl.empty() && settings.supportEmail.empty())
        << "the game ships without addresses";
    size_t before = engine.application().openedUrls().size();

    RateUsPanel_Ctl& rating = Review().ShowReviewPopup();
    EXPECT_EQ(rating.ANDROID_RATE_URL, settings.storePageUrl);
    EXPECT_EQ(rating.subject, settings.supportSubject);
    engine::Ref<engine::GameObject> ratingOpen = rating.gameObject().ref();
    Tap(rating.introPositiveAnswer);
    Tap(rating.rateUsPositivePositiveAnswer);
    ASSERT_TRUE(ratingOpen);
    EXPECT_EQ(rating.noticeText->text(), RateUsPanel_Ctl::noStorePageText);
    // The refused request left the panel usable: the other answer still closes it.
    Tap(rating.rateUsPositiveNegativeAnswer);
    StepSeconds(outSeconds);
    EXPECT_FALSE(ratingOpen);

    RateUsPanel_Ctl& writing = Review().ShowReviewPopup();
    engine::Ref<engine::GameObject> writingOpen = writing.gameObject().ref();
    Tap(writing.introNegativeAnswer);
    EXPECT_EQ(writing.noticeText->text(), "") << "a new step starts without a notice";
    Tap(writing.rateUsNegativePositiveAnswer);
    ASSERT_TRUE(writingOpen);
    EXPECT_EQ(writing.noticeText->text(), ErrorManager::noSupportAddressText);
    // `before` was noted ahead of both panels, so this covers the store request and the mail.
    EXPECT_TRUE(OpenedSince(before).empty());
}

TEST_F(RateUsPanelTest, ANewBestScoreOpensThePanelOnceWhenTheConditionsHold) {
    BootMenu();
    Review_Ctl& review = Review();
    auto panels = [this] { return engine.FindObjectOfType<RateUsPanel_Ctl>(); };

    review.CheckAndShowReviewFLow();
    EXPECT_EQ(panels(), nullptr) << "a first launch is too early";

    // Meets all three conditions: 13 hours is past the 12 needed, the sessions are put at their
    // goal, and 8 rooms are just enough.
    review.reviewConditionsStatus.firstLaunchTime =
        ReviewConditions::Clock::now() - std::chrono::hours(13);
    review.reviewConditionsStatus.sessionsWithoutCrash = review.sessionsWithoutCrashGoal;
    PlayerDataManager::GetUnlockedFloors().assign(8, "Room");
    review.CheckAndShowReviewFLow();
    RateUsPanel_Ctl* panel = panels();
    ASSERT_NE(panel, nullptr);
    std::string error;
    // Reads the record back from the settings, since a flag set only in memory would be lost at
    // the next launch.
    std::optional<ReviewConditions> stored =
        ReviewConditions::FromJson(settings().GetString(Review_Ctl::settingsKey), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_TRUE(stored->promptShown);

    Tap(panel->introPositiveAnswer);
    Tap(panel->rateUsPositiveNegativeAnswer);
    StepSeconds(outSeconds);
    ASSERT_EQ(panels(), nullptr);
    // The hours, sessions and rooms still meet their goals, so only the prompt already shown can
    // hold the panel back.
    review.CheckAndShowReviewFLow();
    EXPECT_EQ(panels(), nullptr) << "the panel opens on its own once per install";
}

}  // namespace

/*
 * Plays the gacha scene from the pull button through the padlock and the reveal, back to the
 * machine or out to the menu. The helpers follow that path and must be called in its order:
 * OpenGacha, PullToPadlock, OpenPadlock, BackToMachine. Each waits until the next thing to tap is
 * ready, with a time limit that fails the test if the scene hangs. The cost and the room won are
 * settled in the stored record at the press, so tests can check them before the animations run.
 * PlayerDataManager, the settings and GameManager carry that state between scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "audio/HeardSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/Gameplay_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"
#include "records/TuningRecords.h"
#include "rooms/Gacha_Ctl.h"
#include "rooms/RoomsFixture.h"
#include "run/GameManager.h"

namespace {

// The gacha scene as a player meets it, stepped frame by frame: taps go through the
// engine's input to the scene's buttons.
class GachaTest : public RoomsFixture {
protected:
    // The record goes in before the scene loads, so that the first texts and buttons follow it.
    // Until the cover has cleared, the scene is not ready for a tap.
    void OpenGacha(const PlayerData& record) {
        SaveRecord(record);
        LoadScene("GachaScene");
        ASSERT_NE(Gacha_Ctl::Instance(), nullptr);
        // The cover clears.
        StepSeconds(Gacha_Ctl::fadeTime);
    }

    Gacha_Ctl& gacha() { return *Gacha_Ctl::Instance(); }
    // Loads the content itself, because tests call this while building the record, before a scene
    // has been opened.
    int price() {
        LoadContent();
        return records().GameManager().gameVars->gatchaPrice;
    }
    std::string PriceText() { return gacha().priceText->text(); }
    bool Shows(const engine::Component* part) { return part->gameObject().ActiveInHierarchy(); }
    bool Shows(const engine::GameObject* part) { return part->ActiveInHierarchy(); }
    // A copy of the state at the time of the call. Tests call it again after each step to see the
    // animation move on.
    engine::Animator::StateInfo Machine() { return gacha().gacha_AC->GetCurrentState(0); }

    void Pull() { Tap(gacha().gachaButton->gameObject()); }
    // From the press of the pull button to the padlock waiting for its first tap.
    void PullToPadlock() {
        Pull();
        // Both conditions matter: the padlock's button must be on and the cover gone before a tap
        // is sent to it. The limit of 8 seconds has to cover the whole pull and the fades.
        ASSERT_TRUE(
            StepUntil([&] { return Shows(gacha().tapButton) && !Shows(gacha().fadeImage); }, 8.0f));
    }
    // From the padlock to the reveal with the back button popped in.
    void OpenPadlock() {
        Tap(gacha().tapButton->gameObject());
        ASSERT_TRUE(StepUntil(
            [&] {
                // The button grows as it pops in, so being active is not enough. The exact
                // comparison relies on the growth ending at a scale of precisely 1.
                return Shows(gacha().backButton) &&
                       gacha().backButton->transform().localScale().x == 1.0f;
            },
            6.0f));
    }
    void BackToMachine() {
        Tap(gacha().backButton->gameObject());
        // The press that leaves the reveal goes through the cover too, so this waits for the
        // machine to be back and the cover to be off.
        ASSERT_TRUE(
            StepUntil([&] { return Shows(gacha().gachaGO) && !Shows(gacha().fadeImage); }, 3.0f));
    }
};

// One row of the price table. The first field names the test, and the price is the label's text,
// so a change of the price in the records needs new rows here.
struct FreePullCase {
    const char* what;
    bool firstMatchPlayed;
    bool freeGachaUsed;
    int coins;
    const char* price;
    bool pullOffered;
};

class FreePullTest : public GachaTest, public ::testing::WithParamInterface<FreePullCase> {};

TEST_P(FreePullTest, ThePriceAndThePullButtonFollowTheFreePullAndTheCoins) {
    const FreePullCase& c = GetParam();
    // The flags are written only when true, so a false one is tested as a missing key, as on a
    // first start. They must be in the settings before the scene opens and reads them.
    if (c.firstMatchPlayed) {
        settings().SetInt("firstMatchPlayed", 1);
    }
    if (c.freeGachaUsed) {
        settings().SetInt(PlayerDataManager::freeGachaUsedKey, 1);
    }
    OpenGacha(NewRecord(c.coins));
    EXPECT_EQ(PriceText(), c.price);
    EXPECT_EQ(Shows(gacha().gachaButton), c.pullOffered);
    // While rooms are left to win, the pull button and the text about missing coins exclude each
    // other.
    EXPECT_EQ(Shows(gacha().noMoneyText), !c.pullOffered);
    EXPECT_FALSE(Shows(gacha().allRoomsWonText));
    EXPECT_EQ(gacha().coinsText->text(), std::to_string(c.coins));
}

// A pull is free when the first match has been played and the free pull is unused. Otherwise coins
// decide, and the limit is inclusive: 999 is refused and 1000 is enough. The first row has neither
// flag and no coins, so it shows the price and offers nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreePullTest,
    ::testing::Values(FreePullCase{"tutorial only, no coins", false, false, 0, "1000", false},
                      FreePullCase{"after the first real match", true, false, 0, "FREE", true},
                      FreePullCase{"free pull used", true, true, 0, "1000", false},
                      FreePullCase{"one coin short", true, true, 999, "1000", false},
                      FreePullCase{"exactly the price", false, false, 1000, "1000", true}),
    [](const ::testing::TestParamInfo<FreePullCase>& info) {
        std::string name = info.param.what;
        // GoogleTest names may hold only letters, digits and underscores. Each other character is
        // replaced singly, so "free pull used" becomes "free_pull_used" and a comma with its space
        // gives two underscores. The cast is needed because isalnum is undefined for negative
        // values.
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST_F(GachaTest, AMatchThatEndsMakesTheNextPullFreeAndThatPullCostsNothing) {
    LoadMatch();
    match().GameOver(nullptr);
    ASSERT_TRUE(settings().HasKey("firstMatchPlayed"));
    // OpenGacha is not used here, since it would store a new record over what the match left
    // behind.
    LoadScene("GachaScene");
    StepSeconds(Gacha_Ctl::fadeTime);
    ASSERT_EQ(PriceText(), "FREE");
    ASSERT_TRUE(Shows(gacha().gachaButton)) << "even with no coins";

    Pull();
    // Zero before and after: a free pull must not take the balance below nothing. Its use is noted
    // both in the settings and in GameManager, and both are checked.
    EXPECT_EQ(PlayerDataManager::Coins(), 0);
    EXPECT_EQ(settings().GetInt(PlayerDataManager::freeGachaUsedKey), 1);
    EXPECT_TRUE(GameManager::Instance()->freeGachaUsed);
    ASSERT_NE(gacha().unlockedFloor, nullptr);
    EXPECT_EQ(Stored().unlockedFloors.back(), gacha().unlockedFloor->floorName);
    EXPECT_EQ(PriceText(), "FREE") << "the label changes when the padlock has opened";

    // The pull has already been taken above; this call is here for its wait up to the padlock.
    PullToPadlock();
    OpenPadlock();
    EXPECT_EQ(PriceText(), std::to_string(price()));
    BackToMachine();
    // The free pull is gone and there are still no coins, so the machine now asks for the full
    // price and offers no pull.
    EXPECT_FALSE(Shows(gacha().gachaButton));
    EXPECT_TRUE(Shows(gacha().noMoneyText));
}

TEST_F(GachaTest, ExactlyThePriceBuysARoomSavedAtThePressBeforeAnyAnimation) {
    OpenGacha(NewRecord(price()));
    Pull();

    // Checked straight after the press, so a game closed during the animation has already paid and
    // already owns the room. The new room is last in the unlocked list and the sole entry among
    // the never placed ones.
    EXPECT_EQ(Stored().coins, 0);
    ASSERT_NE(gacha().unlockedFloor, nullptr);
    EXPECT_FALSE(gacha().unlockedFloor->isSecret);
    EXPECT_EQ(Stored().unlockedFloors.back(), gacha().unlockedFloor->floorName);
    EXPECT_EQ(Stored().neverEquippedFloors,
              std::vector<std::string>{gacha().unlockedFloor->floorName});
    EXPECT_EQ(gacha().coinsText->text(), "0");
    EXPECT_FALSE(Shows(gacha().gachaButton));
    EXPECT_FALSE(Shows(gacha().backButton)) << "no way out while the machine runs";
    // The press asks for the pull animation, and one more frame is stepped before the animator's
    // state is read.
    Step();
    EXPECT_TRUE(Machine().IsName(Gacha_Ctl::pullState));
}

TEST_F(GachaTest, TheRevealShowsTheRoomWonAndItsCapsuleIsDrawnFromTheVariants) {
    OpenGacha(NewRecord(price()));
    PullToPadlock();
    OpenPadlock();

    const FloorSO& won = *gacha().unlockedFloor;
    EXPECT_TRUE(Shows(gacha().inforPanel));
    EXPECT_EQ(gacha().floorSprite->sprite(), won.floorSprite);
    EXPECT_EQ(gacha().floorName->text(), won.displayName);
    EXPECT_EQ(gacha().floorDesc->text(), won.displayDesc);
    EXPECT_EQ(gacha().character1->sprite(), won.char1);
    EXPECT_EQ(gacha().character2->sprite(), won.char2);
    EXPECT_EQ(gacha().character3->sprite(), won.char3);

    const std::vector<const engine::Sprite*>& tops = gacha().gachaTopVariants;
    const std::vector<const engine::Sprite*>& bottoms = gacha().gachaBottomVariants;
    // With fewer than two variants, drawing one would have no choice to make.
    EXPECT_GE(tops.size(), 2u);
    EXPECT_GE(bottoms.size(), 2u);
    // Several renderers show the same capsule, so each must match the first, and the sprite must
    // be one of the listed variants. Tops and bottoms are checked apart, as each has its own list.
    for (engine::SpriteRenderer* half : gacha().gachaTopSriteR) {
        EXPECT_EQ(half->sprite(), gacha().gachaTopSriteR.front()->sprite()) << "one capsule";
        EXPECT_NE(std::find(tops.begin(), tops.end(), half->sprite()), tops.end());
    }
    for (engine::SpriteRenderer* half : gacha().gachaBottomSriteR) {
        EXPECT_EQ(half->sprite(), gacha().gachaBottomSriteR.front()->sprite());
        EXPECT_NE(std::find(bottoms.begin(), bottoms.end(), half->sprite()), bottoms.end());
    }
}

TEST_F(GachaTest, ATapInTheFirstPartOfThePullSkipsToItsMiddleOnce) {
    OpenGacha(NewRecord(2 * price()));

    Pull();
    StepSeconds(0.3f);
    ASSERT_TRUE(Machine().IsName(Gacha_Ctl::pullState));
    // Makes sure the tap comes early enough to skip; without it a slower or shorter animation
    // could let the test check nothing.
    ASSERT_LT(Machine().normalizedTime, 0.2f);
    TapScreen();
    float skipped = Machine().normalizedTime;
    // The tap itself lets a frame pass, so the time may lie slightly past the skip point, by less
    // than 0.01 of the clip.
    EXPECT_GE(skipped, Gacha_Ctl::_skipNormalizedTime);
    EXPECT_LT(skipped, Gacha_Ctl::_skipNormalizedTime + 0.01f);
    EXPECT_FALSE(gacha().insideGachaAnim);
    Step(3);
    TapScreen();
    // Three stepped frames and the one of the tap make 4/60 of a second, divided by the clip's
    // length to give normalized time. For a clip of 2 seconds that would be about 0.033. A second
    // skip would return to the skip point and miss this value.
    EXPECT_NEAR(Machine().normalizedTime, skipped + 4.0f / 60.0f / Machine().length, 1e-4f)
        << "a second tap does nothing";

    // What is left of the pull, then the cover's way to black.
    EXPECT_TRUE(StepUntil([&] { return Shows(gacha().lockGO); },
                          (1.0f - skipped) * Machine().length + Gacha_Ctl::fadeTime + 0.1f));
}

TEST_F(GachaTest, ATapAfterTheMiddleOfThePullLeavesItAlone) {
    OpenGacha(NewRecord(price()));
    Pull();
    ASSERT_TRUE(StepUntil([&] { return Machine().normalizedTime > 0.6f; }, 3.0f));
    float before = Machine().normalizedTime;
    TapScreen();
    // One frame of normal progress is all the tap may bring; a jump to the skip point would break
    // the sum.
    EXPECT_NEAR(Machine().normalizedTime, before + 1.0f / 60.0f / Machine().length, 1e-4f);
}

TEST_F(GachaTest, ThePadlockOpensOnceAndEveryTapKnocksWhileAKnockIsFree) {
    LoadSounds();
    OpenGacha(NewRecord(price()));
    PullToPadlock();
    ASSERT_EQ(gacha().knockAudioSources.size(), 3u);
    // Counts the sources sounding at this moment, so the taps must follow each other before the
    // first knock runs out.
    auto knocking = [&] {
        int playing = 0;
        for (engine::AudioSource* knock : gacha().knockAudioSources) {
            playing += knock->IsPlaying() ? 1 : 0;
        }
        return playing;
    };
    engine::Animator& lock = *gacha().lock_AC;
    ASSERT_TRUE(lock.IsInState("Closed"));

    // Each tap takes a source that is free: one sounds after the first tap, two after the second,
    // three after the third. The lock stays in the opening that the first tap started.
    for (int tap = 1; tap <= 3; ++tap) {
        Tap(gacha().tapButton->gameObject());
        EXPECT_EQ(knocking(), tap);
        EXPECT_TRUE(lock.IsInState("Opening"));
    }
    // Taken before the fourth tap. A restart of either the lock or the first knock would set its
    // time back, so a larger value afterwards proves that both ran on.
    float opening = lock.GetCurrentState(0).normalizedTime;
    float firstKnock = gacha().knockAudioSources.front()->time();
    Tap(gacha().tapButton->gameObject());
    EXPECT_EQ(knocking(), 3);
    EXPECT_GT(gacha().knockAudioSources.front()->time(), firstKnock)
        << "with all three sounding, a tap plays none again";
    EXPECT_GT(lock.GetCurrentState(0).normalizedTime, opening) << "the opening starts once";
    EXPECT_TRUE(gacha().launchedTapAnim);
}

// A pull as the output hears it: the buttons' clicks, the scene's music, the machine, a knock
// a tap and the padlock, the effects on the effects' channel (which the settings' switch
// silences) and the music on the music's.
TEST_F(GachaTest, APullIsHeardOnTheGamesChannels) {
    using Effect = GameSounds::Effect;
    LoadSounds();
    HeardSounds heard;
    // Listening starts before the scene loads, so that music beginning with the scene is heard
    // too.
    heard.Listen(engine);
    OpenGacha(NewRecord(price()));
    PullToPadlock();
    for (int tap = 0; tap < 3; ++tap) {
        Tap(gacha().tapButton->gameObject());
    }
    // This taps the padlock a fourth time, while the three knocks still sound, so the total stays
    // at 3. The taps on the padlock do not click either: the one click counted is the pull
    // button's.
    OpenPadlock();

    EXPECT_EQ(heard.Count(sounds()->Get(Effect::ButtonClick)), 1) << "the pull button";
    EXPECT_EQ(heard.Count(sounds()->Get(Effect::GachaMachine)), 1);
    EXPECT_EQ(heard.Count(sounds()->Get(Effect::Padlock)), 1);
    // Adds up the three knock sounds instead of expecting one of each, and checks the channel just
    // for those that were heard.
    int knocks = 0;
    for (Effect knock : {Effect::Knock1, Effect::Knock2, Effect::Knock3}) {
        knocks += heard.Count(sounds()->Get(knock));
        if (heard.Count(sounds()->Get(knock)) > 0) {
            EXPECT_EQ(heard.ChannelOf(sounds()->Get(knock)), "SndFx");
        }
    }
    EXPECT_EQ(knocks, 3);
    for (Effect effect : {Effect::ButtonClick, Effect::GachaMachine, Effect::Padlock}) {
        EXPECT_EQ(heard.ChannelOf(sounds()->Get(effect)), "SndFx") << GameSounds::PathOf(effect);
    }
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(GameSounds::Music::Gacha)), "Music");
}

TEST_F(GachaTest, WithEveryRoomButTheSecretOneOwnedNoPullIsOfferedOrTaken) {
    // With a first match played and 5000 coins, both a free and a paid pull would be due. Having
    // no room left to win is the one thing that stops them.
    settings().SetInt("firstMatchPlayed", 1);
    OpenGacha(OwnerOfEveryDrawableRoom(5000));

    EXPECT_TRUE(Shows(gacha().allRoomsWonText));
    EXPECT_FALSE(Shows(gacha().gachaButton));
    EXPECT_FALSE(Shows(gacha().noMoneyText));
    EXPECT_FALSE(Shows(gacha().priceTag));
    // The button is hidden, so its handler is called directly: it must refuse by itself, without
    // taking coins or using up the free pull.
    gacha().GachaButtonClicked();
    EXPECT_EQ(Stored().coins, 5000);
    EXPECT_FALSE(settings().HasKey(PlayerDataManager::freeGachaUsedKey)) << "the free pull keeps";
    EXPECT_EQ(gacha().unlockedFloor, nullptr);
}

TEST_F(GachaTest, TheBackButtonLeadsBackToTheMachineAfterARevealAndToTheMenuFromIt) {
    // Coins for two pulls, so that one price is left after the first and the button is offered
    // again at the machine.
    OpenGacha(NewRecord(2 * price()));
    EXPECT_FALSE(Shows(gacha().lockGO));
    PullToPadlock();
    EXPECT_FALSE(Shows(gacha().gachaGO));
    OpenPadlock();

    BackToMachine();
    EXPECT_FALSE(Shows(gacha().lockGO));
    EXPECT_FALSE(Shows(gacha().inforPanel));
    EXPECT_TRUE(Shows(gacha().gachaButton)) << "coins for another pull";
    EXPECT_TRUE(Machine().IsName("Idle"));

    // The same button now leaves the scene, because the machine is showing and not a reveal.
    Tap(gacha().backButton->gameObject());
    EXPECT_TRUE(StepUntil([&] { return engine.scenes().activeSceneName() == "MainMenu"; },
                          Gacha_Ctl::fadeTime + 0.1f));
}

TEST_F(GachaTest, TheRoomWonIsKeptWhenTheGameLeavesDuringTheAnimations) {
    OpenGacha(NewRecord(price()));
    Pull();
    // A copy of the name, kept for the comparison after the player's data has been closed and
    // opened again.
    const std::string won = gacha().unlockedFloor->floorName;
    StepSeconds(0.5f);
    // Closing and opening again stands for leaving and restarting the game: what is read below
    // comes from the settings. The animation is only half a second in, so nothing saved at its end
    // could help.
    PlayerDataManager::Close();

    engine::Log log;
    PlayerDataManager::Open(settings(), log);
    EXPECT_EQ(PlayerDataManager::Coins(), 0);
    std::vector<std::string>& owned = PlayerDataManager::GetUnlockedFloors();
    EXPECT_NE(std::find(owned.begin(), owned.end(), won), owned.end());
    // Closes the data again before `log`, which was handed to Open, goes out of scope.
    PlayerDataManager::Close();
}

}  // namespace

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "common/AccessibilityOptions.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/ScreensFixture.h"
#include "frontend/SettingsPopup.h"
#include "guests/Character_Ctl.h"
#include "guests/ContrastLook.h"
#include "match/CameraAnim_Ctl.h"
#include "match/DirectionButton.h"
#include "match/Gameplay_Ctl.h"
#include "match/Input_Ctl.h"
#include "match/Pointer.h"
#include "match/UI_Ctl.h"

namespace {

using Option = AccessibilityOptions::Option;

// The accessibility options through frames: chosen on the settings screen (or stored before
// the game starts) and seen in what the game then builds, draws and animates.
class AccessibilityOptionsTest : public ScreensFixture {
protected:
    void StoreOn(Option option) { settings().SetInt(AccessibilityOptions::Key(option), 1); }
    bool Stored(Option option) { return AccessibilityOptions::IsOn(settings(), option); }
    void Toggle(Option option) {
        AccessibilityOptions::Toggle(settings(), engine.presentation(), option);
    }

    void StartInMenu() {
        ASSERT_NO_FATAL_FAILURE(LoadMenu());
        MainMenu_UI_Ctl& menu = *MainMenu_UI_Ctl::Instance();
        ASSERT_TRUE(StepUntil([&menu] { return menu.canvasTransform->activeSelf(); }, 2.5f));
    }
    SettingsPopup* OpenSettings(int frames = 30) {
        Tap(*MainMenu_UI_Ctl::Instance()->settingsButton);
        Step(frames);
        return Top<SettingsPopup>();
    }

    // The first drawn text of the layer that reads `text`.
    std::optional<engine::DrawCommand> Drawn(bool world, std::string_view text) {
        const engine::DrawList& list = engine.drawList();
        for (const engine::DrawCommand& command : world ? list.world() : list.ui()) {
            if (command.kind == engine::DrawKind::Text && list.TextOf(command) == text) {
                return command;
            }
        }
        return std::nullopt;
    }

    CameraAnim_Ctl& camera() { return *CameraAnim_Ctl::Instance(); }

    // Every interface text drawn now that would not fit its box: a line wider than the box,
    // or words wrapped to more lines than its height holds.
    std::vector<std::string> Overflowing() {
        std::vector<std::string> found;
        const engine::DrawList& list = engine.drawList();
        for (const engine::DrawCommand& command : list.ui()) {
            if (command.kind != engine::DrawKind::Text || command.size.x <= 0.0f) {
                continue;
            }
            std::string text(list.TextOf(command));
            int lines = LinesOf(text, command.fontSize, command.size.x);
            if (lines == 0 || lines * command.fontSize > command.size.y + 0.5f) {
                found.push_back("\"" + text + "\" (" + std::to_string(command.fontSize) + " in " +
                                std::to_string(command.size.x) + " x " +
                                std::to_string(command.size.y) + ")");
            }
        }
        return found;
    }

    // The width of a text in the game's face (DejaVu Sans Bold, whose advances these are, in
    // thousandths of its size) with a twentieth to spare, in units of its font size.
    static float WidthOf(std::string_view text) {
        static const std::string_view glyphs =
            " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
            "abcdefghijklmnopqrstuvwxyz";
        static const int advances[] = {
            348,  438, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
            696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 580,
            1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 372, 775, 637, 995,  837, 850,
            733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 500,
            500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
            716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582};
        float width = 0.0f;
        for (char c : text) {
            size_t at = glyphs.find(c);
            width += at == std::string_view::npos ? 1000.0f : static_cast<float>(advances[at]);
        }
        return width * 1.05f / 1000.0f;
    }
    // The lines the words take, wrapped at `boxWidth`; 0 when a single word is already wider.
    static int LinesOf(const std::string& text, float fontSize, float boxWidth) {
        std::istringstream words(text);
        std::string word;
        int lines = 0;
        float line = 0.0f;
        while (words >> word) {
            float width = WidthOf(word) * fontSize;
            if (width > boxWidth) {
                return 0;
            }
            float space = line > 0.0f ? WidthOf(" ") * fontSize : 0.0f;
            if (lines == 0 || line + space + width > boxWidth) {
                ++lines;
                line = width;
            } else {
                line += space + width;
            }
        }
        return lines;
    }
};

struct OptionCase {
    const char* name;
    Option option;
    const char* caption;
};

class OptionSwitchTest : public AccessibilityOptionsTest,
                         public ::testing::WithParamInterface<OptionCase> {};

// Each option's button says what it is and whether it is on, stores it as a flag and gives
// the engine the choice at once; a second tap takes it back.
TEST_P(OptionSwitchTest, TheSettingsButtonStoresTheOptionAndAppliesItAtOnce) {
    const OptionCase& c = GetParam();
    StartInMenu();
    SettingsPopup* screen = OpenSettings();
    ASSERT_NE(screen, nullptr);
    const SettingsPopup::OptionSwitch* option = nullptr;
    for (const SettingsPopup::OptionSwitch& each : screen->optionSwitches) {
        option = each.option == c.option ? &each : option;
    }
    ASSERT_NE(option, nullptr);
    ASSERT_NE(option->caption, nullptr);
    EXPECT_EQ(option->caption->text(), std::string(c.caption) + ": OFF");
    Tap(*option->button);
    EXPECT_EQ(option->caption->text(), std::string(c.caption) + ": ON");
    EXPECT_EQ(settings().GetInt(AccessibilityOptions::Key(c.option)), 1);
    const engine::Presentation& now = engine.presentation();
    EXPECT_EQ(now.reducedMotion(), c.option == Option::ReducedMotion);
    EXPECT_FLOAT_EQ(now.textScale(),
                    c.option == Option::LargerText ? AccessibilityOptions::largerTextScale : 1.0f);
    EXPECT_EQ(now.mirroredControls(), c.option == Option::LeftHanded);
    EXPECT_EQ(now.highContrast(), c.option == Option::HighContrast);

    Tap(*option->button);
    EXPECT_EQ(option->caption->text(), std::string(c.caption) + ": OFF");
    EXPECT_FALSE(settings().HasKey(AccessibilityOptions::Key(c.option)));
    EXPECT_FALSE(engine.presentation().reducedMotion());
    EXPECT_FLOAT_EQ(engine.presentation().textScale(), 1.0f);
    EXPECT_FALSE(engine.presentation().mirroredControls());
    EXPECT_FALSE(engine.presentation().highContrast());
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionSwitchTest,
    ::testing::Values(OptionCase{"ReducedMotion", Option::ReducedMotion, "REDUCED MOTION"},
                      OptionCase{"LargerText", Option::LargerText, "LARGER TEXT"},
                      OptionCase{"LeftHanded", Option::LeftHanded, "LEFT-HANDED"},
                      OptionCase{"HighContrast", Option::HighContrast, "HIGH CONTRAST"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST_F(AccessibilityOptionsTest, StoredOptionsHoldFromTheStartAndAClearedStoreHasNone) {
    for (Option option : AccessibilityOptions::all) {
        StoreOn(option);
    }
    StartInMenu();
    EXPECT_TRUE(engine.presentation().reducedMotion());
    EXPECT_FLOAT_EQ(engine.presentation().textScale(), AccessibilityOptions::largerTextScale);
    EXPECT_TRUE(engine.presentation().mirroredControls());
    EXPECT_TRUE(engine.presentation().highContrast());

    settings().DeleteAll();
    AccessibilityOptions::Apply(settings(), engine.presentation());
    EXPECT_FALSE(engine.presentation().reducedMotion());
    EXPECT_FLOAT_EQ(engine.presentation().textScale(), 1.0f);
    EXPECT_FALSE(engine.presentation().mirroredControls());
    EXPECT_FALSE(engine.presentation().highContrast());
}

// Pop-ups fade in without growing: the card stands at its size from the first frame while
// the screen's alpha rises.
TEST_F(AccessibilityOptionsTest, WithReducedMotionPopupsFadeInsteadOfPopping) {
    StoreOn(Option::ReducedMotion);
    StartInMenu();
    SettingsPopup* screen = OpenSettings(2);
    ASSERT_NE(screen, nullptr);
    engine::GameObject* card = screen->gameObject().Find("Card");
    ASSERT_NE(card, nullptr);
    auto* fade = screen->gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(card->transform().localScale(), engine::Vec3::One());
    EXPECT_LT(fade->alpha(), 1.0f);
    Step(30);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);

    // Taken back in the open screen, the next screen pops as before.
    Tap(*screen->closeButton);
    StepSeconds(0.5f);
    Toggle(Option::ReducedMotion);
    screen = OpenSettings(2);
    ASSERT_NE(screen, nullptr);
    EXPECT_LT(screen->gameObject().Find("Card")->transform().localScale().x, 1.0f);
}

// The camera cuts to its framing where it would zoom, the front still fades over the zoom's
// time, and a shake never moves the view.
TEST_F(AccessibilityOptionsTest, WithReducedMotionTheCameraCutsAndNeverShakes) {
    StoreOn(Option::ReducedMotion);
    LoadMatch();
    StopSpawning();
    Step(2);
    const engine::Bounds& area = camera().targetBounds;
    EXPECT_EQ(camera().camera->transform().localPosition(),
              (engine::Vec3{area.center.x, area.center.y, -1.0f}));
    EXPECT_FLOAT_EQ(camera().camera->orthographicSize(),
                    CameraAnim_Ctl::SizeToShow(area, engine.screen().aspect()));
    EXPECT_GT(match().uI_Ctl->hotelFacade->color().a, 0.0f) << "the front fades, not cuts";

    StepSeconds(2.0f);
    engine::Vec3 before = camera().camTransform->localPosition();
    camera().StartCoroutine(camera().DoShake(1.0f, 0.5f, 1.0f));
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_EQ(camera().camTransform->localPosition(), before);
    }
    EXPECT_FALSE(camera().shake);

    camera().CameraGameOverAnim();
    Step(2);
    EXPECT_FLOAT_EQ(camera().camera->orthographicSize(), camera().startingOrthographicSize);
}

// Larger text reaches the texts already on the screen at once: interface labels and the
// guests' floor numbers in the world.
TEST_F(AccessibilityOptionsTest, LargerTextDrawsEveryTextOneStepLargerAtOnce) {
    LoadMatch();
    // A guest's floor number over its head, and a label of the HUD.
    auto firstText = [this](bool world) {
        const engine::DrawList& list = engine.drawList();
        for (const engine::DrawCommand& command : world ? list.world() : list.ui()) {
            if (command.kind == engine::DrawKind::Text) {
                return std::string(list.TextOf(command));
            }
        }
        return std::string();
    };
    ASSERT_TRUE(StepUntil([&] { return !firstText(true).empty(); }, 10.0f));
    std::string number = firstText(true);
    std::string label = firstText(false);
    std::optional<engine::DrawCommand> plainNumber = Drawn(true, number);
    std::optional<engine::DrawCommand> plainLabel = Drawn(false, label);
    ASSERT_TRUE(plainNumber && plainLabel);

    Toggle(Option::LargerText);
    Step();
    std::optional<engine::DrawCommand> largerNumber = Drawn(true, number);
    std::optional<engine::DrawCommand> largerLabel = Drawn(false, label);
    ASSERT_TRUE(largerNumber && largerLabel);
    EXPECT_FLOAT_EQ(largerNumber->fontSize,
                    plainNumber->fontSize * AccessibilityOptions::largerTextScale);
    EXPECT_FLOAT_EQ(largerLabel->fontSize,
                    plainLabel->fontSize * AccessibilityOptions::largerTextScale);
}

// With larger text every screen's texts still fit their boxes on a small phone.
TEST_F(AccessibilityOptionsTest, LargerTextStillFitsEveryScreenAt540x960) {
    StoreOn(Option::LargerText);
    engine.screen().SetSize(540, 960);
    StartInMenu();
    Step();
    EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the main menu";
    ASSERT_NE(OpenSettings(), nullptr);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the settings";
    Tap(*Top<SettingsPopup>()->creditsButton);
    Step(30);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the credits";
    for (const char* scene : {"GachaScene", "CustomizationMenu", "MainMenu"}) {
        engine.scenes().LoadScene(scene);
        StepSeconds(3.0f);
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << scene;
    }
    Tap(*MainMenu_UI_Ctl::Instance()->shopButton);
    Step(40);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the shop";

    LoadMatchShowingItsScreens();
    Step(30);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the tip";
    CloseScreens();
    Step(30);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the match";
    Tap(*match().uI_Ctl->pauseButton);
    Step(30);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the pause screen";
}

// Left-handed: the hold buttons change places in the match, at once, and each still drives
// its own way; the boosters between them do not move.
TEST_F(AccessibilityOptionsTest, LeftHandedSwapsTheHoldButtonsAndKeepsTheBoosters) {
    LoadMatch();
    StopSpawning();
    Input_Ctl& input = *match().GetComponent<Input_Ctl>();
    auto box = [](const engine::Component& c) {
        return *c.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    };
    engine::Rect down = box(*input.downDirectionButton);
    engine::Rect up = box(*input.upDirectionButton);
    engine::Rect booster = box(*match().uI_Ctl->cleanFloorButton);
    ASSERT_LT(down.x, up.x) << "right-handed: down on the left";

    Toggle(Option::LeftHanded);
    Step();
    EXPECT_EQ(box(*input.downDirectionButton), up);
    EXPECT_EQ(box(*input.upDirectionButton), down);
    EXPECT_EQ(box(*match().uI_Ctl->cleanFloorButton), booster);

    Pointer::Press(engine, input.downDirectionButton->gameObject());
    Step();
    EXPECT_TRUE(input.downDirectionButton->buttonPressed);
    EXPECT_FALSE(input.upDirectionButton->buttonPressed);
    Pointer::Release(engine, input.downDirectionButton->gameObject());
    StepSeconds(0.5f);

    Toggle(Option::LeftHanded);
    Step();
    EXPECT_EQ(box(*input.downDirectionButton), down);
    EXPECT_EQ(box(*input.upDirectionButton), up);
}

// Nothing is told by colour alone: a stop's rating has its word beside its picture, the
// siren's beacon a "!", and each event's bubble its name.
TEST_F(AccessibilityOptionsTest, RatingsTheSirenAndTheEventButtonSayWhatTheyMean) {
    LoadMatch();
    StopSpawning();
    Elevator_Ctl& elevator = *engine.FindObjectOfType<Elevator_Ctl>();
    ASSERT_NE(elevator.snapWord, nullptr);
    const std::pair<void (Elevator_Ctl::*)(), const char*> ratings[] = {
        {&Elevator_Ctl::PerfectSpap, "PERFECT!"},
        {&Elevator_Ctl::GoodSpap, "GOOD"},
        {&Elevator_Ctl::BadSpap, "MEH"}};
    for (const auto& [rate, word] : ratings) {
        (elevator.*rate)();
        Step();
        EXPECT_TRUE(Drawn(true, word)) << word;
        StepSeconds(3.0f);
        EXPECT_FALSE(Drawn(true, word)) << word << " fades with its picture";
    }

    auto written = [this](std::string_view path) {
        const engine::Template* made = engine.templates().Find(path);
        EXPECT_NE(made, nullptr) << path;
        std::string words;
        if (made != nullptr) {
            engine::GameObject& object = engine.Instantiate(*made, nullptr);
            std::vector<engine::TextMesh*> texts;
            object.GetComponentsInChildren<engine::TextMesh>(texts, true);
            for (const engine::TextMesh* text : texts) {
                words += text->text();
            }
            engine.Destroy(object);
        }
        return words;
    };
    EXPECT_EQ(written("Effects/Siren"), "!");
    EXPECT_EQ(written("Events/ThiefBubble"), "THIEF");
    EXPECT_EQ(written("Events/CoinSuckerBubble"), "COIN SUCKER");
    EXPECT_EQ(written("Events/PowerOutageBubble"), "POWER CUT");
}

// High contrast: the guests' bubbles turn to their heavy-outlined look and the numbers to
// their colour on it, at once, on guests already waiting; off again, they are as built.
TEST_F(AccessibilityOptionsTest, HighContrastGivesTheBubblesTheirLookAtOnce) {
    LoadMatch();
    ContrastLook* look = nullptr;
    ASSERT_TRUE(StepUntil(
        [this, &look] {
            look = engine.FindObjectOfType<ContrastLook>();
            return look != nullptr && !look->text->text().empty();
        },
        10.0f));
    ASSERT_NE(look->contrastPicture, nullptr);
    ASSERT_NE(look->contrastPicture, look->ownPicture);
    EXPECT_EQ(look->picture->sprite(), look->ownPicture);

    Toggle(Option::HighContrast);
    Step();
    EXPECT_EQ(look->picture->sprite(), look->contrastPicture);
    std::optional<engine::DrawCommand> number = Drawn(true, look->text->text());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->color.WithAlpha(1.0f), look->contrastColor.WithAlpha(1.0f));

    Toggle(Option::HighContrast);
    Step();
    EXPECT_EQ(look->picture->sprite(), look->ownPicture);
    EXPECT_EQ(look->text->color().WithAlpha(1.0f), look->ownColor.WithAlpha(1.0f));
}

// Every option on, the built-in player (pressing the buttons where they now are) plays a
// whole match as well as without them.
TEST_F(AccessibilityOptionsTest, WithEveryOptionOnAMatchIsPlayedToItsEnd) {
    for (Option option : AccessibilityOptions::all) {
        StoreOn(option);
    }
    LoadMatch();
    AutoPlayer player(engine);
    ASSERT_TRUE(StepUntil([this] { return match().gameOver; }, 20.0f * 60.0f));
    const GameplaySession& session = match().currentGameplaySession;
    EXPECT_GE(session.sessionLeght, 120);
    EXPECT_GE(session.charactersDelivered, 50);
    EXPECT_GE(session.perfectStopCount * 2, player.releases());
    EXPECT_TRUE(errors().empty());
}

}  // namespace

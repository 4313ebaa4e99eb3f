/*
 * Loads the scene content from the asset files and checks both the values that come out and the
 * errors given for broken files. The first tests read the real assets and compare chosen layout
 * members, places and colours with what the files hold, and another compares the palette's names
 * with their hex codes. The parameterised test works on a temporary copy of the assets: it makes
 * one text replacement there, loads the copy and expects a refusal whose message names the fault.
 * Content is reached through a Result, so success must be checked before Value and failure before
 * Error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/TempFolder.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "scenes/Palette.h"
#include "scenes/SceneContent.h"

namespace {

TEST(SceneContentTest, TheGamesContentLoads) {
    engine::Resources resources(BELLHOP_ASSETS_DIR);
    engine::Result<SceneContent> content = SceneContent::Load(resources);
    // Stops the test here, because Value has nothing to give after a failed load.
    ASSERT_TRUE(content) << content.Error();
    const GameplayLayout& layout = content.Value().Gameplay();
    ASSERT_EQ(layout.floors.size(), 5u);
    // Starts at the second floor, as each height is compared with the one below. The tolerance
    // absorbs float rounding, for example in 3.6 - 2.0.
    for (size_t i = 1; i < layout.floors.size(); ++i) {
        EXPECT_NEAR(layout.floors[i].height - layout.floors[i - 1].height, 1.6f, 1e-5f);
    }
    // Stops before the next line would follow a null pointer.
    ASSERT_NE(layout.elevator.cabinSprite, nullptr);
    EXPECT_EQ(layout.elevator.cabinSprite->Path(), "art/elevator/cabin");
    ASSERT_NE(layout.elevator.animator, nullptr);
    // Layouts that name the same animator share one definition.
    const TemplateLayouts& templates = content.Value().Templates();
    EXPECT_EQ(templates.guests.figure.pairLegSpread, 0.42f);
    EXPECT_EQ(templates.events.thief.thief.animator->name(), "animators/Thief");
    EXPECT_EQ(templates.effects.coinBurst.particles.sprite,
              templates.events.coinSucker.suckedCoins.sprite);
}

// A place is either anchored at one point, which is also its pivot, or spelled out whole.
TEST(SceneContentTest, PlacesAndColoursReadAsTheScreensUseThem) {
    engine::Resources resources(BELLHOP_ASSETS_DIR);
    engine::Result<SceneContent> content = SceneContent::Load(resources);
    ASSERT_TRUE(content) << content.Error();
    const ScreenLayouts& screens = content.Value().Screens();

    // An example of the one-point form: the file gives the anchor [0.5, 0.5] once, and it must
    // arrive as both anchor corners and as the pivot.
    const UiBuilder::Place& card = screens.tutorialDialog.card.place;
    EXPECT_EQ(card.anchorMin, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(card.anchorMax, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(card.pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(card.position, (engine::Vec2{0.0f, -120.0f}));
    EXPECT_EQ(card.size, (engine::Vec2{940.0f, 560.0f}));
    // An example of the form spelled out whole. The anchors run from x = 0 to x = 1 along the top
    // edge, which a single anchor point could not express.
    const UiBuilder::Place& topBar = screens.gameplayHud.topBar.place;
    EXPECT_EQ(topBar.anchorMin, (engine::Vec2{0.0f, 1.0f}));
    EXPECT_EQ(topBar.anchorMax, (engine::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(topBar.pivot, (engine::Vec2{0.5f, 1.0f}));

    EXPECT_EQ(screens.missionScreens.row.easy, Palette::green);
    // The file writes this as "black 45%": the percentage becomes the alpha, 45 / 100 = 0.45.
    EXPECT_EQ(screens.tutorialDialog.shade, (engine::Color{0.0f, 0.0f, 0.0f, 0.45f}));
    // Written as "night 85%" in the file, so a palette name keeps its colour and takes just its
    // alpha from the percentage.
    EXPECT_EQ(screens.gameplayHud.devPanel.color, Palette::night.WithAlpha(0.85f));
}

// The palette's constants are the very colours their hex codes give, so that naming a colour
// in a layout file paints the same pixels as writing its code.
TEST(SceneContentTest, ThePaletteMatchesItsHexCodes) {
    // Spelled out here independently of the palette, so that a change to one of these constants
    // shows up as a mismatch. A colour added to the palette needs its own entry here to be
    // covered.
    const std::pair<const char*, const char*> codes[] = {
        {"cream", "#F6E7C8"},  {"wood", "#8A5A3B"},  {"brass", "#D9A441"}, {"carpetRed", "#B8383B"},
        {"night", "#1E2A4A"},  {"ink", "#2B1D14"},   {"green", "#4E9A3C"}, {"grey", "#9C8F7A"},
        {"copper", "#BA6121"}, {"white", "#FFFFFF"}, {"black", "#000000"}};
    for (const auto& [name, hex] : codes) {
        std::optional<engine::Color> color = Palette::Named(name);
        // Must stop the test on an unknown name, since the optional is dereferenced next.
        ASSERT_TRUE(color) << name;
        EXPECT_EQ(*color, engine::Color::FromHex(hex)) << name;
        // Names gives one string, so this is a substring search: it shows that the name appears in
        // the list, not how it is separated from the others.
        EXPECT_NE(Palette::Names().find(name), std::string::npos) << name;
    }
    // Names are case-sensitive: "cream" is a colour, "Cream" is not.
    EXPECT_FALSE(Palette::Named("Cream"));
}

// One way to break one asset file, with the words that must appear in the resulting error.
struct BrokenLayoutCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    // The layout file, under assets/.
    const char* file;
    // Replaces the first `from` in it by `to`.
    const char* from;
    // An empty string removes the text.
    const char* to;
    // Words the error line must hold.
    const char* mentions;
};

// Has no state of its own; it ties the test to its parameter type.
class BrokenLayoutTest : public ::testing::TestWithParam<BrokenLayoutCase> {};

constexpr const char* gameplay = "layouts/Gameplay.json";

// A broken layout file is refused with one line naming the file, the member and what is
// wrong with it.
TEST_P(BrokenLayoutTest, IsRefusedWithALineNamingTheFault) {
    const BrokenLayoutCase& c = GetParam();
    engine::test::TempFolder folder;
    // The whole tree is copied because Load reads all the layouts and their art, and the edit must
    // not touch the real assets.
    std::filesystem::copy(BELLHOP_ASSETS_DIR, folder.Path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::path file = folder.Path() / c.file;
    std::stringstream text;
    // The temporary stream closes at the end of this statement, so the file is no longer open when
    // it is written below.
    text << std::ifstream(file).rdbuf();
    std::string json = text.str();
    size_t at = json.find(c.from);
    // Guards the table against changes in the assets: if the text to replace is no longer in the
    // file, the case fails here with that text, instead of loading an unbroken file.
    ASSERT_NE(at, std::string::npos) << c.from;
    // Replaces the first match alone, so `from` must be specific enough for its first occurrence
    // to be the intended one.
    json.replace(at, std::string(c.from).size(), c.to);
    // Opening truncates the old text, and the temporary stream is flushed and closed when the
    // statement ends, before Load reads the file.
    std::ofstream(file) << json;

    engine::Resources resources(folder.Path().string());
    engine::Result<SceneContent> content = SceneContent::Load(resources);
    // Must hold before Error is read below.
    ASSERT_FALSE(content);
    // A substring check, so the message may carry the folder in front of the file's name.
    EXPECT_NE(content.Error().find(c.file), std::string::npos) << content.Error();
    EXPECT_NE(content.Error().find(c.mentions), std::string::npos) << content.Error();
    // The message must stay on one line even though the file it speaks of has many.
    EXPECT_EQ(content.Error().find('\n'), std::string::npos) << content.Error();
}

// Apart from Malformed, an edit must leave valid JSON so that the loader's own checks are reached;
// cases that remove a member therefore take its comma too. FloorsOutOfOrder sets floors[2] to 1.0,
// below the 2.0 of floors[1]. OpacityOverAHundred asks for 185%, above the limit of 100.
// RoomNotInTheCatalogue puts Lobby in front of Dojo, so the fault is reported at Lobby's place,
// rooms[1]. TipWithoutPicture renames an entry, and the error names the tip left without one.
// Where `mentions` is a path, its indexes count from 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayoutCase{"MissingMember", gameplay,
                         "\"floorDoorSprite\": \"art/building/landing_door\",", "",
                         "floorDoorSprite"},
        BrokenLayoutCase{"WrongType", gameplay, "\"height\": 2.0", "\"height\": \"high\"",
                         "floors[1].height"},
        BrokenLayoutCase{"PointOfThree", gameplay, "\"cabinOffset\": [0, 0.68]",
                         "\"cabinOffset\": [0, 0.68, 1]", "elevator.cabinOffset"},
        BrokenLayoutCase{"Typo", gameplay, "\"shaftX\"", "\"shaftx\"", "shaft"},
        BrokenLayoutCase{"FloorsOutOfOrder", gameplay, "\"height\": 3.6", "\"height\": 1.0",
                         "floors[2].height"},
        BrokenLayoutCase{"MissingPicture", gameplay, "art/elevator/cog", "art/elevator/no_such_cog",
                         "no_such_cog"},
        BrokenLayoutCase{"Malformed", gameplay, "\"elevator\": {", "\"elevator\": {{",
                         "Gameplay.json"},
        BrokenLayoutCase{"MissingAnimator", "templates/Events.json", "animators/Thief",
                         "animators/NoThief", "thief.thief.animator"},
        BrokenLayoutCase{"UnknownColour", "templates/Guests.json", "\"numberColor\": \"ink\"",
                         "\"numberColor\": \"inc\"", "numberColor: 'inc' is not a colour"},
        BrokenLayoutCase{"OpacityOverAHundred", "layouts/GameplayHud.json", "night 85%",
                         "night 185%", "devPanel.color"},
        BrokenLayoutCase{"OpacityNotWhole", "layouts/TutorialDialog.json", "black 45%",
                         "black 0.45", "shade"},
        BrokenLayoutCase{"PlaceWithoutAnchor", "layouts/TutorialDialog.json",
                         "\"anchor\": [0.5, 0.5], ", "", "card.place: missing member 'anchor'"},
        BrokenLayoutCase{"PlaceWithAnchorAndPivot", "layouts/TutorialDialog.json",
                         "\"anchor\": [0.5, 0.5], ", "\"anchor\": [0.5, 0.5], \"pivot\": [0, 0], ",
                         "card.place"},
        BrokenLayoutCase{"CapsuleWithOneTop", "layouts/Gacha.json",
                         "\"art/gacha/capsule_top_a\", \"art/gacha/capsule_top_b\", ", "",
                         "capsuleTops: a capsule's top"},
        BrokenLayoutCase{"RevealWithTwoGuests", "layouts/Gacha.json",
                         "{\"anchor\": [0.5, 1], \"position\": [0, -850], \"size\": [120, 158]},",
                         "", "reveal.guests"},
        BrokenLayoutCase{"PackMemberTypo", "layouts/Shop.json", "{\"title\": \"Pocket of Gems\"",
                         "{\"titel\": \"Pocket of Gems\"", "packs[0]"},
        BrokenLayoutCase{"NestedScreenMemberMissing", "layouts/DevTools.json",
                         "\"buttonStep\": 165,", "", "panel: missing member 'buttonStep'"},
        BrokenLayoutCase{"RateUsColourMisspelt", "layouts/RateUs.json", "\"color\": \"carpetRed\"",
                         "\"color\": \"carpetred\"", "notice.style.color"},
        BrokenLayoutCase{"SecretRoomHeldForNoTime", "layouts/SettingsScreens.json",
                         "\"timeForSecretRoomUnlock\": 5", "\"timeForSecretRoomUnlock\": 0",
                         "credits.timeForSecretRoomUnlock"},
        BrokenLayoutCase{"ParticleSettingMissing", "templates/Boosters.json", "\"radius\": 0.2,",
                         "", "cleanFloor.dust: missing member 'radius'"},
        BrokenLayoutCase{"RoomWithoutPicture", "templates/Rooms.json",
                         "{\"name\": \"Casino\", \"picture\": \"art/rooms/casino\"},", "",
                         "no picture for the room 'Casino'"},
        BrokenLayoutCase{
            "RoomNotInTheCatalogue", "templates/Rooms.json", "{\"name\": \"Dojo\"",
            "{\"name\": \"Lobby\", \"picture\": \"art/rooms/dojo\"},\n{\"name\": \"Dojo\"",
            "rooms[1].name: no template 'Rooms/Lobby'"},
        BrokenLayoutCase{"SpecialGuestNotInTheCatalogue", "templates/Guests.json",
                         "\"charClass\": \"Hauler\"", "\"charClass\": \"Haulr\"",
                         "specials[1].charClass"},
        BrokenLayoutCase{
            "IntroductionWithoutItsGuest", "templates/Guests.json",
            ",\n        {\"charClass\": \"RepairMan\", \"body\": \"art/guests/repair_man_body\",\n"
            "         \"leg\": \"art/guests/repair_man_leg\", \"pair\": false}",
            "", "no special guest 'RepairMan' for its introduction"},
        BrokenLayoutCase{"TipWithoutPicture", "layouts/MatchScreens.json", "{\"name\": \"Events\",",
                         "{\"name\": \"Evens\",", "no picture for the tip 'Events'"},
        BrokenLayoutCase{"MissionRowWithoutItsBar", "layouts/MissionScreens.json",
                         "\"fill\": \"art/ui/bar_fill\"", "\"fill\": \"art/ui/no_bar\"",
                         "row.bar.fill"},
        BrokenLayoutCase{"MenuAnimatorMissing", "layouts/MainMenu.json", "animators/MissionPanel",
                         "animators/NoPanel", "missionPanel.animator"}),
    [](const ::testing::TestParamInfo<BrokenLayoutCase>& info) { return info.param.name; });

}  // namespace
